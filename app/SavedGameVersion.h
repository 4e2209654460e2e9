#pragma once

#include <cstdint>

// The version of the game that last made the main menu's first entrance, in "version.dat" of the
// writable directory (one little-endian 32-bit word).
class SavedGameVersion {
public:
    static constexpr uint32_t kCurrent = 0x01000900;

    uint32_t value() const { return value_; }
    // The value from the file, 0 when it holds no whole number.
    void load();
    // Raises an older (or missing) version to kCurrent in the file; true when it did.
    bool update();

private:
    uint32_t value_ = 0;
};
