/*
 * Renders a picture that shows the frames of one sheet file for checking by eye. The property list
 * gives each frame's rectangle and the texture's name; the frames are read into a list, given
 * positions, and then painted one after another onto a blank bitmap. Layout has to run before
 * painting, because it fills in the positions that the drawing code reads and works out how large
 * the bitmap must be. Failures travel up as a message in `error`, and the command at the end turns
 * them into an exit code.
 */
#include "tools/art/ContactSheet.h"

#include "engine/platform/PropertyList.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>

namespace tools::art {

namespace {

using engine::PlistValue;

constexpr int kMargin = 16;
constexpr int kGap = 24;
// Room under a picture for two lines of text, whose baselines lie 15 and 29 pixels below it; that
// leaves 5 pixels under the second one.
constexpr int kLabelHeight = 34;
constexpr int kTitleHeight = 40;
// Limits where a further cell may end, not how wide the result can be: a single picture wider than
// this still gets a row and widens the contact sheet.
constexpr int kRowWidth = 1400;
constexpr int kChecker = 8;

struct SheetFrame {
    std::string name;
    // Where the kept pixels lie in the sheet's texture.
    PixelRect rect;
    // From the centre of the untrimmed box to the centre of the kept rectangle.
    double offsetX = 0, offsetY = 0;
    int pictureWidth = 0, pictureHeight = 0;
    // Where its box goes on the contact sheet.
    int x = 0, y = 0;
};

// Numbers are parsed from text, and the whole text has to be one: "12" gives 12, while "12px" and
// an empty string give the fallback, just as a missing key does.
double field(const PlistValue& entry, const char* key, double fallback)
{
    const PlistValue* value = entry.find(key);
    if (!value)
        return fallback;
    double result = fallback;
    const std::string& text = value->asString();
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), result);
    return status == std::errc() && end == text.data() + text.size() ? result : fallback;
}

std::vector<SheetFrame> readFrames(const PlistValue& frames)
{
    std::vector<SheetFrame> list;
    for (const auto& [name, entry] : frames.asDictionary()) {
        SheetFrame frame;
        frame.name = name;
        frame.rect = PixelRect{static_cast<int>(field(entry, "x", 0)), static_cast<int>(field(entry, "y", 0)),
                               static_cast<int>(field(entry, "w", 0)), static_cast<int>(field(entry, "h", 0))};
        frame.offsetX = field(entry, "ox", 0);
        frame.offsetY = field(entry, "oy", 0);
        // A frame that records no untrimmed size counts as untrimmed, so its box takes the size of
        // the kept rectangle; the rectangle must therefore be filled in first.
        frame.pictureWidth = static_cast<int>(field(entry, "sw", frame.rect.width));
        frame.pictureHeight = static_cast<int>(field(entry, "sh", frame.rect.height));
        list.push_back(frame);
    }
    return list;
}

// A small picture still takes 150 pixels of its row, which leaves space for the label. This widens
// the cell only; the box is drawn at the picture's own width.
int cellWidth(const SheetFrame& frame)
{
    return std::max(frame.pictureWidth, 150);
}

// Rows from left to right, wrapping at kRowWidth; returns the contact sheet's size.
void layOut(std::vector<SheetFrame>& frames, int& width, int& height)
{
    int x = kMargin, y = kMargin + kTitleHeight, rowHeight = 0;
    // At least 632 pixels, so the title has room even when there are few frames or none.
    width = 2 * kMargin + 600;
    for (SheetFrame& frame : frames) {
        // The first cell of a row is placed whatever its width, so a huge picture never leaves an
        // empty row behind. With two pictures 700 wide, the first starts at 16 and moves x to 740;
        // the second would end at 1440 and wraps.
        if (x > kMargin && x + cellWidth(frame) > kRowWidth) {
            x = kMargin;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        frame.x = x;
        frame.y = y;
        x += cellWidth(frame) + kGap;
        rowHeight = std::max(rowHeight, frame.pictureHeight + kLabelHeight);
        // x already stands past the gap, so the gap is taken off again before the margin is added:
        // one picture 700 wide gives 740 - 24 + 16 = 732.
        width = std::max(width, x - kGap + kMargin);
    }
    height = y + rowHeight + kMargin;
}

// Paints the light colour first and the dark squares over it. The clip cuts off squares that
// overhang the right and bottom edges when the size is not a multiple of kChecker, and the restore
// lifts it again for later drawing.
void checkerboard(cairo_t* cr, int x, int y, int width, int height)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.86, 0.86, 0.86);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.70, 0.70, 0.70);
    for (int row = 0; row * kChecker < height; ++row)
        for (int column = row % 2; column * kChecker < width; column += 2)
            cairo_rectangle(cr, x + column * kChecker, y + row * kChecker, kChecker, kChecker);
    cairo_fill(cr);
    cairo_restore(cr);
}

