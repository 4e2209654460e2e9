#pragma once

namespace tools::art {

// The two pixel densities the game ships: its sheet folder under sheets/, the screen-class
// folder its theme directories live in, and pixels per point.
struct Density {
    const char* sheetFolder;
    const char* screenClass;
    int scale;
};

// Largest first: the build decides at the largest density which sheet holds which frame.
inline constexpr Density kDensities[] = {{"hd", "640x960", 2}, {"sd", "320x480", 1}};

}  // namespace tools::art
