#pragma once

#include <cstdint>
#include <span>

// The save files of the older version, "files/game.sav" and "files/game.cfg" in the writable
// directory, read into the values they give the users database.

// "game.sav": little-endian 32-bit words: the mode, the Relax pack, the Challenge pack, then for
// every pack p its Relax puzzle (word 3 + 2p) and its Challenge puzzle (word 4 + 2p). A word the
// file does not hold, and a value out of range (mode above 1, pack above 3, puzzle above 599), is 0.
struct LegacySave {
    uint32_t mode = 0;
    uint32_t relaxPack = 0;
    uint32_t relaxPuzzle = 0;
    uint32_t challengePack = 0;
    uint32_t challengePuzzle = 0;
};

// The puzzle words are looked up by the packs as stored, before out-of-range packs become 0.
LegacySave parseLegacySave(std::span<const uint8_t> bytes);

// "game.cfg": byte 0 the music switch, byte 1 the sound switch, byte 3 the theme; a byte the file
// does not hold is 0.
struct LegacyConfig {
    uint8_t music = 0;
    uint8_t sound = 0;
    uint8_t theme = 0;
};

LegacyConfig parseLegacyConfig(std::span<const uint8_t> bytes);