// y is the baseline of the text, not its top, and the colour is whatever the caller set last.
void text(cairo_t* cr, double x, double y, double size, const std::string& line)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, line.c_str());
}

void drawFrame(cairo_t* cr, const Bitmap& sheet, const SheetFrame& frame)
{
    checkerboard(cr, frame.x, frame.y, frame.pictureWidth, frame.pictureHeight);
    // The kept rectangle's top-left inside the untrimmed box (the offset is y up).
    double left = frame.x + frame.pictureWidth / 2.0 + frame.offsetX - frame.rect.width / 2.0;
    // The offset is subtracted because bitmap rows count downwards. For a box 100 high at y 56, a
    // kept height of 40 and an offset of 10, this is 56 + 50 - 10 - 20 = 76, which is 10 pixels
    // above the centred position.
    double top = frame.y + frame.pictureHeight / 2.0 - frame.offsetY - frame.rect.height / 2.0;
    cairo_save(cr);
    cairo_rectangle(cr, left, top, frame.rect.width, frame.rect.height);
    cairo_clip(cr);
    // Shifts the whole texture so that the frame's corner in it lands on (left, top); the clip
    // keeps neighbouring frames from showing.
    cairo_set_source_surface(cr, sheet.surface(), left - frame.rect.x, top - frame.rect.y);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    cairo_set_line_width(cr, 1);
    // The half pixel centres the line on the row of pixels just outside the box, so it stays sharp
    // and covers none of the picture.
    cairo_rectangle(cr, frame.x - 0.5, frame.y - 0.5, frame.pictureWidth + 1, frame.pictureHeight + 1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, frame.x, frame.y + frame.pictureHeight + 15, 12, frame.name);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    text(cr, frame.x, frame.y + frame.pictureHeight + 29, 10,
         std::to_string(frame.pictureWidth) + " x " + std::to_string(frame.pictureHeight) +
             (frame.rect.width != frame.pictureWidth || frame.rect.height != frame.pictureHeight
                  ? "  (kept " + std::to_string(frame.rect.width) + " x " + std::to_string(frame.rect.height) + ")"
                  : ""));
}

}  // namespace

std::optional<Bitmap> renderContactSheet(const std::string& sheetPath, std::string& error)
{
    std::optional<PlistValue> sheetFile = engine::readPropertyList(sheetPath);
    const PlistValue* frames = sheetFile ? sheetFile->find("frames") : nullptr;
    // `frames` is null when the file could not be read, so the tests before the last one guard the
    // use of `sheetFile`.
    if (!frames || !frames->isDictionary() || sheetFile->stringForKey("texture").empty()) {
        error = "'" + sheetPath + "' is not a sheet file";
        return std::nullopt;
    }
    std::filesystem::path picturePath = std::filesystem::path(sheetPath).parent_path() / sheetFile->stringForKey("texture");
    std::optional<Bitmap> sheet = Bitmap::readPng(picturePath.string(), error);
    if (!sheet)
        return std::nullopt;
    std::vector<SheetFrame> list = readFrames(*frames);
    int width = 0, height = 0;
    layOut(list, width, height);
    Bitmap contact = Bitmap::blank(width, height);
    if (contact.empty()) {
        error = "cannot hold a " + std::to_string(width) + " x " + std::to_string(height) + " contact sheet";
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(contact.surface());
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.96);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, kMargin, kMargin + 20, 18,
         std::filesystem::path(sheetPath).filename().string() + "  —  " + std::to_string(list.size()) +
             " frames, picture " + std::to_string(sheet->width()) + " x " + std::to_string(sheet->height()) +
             " pixels");
    for (const SheetFrame& frame : list)
        drawFrame(cr, *sheet, frame);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(contact.surface());
    return contact;
}

int runContactCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2) {
        err << "usage: tarnix-art contact SHEET.plist OUT.png\n";
        return 2;
    }
    std::string error;
    std::optional<Bitmap> contact = renderContactSheet(args[0], error);
    // Writing is tried only after rendering succeeded, and either step leaves its reason in the
    // same string.
    if (!contact || !contact->writePng(args[1], error)) {
        err << "tarnix-art contact: " << error << "\n";
        return 1;
    }
    out << args[1] << ": " << contact->width() << " x " << contact->height() << " pixels\n";
    return 0;
}

}  // namespace tools::art
