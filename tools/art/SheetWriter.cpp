/*
 * Turns SVG sources into packed sprite sheets in two stages. prepareFrame draws one frame and may
 * cut its margins, remembering where the kept pixels sat; writeSheet takes a finished packing plus
 * the prepared frames, copies each placed frame's pixels into the sheet and records the same
 * rectangles in a property list. The two inputs are joined by frame name, so names have to be
 * unique and match between packing and frames.
 */
#include "tools/art/SheetWriter.h"

#include "engine/platform/PropertyList.h"
#include "tools/art/SvgRasterizer.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace tools::art {

namespace {

using engine::PlistValue;

// The shortest text that reads back as the same double, with a point as decimal mark in any
// locale: 12 gives "12", 7.5 gives "7.5".
std::string number(double value)
{
    char text[32];
    auto [end, status] = std::to_chars(text, text + sizeof text, value);
    return status == std::errc() ? std::string(text, end) : std::string("0");
}

PlistValue frameEntry(const Placement& placement, const PreparedFrame& frame)
{
    PlistValue entry = PlistValue::dictionary();
    PlistValue::Dictionary& fields = entry.mutableDictionary();
    fields["x"] = PlistValue::string(number(placement.rect.x));
    fields["y"] = PlistValue::string(number(placement.rect.y));
    fields["w"] = PlistValue::string(number(placement.rect.width));
    fields["h"] = PlistValue::string(number(placement.rect.height));
    if (frame.trimmed()) {
        // Centre of the kept rectangle relative to the picture's centre, y up.
        const PixelRect& kept = frame.inPicture;
        // A 100 x 80 picture whose kept part is 40 x 30 at (10, 20) gives ox = 10 + 20 - 50 = -20
        // and oy = 40 - (20 + 15) = 5. Dividing by 2.0 keeps the half pixels of odd sizes.
        fields["ox"] = PlistValue::string(number(kept.x + kept.width / 2.0 - frame.pictureWidth / 2.0));
        fields["oy"] = PlistValue::string(number(frame.pictureHeight / 2.0 - (kept.y + kept.height / 2.0)));
        fields["sw"] = PlistValue::string(number(frame.pictureWidth));
        fields["sh"] = PlistValue::string(number(frame.pictureHeight));
    }
    return entry;
}

}  // namespace

std::optional<PreparedFrame> prepareFrame(const FrameSource& frame, int scale, bool trim, std::string& error)
{
    std::optional<Bitmap> picture = rasterizeSvg(frame.source, scale, error);
    if (!picture) {
        error = "frame '" + frame.name + "': " + error;
        return std::nullopt;
    }
    PreparedFrame prepared;
    prepared.name = frame.name;
    prepared.pictureWidth = picture->width();
    prepared.pictureHeight = picture->height();
    PixelRect whole{0, 0, picture->width(), picture->height()};
    prepared.inPicture = trim ? picture->opaqueBounds() : whole;
    if (prepared.inPicture.width == 0) {
        error = "frame '" + frame.name + "' (" + frame.source + ") is fully transparent";
        return std::nullopt;
    }
    // With no margins to cut, the picture is moved rather than cropped, so its size has to be read
    // before this.
    prepared.pixels = prepared.inPicture == whole ? std::move(*picture) : picture->crop(prepared.inPicture);
    return prepared;
}

bool writeSheet(const std::string& folder, const std::string& name, const PackResult& packing,
                const std::vector<PreparedFrame>& frames, std::string& error)
{
    // Points into `frames`, so no pixels are copied; of two frames with the same name the later
    // one wins.
    std::map<std::string, const PreparedFrame*> byName;
    for (const PreparedFrame& frame : frames)
        byName[frame.name] = &frame;
    Bitmap sheet = Bitmap::blank(std::max(packing.sheetWidth, 1), std::max(packing.sheetHeight, 1));
    PlistValue root = PlistValue::dictionary();
    root.mutableDictionary()["texture"] = PlistValue::string(name + ".png");
    PlistValue& entries = root.mutableDictionary()["frames"];
    entries = PlistValue::dictionary();
    for (const Placement& placement : packing.placed) {
        auto frame = byName.find(placement.name);
        if (frame == byName.end()) {
            error = "sheet '" + name + "': no pixels for the packed frame '" + placement.name + "'";
            return false;
        }
        sheet.place(frame->second->pixels, placement.rect.x, placement.rect.y);
        entries.mutableDictionary()[placement.name] = frameEntry(placement, *frame->second);
    }
    // The picture goes first: if it fails, no property list naming it is written.
    if (!sheet.writePng(folder + "/" + name + ".png", error))
        return false;
    if (!engine::writePropertyListFile(root, folder + "/" + name + ".plist")) {
        error = "cannot write '" + folder + "/" + name + ".plist'";
        return false;
    }
    return true;
}

}  // namespace tools::art
