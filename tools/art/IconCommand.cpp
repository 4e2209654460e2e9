/*
 * Draws one square SVG as a PNG for each size in kIconSizes. A first drawing at scale 1 measures
 * its side in points, the sizes are checked against that side, and only then is each picture drawn
 * at its own scale and written.
 */
#include "tools/art/IconCommand.h"

#include "tools/art/SvgRasterizer.h"
#include "tools/cli/RequiredOptions.h"

#include <filesystem>
#include <ostream>

namespace tools::art {

namespace {

namespace fs = std::filesystem;

// The SVG's size in points, from a drawing at one pixel per point.
bool squareSide(const std::string& svgPath, int& side, std::string& error)
{
    std::optional<Bitmap> unit = rasterizeSvg(svgPath, 1, error);
    if (!unit)
        return false;
    if (unit->width() != unit->height()) {
        error = "'" + svgPath + "' is " + std::to_string(unit->width()) + " x " + std::to_string(unit->height()) +
                " points; an icon must be square";
        return false;
    }
    side = unit->width();
    return true;
}

}  // namespace

bool writeIcons(const std::string& svgPath, const std::string& outDir, std::ostream& out, std::string& error)
{
    int side = 0;
    if (!squareSide(svgPath, side, error))
        return false;
    // This check has a loop of its own so that an unsuitable SVG is refused before the first file
    // is written. A side of 16 divides every size; a side of 32 fails at 48, with a remainder of
    // 16.
    for (int size : kIconSizes) {
        if (size % side != 0) {
            error = "'" + svgPath + "' is " + std::to_string(side) + " points wide; the " + std::to_string(size) +
                    " pixel icon is not a whole multiple of that";
            return false;
        }
    }
    const std::string name = fs::path(svgPath).stem().string();
    for (int size : kIconSizes) {
        // The division is exact thanks to the check above: side 16 and size 192 give scale 12.
        std::optional<Bitmap> picture = rasterizeSvg(svgPath, size / side, error);
        if (!picture)
            return false;
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const fs::path folder = fs::path(outDir) / sizeName / "apps";
        std::error_code failure;
        // An existing folder is no failure, so a build can be repeated into the same place.
        fs::create_directories(folder, failure);
        if (failure) {
            error = "cannot create '" + folder.string() + "': " + failure.message();
            return false;
        }
        const fs::path file = folder / (name + ".png");
        if (!picture->writePng(file.string(), error))
            return false;
        out << "wrote " << file.string() << "\n";
    }
    return true;
}

int runIconCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::optional<std::vector<std::string>> values = readRequiredOptions(
        "tarnix-art icon", args, {"--svg", "--out"}, "usage: tarnix-art icon --svg FILE --out DIR\n", err);
    if (!values)
        return 2;
    // The values are taken by position, in the order the option names are passed above; change
    // both together.
    const std::string& svgPath = (*values)[0];
    const std::string& outDir = (*values)[1];
    std::string error;
    if (!writeIcons(svgPath, outDir, out, error)) {
        err << "tarnix-art icon: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tools::art
