#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Files of fixed-size little-endian numbers in the writable directory: the per-pack move records,
// "version.dat" and the older version's save files.

// The unsigned 32-bit little-endian number at `offset`, or nullopt when `bytes` does not hold all
// four of its bytes.
std::optional<uint32_t> littleEndianWordAt(std::span<const uint8_t> bytes, uint64_t offset);

// Every whole 4-byte record of `bytes`, as signed numbers, up to `maxCount` of them.
std::vector<int32_t> decodeRecords(std::span<const uint8_t> bytes, size_t maxCount);
std::vector<uint8_t> encodeRecords(std::span<const int32_t> records);

// Up to `maxBytes` bytes from the start of the file; nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readFileHead(const std::string& path, size_t maxBytes);

// Replaces the file with `bytes` in one step: they are written to "<path>.tmp" in the same
// directory, flushed to the disk, and the temporary file is renamed over `path`. A failure at any
// point leaves the old file as it was and removes the temporary one; it is logged and gives false.
bool replaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
