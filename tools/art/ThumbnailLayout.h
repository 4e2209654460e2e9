#pragma once

#include "puzzle/rules/PuzzleThumbnails.h"
#include "tools/art/Bitmap.h"

#include <string>

namespace tools::art {

// The sheets the puzzle browser cuts its previews from (puzzle/PuzzleThumbnails.h), as the tools
// name them.
inline constexpr int kThumbnailSide = puzzle_thumbnails::kSide;
inline constexpr int kThumbnailColumns = puzzle_thumbnails::kColumns;
inline constexpr int kThumbnailsPerSheet = puzzle_thumbnails::kPerSheet;
inline constexpr int kThumbnailSheetSide = kThumbnailSide * kThumbnailColumns;
inline constexpr int kSheetsPerPack = puzzle_thumbnails::kSheetsPerPack;
// The largest pack and puzzle numbers whose sheet number fits the file name's four digits without
// running into the next pack's block.
inline constexpr int kLastThumbnailPack = 99;
inline constexpr int kLastThumbnailPuzzle = kSheetsPerPack * kThumbnailsPerSheet - 1;

using ThumbnailPlace = puzzle_thumbnails::Place;

constexpr ThumbnailPlace thumbnailPlaceOf(int pack, int puzzle)
{
    return puzzle_thumbnails::placeOf(pack, puzzle);
}

inline std::string thumbnailSheetFileName(int sheet)
{
    return puzzle_thumbnails::sheetFileName(sheet);
}

// The thumbnail's pixels within its sheet.
constexpr PixelRect thumbnailRectOf(const ThumbnailPlace& place)
{
    return {place.column * kThumbnailSide, place.row * kThumbnailSide, kThumbnailSide, kThumbnailSide};
}

}  // namespace tools::art
