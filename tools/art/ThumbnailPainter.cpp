/*
 * Paints a small preview of a puzzle position with cairo. paintThumbnail moves the origin to the
 * thumbnail's corner and clips to its square, then draws from back to front: the tray, the board
 * with its exit, and the blocks. The helpers therefore work in thumbnail pixels and know nothing
 * of the sheet around them. Whole-pixel rectangles keep the grid crisp, while outlines are inset
 * by half a pixel for the same reason.
 */
#include "tools/art/ThumbnailPainter.h"

#include "tools/art/ThumbnailLayout.h"

namespace tools::art {

namespace {

// Pixels of the 44 x 44 thumbnail. The board's 6 x 6 cells have a pitch of 6 pixels: the first
// pixel line of each cell is the grid, the other five are the cell, so a bar that fills its cells
// up to the next grid line leaves one pixel of grid between neighbouring blocks.
constexpr int kBoardOrigin = 3;
constexpr int kCellPitch = 6;
// One past the last grid line: 3 + 6 * 6 + 1 = 40, with grid lines at 3, 9, and so on up to 39.
constexpr int kBoardEnd = kBoardOrigin + kBoardSize * kCellPitch + 1;
constexpr double kTrayRadius = 5.0;
constexpr double kBarRadius = 1.6;

struct Colour {
    double r, g, b;

    // A factor above 1 can push a channel past 1, as with red at 226 / 255 * 1.14 = 1.01; cairo
    // clamps it.
    Colour scaled(double factor) const { return {r * factor, g * factor, b * factor}; }
};

constexpr Colour rgb(int r, int g, int b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}

constexpr Colour kTrayTop = rgb(196, 184, 170);
constexpr Colour kTrayBottom = rgb(158, 145, 132);
constexpr Colour kTrayEdge = rgb(112, 100, 90);
constexpr Colour kBoard = rgb(248, 242, 228);
constexpr Colour kGrid = rgb(235, 226, 209);
constexpr Colour kLyingBlock = rgb(122, 146, 178);
constexpr Colour kStandingBlock = rgb(150, 166, 188);
constexpr Colour kRedBlock = rgb(226, 30, 38);

void setColour(cairo_t* cr, const Colour& colour, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

// Adds a closed outline to the path. The new sub-path stops cairo from drawing a line from the
// current point to the first arc; the straight sides come from cairo joining each arc to the next.
void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius)
{
    constexpr double kQuarter = 1.5707963267948966;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -kQuarter, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, kQuarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

// Fills the current path with a gradient from `top` to `bottom` and leaves the path in place, so
// callers clear it before building the next one. The context holds its own reference to the
// pattern, which may then be released here.
void fillVertical(cairo_t* cr, double top, double bottom, const Colour& upper, const Colour& lower)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(gradient, 0, upper.r, upper.g, upper.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, lower.r, lower.g, lower.b);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
}

void paintTray(cairo_t* cr)
{
    roundedRect(cr, 0, 0, kThumbnailSide, kThumbnailSide, kTrayRadius);
    fillVertical(cr, 0, kThumbnailSide, kTrayTop, kTrayBottom);
    cairo_new_path(cr);
    // A 1-pixel line is centred on its path, so the half-pixel inset makes it cover exactly the
    // outermost pixels instead of blurring over two.
    roundedRect(cr, 0.5, 0.5, kThumbnailSide - 1, kThumbnailSide - 1, kTrayRadius - 0.5);
    setColour(cr, kTrayEdge, 0.75);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void paintBoard(cairo_t* cr)
{
    // The whole square is filled with the grid colour first; the cells laid over it leave its
    // lines showing. Column 2 covers pixels 16 to 20, between the lines at 15 and 21.
    setColour(cr, kGrid);
    cairo_rectangle(cr, kBoardOrigin, kBoardOrigin, kBoardEnd - kBoardOrigin, kBoardEnd - kBoardOrigin);
    cairo_fill(cr);
    setColour(cr, kBoard);
    for (int row = 0; row < kBoardSize; ++row)
        for (int column = 0; column < kBoardSize; ++column)
            cairo_rectangle(cr, kBoardOrigin + column * kCellPitch + 1, kBoardOrigin + row * kCellPitch + 1,
                            kCellPitch - 1, kCellPitch - 1);
    // The exit: the red row's cells run on through the right rim to the edge.
    cairo_rectangle(cr, kBoardEnd - 1, kBoardOrigin + kRedRow * kCellPitch + 1, kThumbnailSide - kBoardEnd + 1,
                    kCellPitch - 1);
    // A single fill paints the cells and the exit together. The exit starts at pixel 39, over the
    // last grid line, and is 5 wide, so it reaches the thumbnail's edge at 43.
    cairo_fill(cr);
}

// The pixels a block's bar covers: its cells up to the grid line after them.
PixelRect barOf(const PlacedBlock& block)
{
    int columns = block.horizontal ? block.length : 1;
    int rows = block.horizontal ? 1 : block.length;
    // A lying block of length 2 at x = 1 starts at 3 + 6 + 1 = 10 and is 11 wide, ending at pixel
    // 20, just before the grid line at 21.
    return {kBoardOrigin + block.x * kCellPitch + 1, kBoardOrigin + block.y * kCellPitch + 1,
            columns * kCellPitch - 1, rows * kCellPitch - 1};
}

void paintBlock(cairo_t* cr, const PlacedBlock& block)
{
    // Red takes precedence over the direction the block lies in.
    Colour base = block.red ? kRedBlock : block.horizontal ? kLyingBlock : kStandingBlock;
    PixelRect bar = barOf(block);
    roundedRect(cr, bar.x, bar.y, bar.width, bar.height, kBarRadius);
    fillVertical(cr, bar.y, bar.y + bar.height, base.scaled(1.14), base.scaled(0.88));
    cairo_new_path(cr);
    roundedRect(cr, bar.x + 0.5, bar.y + 0.5, bar.width - 1, bar.height - 1, kBarRadius - 0.5);
    setColour(cr, base.scaled(block.red ? 0.55 : 0.62), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

}  // namespace

void paintThumbnail(cairo_t* cr, int x, int y, const BlockList& blocks)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, kThumbnailSide, kThumbnailSide);
    cairo_clip(cr);
    // The board has to follow the tray, since its exit is painted over the tray's rim.
    paintTray(cr);
    paintBoard(cr);
    for (const PlacedBlock& block : blocks)
        paintBlock(cr, block);
    cairo_restore(cr);
}

}  // namespace tools::art
