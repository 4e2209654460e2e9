#pragma once

#include "tools/art/Bitmap.h"

#include <cstdio>
#include <string>

namespace tools::art {

// Where the puzzle browser cuts its previews: each pack has its own block of 100 sheet numbers,
// and a sheet holds 100 thumbnails of 44 x 44 pixels in 10 columns and 10 rows from the top-left.
inline constexpr int kThumbnailSide = 44;
inline constexpr int kThumbnailColumns = 10;
inline constexpr int kThumbnailsPerSheet = 100;
inline constexpr int kThumbnailSheetSide = kThumbnailSide * kThumbnailColumns;
inline constexpr int kSheetsPerPack = 100;
// The largest pack and puzzle numbers whose sheet number fits the file name's four digits without
// running into the next pack's block.
inline constexpr int kLastThumbnailPack = 99;
inline constexpr int kLastThumbnailPuzzle = kSheetsPerPack * kThumbnailsPerSheet - 1;

struct ThumbnailPlace {
    int sheet = 0;
    int column = 0;
    int row = 0;

    bool operator==(const ThumbnailPlace&) const = default;
};

// Puzzle numbers count from 0 within their pack.
constexpr ThumbnailPlace thumbnailPlaceOf(int pack, int puzzle)
{
    int inSheet = puzzle % kThumbnailsPerSheet;
    return {pack * kSheetsPerPack + puzzle / kThumbnailsPerSheet, inSheet % kThumbnailColumns,
            inSheet / kThumbnailColumns};
}

// The thumbnail's pixels within its sheet.
constexpr PixelRect thumbnailRectOf(const ThumbnailPlace& place)
{
    return {place.column * kThumbnailSide, place.row * kThumbnailSide, kThumbnailSide, kThumbnailSide};
}

// "thumb0100.png" for sheet 100.
inline std::string thumbnailSheetFileName(int sheet)
{
    char name[32];
    std::snprintf(name, sizeof name, "thumb%04d.png", sheet);
    return name;
}

}  // namespace tools::art
