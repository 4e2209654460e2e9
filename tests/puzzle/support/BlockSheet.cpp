/*
 * Paints five coloured blocks on one SDL surface, saves it as a PNG and writes a property list
 * giving the pixel rectangle of each block. One table of cell positions drives both, so picture
 * and list agree. The list is written only after the picture has been saved.
 */
#include "puzzle/support/BlockSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

namespace puzzle_testing {

namespace {

struct FrameLayout {
    const char* name;
    int column, row;    // top-left cell in the picture
    int width, height;  // cells
    Uint8 red, green, blue;
};

// Five cells wide and three high: the two vertical blocks side by side, the three horizontal ones
// stacked beside them.
constexpr FrameLayout kFrames[] = {
    {"b02000.png", 0, 0, 1, 2, 40, 90, 200},
    {"b03000.png", 1, 0, 1, 3, 40, 160, 90},
    {"b02010.png", 2, 0, 2, 1, 220, 180, 40},
    {"b03010.png", 2, 1, 3, 1, 150, 80, 200},
    {"b02110.png", 2, 2, 2, 1, 220, 30, 30},
};
// These must cover the furthest frame edges, column 2 + width 3 = 5 and row 0 + height 3 = 3,
// because SDL clips fills outside the surface.
constexpr int kPictureColumns = 5;
constexpr int kPictureRows = 3;
constexpr float kCellPoints = 50;

}  // namespace

std::string writeBlockSheet(const std::string& directory, float scale, const std::set<std::string>& omitted)
{
    // At scale 2 a cell is 100 pixels and the picture 500 by 300. The cast drops fractions: scale
    // 1.25 gives 62, not 62.5.
    int cell = static_cast<int>(kCellPoints * scale);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, kPictureColumns * cell, kPictureRows * cell, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture)
        return {};
    // Cells that no frame covers, such as the bottom left one, stay transparent.
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 0, 0, 0, 0));

    std::ostringstream frames;
    for (const FrameLayout& frame : kFrames) {
        SDL_Rect rect{frame.column * cell, frame.row * cell, frame.width * cell, frame.height * cell};
        SDL_FillRect(picture, &rect, SDL_MapRGBA(picture->format, frame.red, frame.green, frame.blue, 255));
        // The block is already painted by now, so an omitted frame is missing from the list but
        // not from the picture.
        if (omitted.count(frame.name))
            continue;
        frames << "      <key>" << frame.name << "</key>\n"
               << "      <dict>\n"
               << "        <key>x</key><integer>" << rect.x << "</integer>\n"
               << "        <key>y</key><integer>" << rect.y << "</integer>\n"
               << "        <key>w</key><integer>" << rect.w << "</integer>\n"
               << "        <key>h</key><integer>" << rect.h << "</integer>\n"
               << "      </dict>\n";
    }
    std::string picturePath = directory + "/blocks.png";
    bool saved = IMG_SavePNG(picture, picturePath.c_str()) == 0;
    // Freed before the result is tested, so a failed save releases the surface too.
    SDL_FreeSurface(picture);
    if (!saved)
        return {};

    std::string sheetPath = directory + "/blocks.plist";
    // The temporary stream closes at the end of this statement, so the file is flushed before its
    // path is returned.
    std::ofstream(sheetPath) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             << "<plist version=\"1.0\">\n"
                             << "  <dict>\n"
                             << "    <key>texture</key><string>blocks.png</string>\n"
                             << "    <key>frames</key>\n"
                             << "    <dict>\n"
                             << frames.str() << "    </dict>\n"
                             << "  </dict>\n"
                             << "</plist>\n";
    return sheetPath;
}

}  // namespace puzzle_testing
