#pragma once

#include <cstdio>
#include <string>

// Where the previews of the puzzle browser lie: each pack has its own block of 100 sheet numbers,
// and a sheet "thumb%04d.png" holds 100 thumbnails of 44 x 44 pixels in 10 columns and 10 rows from
// the top-left. The build draws the sheets, the browser cuts them.
namespace puzzle_thumbnails {

inline constexpr int kSide = 44;
inline constexpr int kColumns = 10;
inline constexpr int kPerSheet = 100;
inline constexpr int kSheetsPerPack = 100;

struct Place {
    int sheet = 0;
    int column = 0;
    int row = 0;

    bool operator==(const Place&) const = default;
};

// Pack and puzzle numbers count from 0.
constexpr Place placeOf(int pack, int puzzle)
{
    int inSheet = puzzle % kPerSheet;
    return {pack * kSheetsPerPack + puzzle / kPerSheet, inSheet % kColumns, inSheet / kColumns};
}

// "thumb0100.png" for sheet 100.
inline std::string sheetFileName(int sheet)
{
    char name[32];
    std::snprintf(name, sizeof name, "thumb%04d.png", sheet);
    return name;
}

}  // namespace puzzle_thumbnails
