/*
 * Builds the game's art from a manifest: packed sheets for every density, then single images.
 * buildArt runs through the densities in order, and the first pass decides which frames each sheet
 * holds, moving those that do not fit into the sheet's overflow sheet. SheetAssignment carries
 * that decision to the later passes, so a frame is in the same sheet at every density. Functions
 * return false with the reason in a shared error string, and the first failure stops the build;
 * files already written stay.
 */
#include "tools/art/BuildCommand.h"

#include "tools/art/Densities.h"
#include "tools/art/EdgeCheck.h"
#include "tools/art/SheetWriter.h"
#include "tools/art/SvgRasterizer.h"
#include "tools/cli/RequiredOptions.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

namespace tools::art {

namespace {

namespace fs = std::filesystem;

// A folder that already exists is no failure. The error_code overload reports problems through the
// error string instead of throwing.
bool makeFolder(const fs::path& folder, std::string& error)
{
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        error = "cannot create '" + folder.string() + "': " + failure.message();
        return false;
    }
    return true;
}

std::string joinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The frames each sheet holds, decided at the largest density.
class SheetAssignment {
public:
    // Returns the manifest's own list until keep has stored a decision for the sheet. The result
    // is a copy, which buildSheet extends with carried frames.
    std::vector<FrameSource> framesOf(const ManifestSheet& sheet) const
    {
        auto it = frames_.find(sheet.name);
        return it == frames_.end() ? sheet.frames : it->second;
    }
    void keep(const std::string& sheet, std::vector<FrameSource> frames) { frames_[sheet] = std::move(frames); }
    // Carried frames are picked up when the target sheet is built in the deciding pass, so the
    // target has to come later in the manifest than the sheet that overflows.
    void carry(const std::string& sheet, const FrameSource& frame) { carried_[sheet].push_back(frame); }
    std::vector<FrameSource> carriedInto(const std::string& sheet) const
    {
        auto it = carried_.find(sheet);
        return it == carried_.end() ? std::vector<FrameSource>() : it->second;
    }

private:
    std::map<std::string, std::vector<FrameSource>> frames_;
    std::map<std::string, std::vector<FrameSource>> carried_;
};

// Prepares, packs and writes one sheet at one density. With deciding set it also takes in frames
// carried from earlier sheets and records what stays; otherwise it follows the recorded lists.
bool buildSheet(const ManifestSheet& sheet, const Density& density, bool deciding, SheetAssignment& assignment,
                const fs::path& folder, std::ostream& out, std::string& error)
{
    std::vector<FrameSource> sources = assignment.framesOf(sheet);
    if (deciding) {
        std::set<std::string> names;
        for (const FrameSource& frame : sources)
            names.insert(frame.name);
        for (const FrameSource& frame : assignment.carriedInto(sheet.name)) {
            // Names must stay unique within a sheet, because the packing result refers to frames
            // by name when the leftovers are sorted out below.
            if (!names.insert(frame.name).second) {
                error = "frame '" + frame.name + "' overflows into sheet '" + sheet.name + "', which has one already";
                return false;
            }
            sources.push_back(frame);
        }
    }
    std::vector<PreparedFrame> frames;
    std::vector<PackItem> items;
    for (const FrameSource& source : sources) {
        std::optional<PreparedFrame> frame = prepareFrame(source, density.scale, sheet.trim, error);
        if (!frame)
            return false;
        // Checked only in the deciding pass, so the warning is not repeated for each density. It
        // does not fail the build.
        if (deciding && isObjectPicture(frame->name) && !isEdgeCheckExempt(sheet.name, frame->name)) {
            std::string edges = touchedEdges(*frame);
            if (!edges.empty())
                out << "warning: " << sheet.name << "/" << frame->name << " touches the " << edges
                    << " edge of its canvas: a picture of a thing is drawn whole inside it\n";
        }
        // The item is made before the frame is moved from, since it needs the name and pixel size.
        items.push_back(PackItem{frame->name, frame->pixels.width(), frame->pixels.height()});
        frames.push_back(std::move(*frame));
    }
    PackResult packing = packSheet(items);
    // Frames may be left over only while deciding, and only if the sheet names an overflow. In
    // later passes the lists are fixed, so a frame that no longer fits is an error.
    if (!packing.unplaced.empty() && (!deciding || sheet.overflow.empty())) {
        error = "sheet '" + sheet.name + "' (" + density.sheetFolder + ") cannot hold " + joinNames(packing.unplaced) +
                " within " + std::to_string(kMaxSheetSide) + " x " + std::to_string(kMaxSheetSide) + " pixels";
        return false;
    }
    if (deciding) {
        std::set<std::string> left(packing.unplaced.begin(), packing.unplaced.end());
        std::vector<FrameSource> kept;
        // If a, b and c are packed and c finds no room, a and b are kept and c goes to the
        // overflow sheet, where it may be carried on again if that one is full too.
        for (const FrameSource& source : sources) {
            if (left.count(source.name))
                assignment.carry(sheet.overflow, source);
            else
                kept.push_back(source);
        }
        assignment.keep(sheet.name, std::move(kept));
    }
    if (!writeSheet(folder.string(), sheet.name, packing, frames, error))
        return false;
    out << "sheets/" << density.sheetFolder << "/" << sheet.name << ".png: " << packing.placed.size() << " frames, "
        << std::max(packing.sheetWidth, 1) << " x " << std::max(packing.sheetHeight, 1) << " pixels\n";
    return true;
}

bool writeImage(const fs::path& outDir, const std::string& path, const Bitmap& picture, std::ostream& out,
                std::string& error)
{
    fs::path file = outDir / path;
    // The image path may contain folders of its own, so the file's parent is created, not just the
    // output folder.
    if (!makeFolder(file.parent_path(), error) || !picture.writePng(file.string(), error))
        return false;
    out << fs::relative(file, outDir).string() << ": " << picture.width() << " x " << picture.height() << " pixels\n";
    return true;
}

bool buildImage(const ManifestImage& image, const fs::path& outDir, std::ostream& out, std::string& error)
{
    // An image without themes is written once, at its own root scale and directly under its path.
    if (image.themes.empty()) {
        std::optional<Bitmap> picture = rasterizeSvg(image.source, image.rootScale, error);
        return picture && writeImage(outDir, image.path, *picture, out, error);
    }
    // A themed image is rasterized once per density and that picture is written for each theme:
    // theme 4 goes to the folder "04" below the density's screen class.
    for (const Density& density : kDensities) {
        std::optional<Bitmap> picture = rasterizeSvg(image.source, density.scale, error);
        if (!picture)
            return false;
        for (int theme : image.themes) {
            char folder[16];
            std::snprintf(folder, sizeof folder, "%02d", theme);
            if (!writeImage(outDir, std::string(density.screenClass) + "/" + folder + "/" + image.path, *picture, out,
                            error))
                return false;
        }
    }
    return true;
}

}  // namespace

bool buildArt(const Manifest& manifest, const std::string& outDir, std::ostream& out, std::string& error)
{
    SheetAssignment assignment;
    // True for the first density only. That entry has to be the largest one, since frames that fit
    // there are expected to fit at the smaller scales.
    bool deciding = true;
    for (const Density& density : kDensities) {
        fs::path folder = fs::path(outDir) / "sheets" / density.sheetFolder;
        if (!makeFolder(folder, error))
            return false;
        // All sheets of one density are finished before the next begins, so every overflow is
        // settled when the lists become fixed.
        for (const ManifestSheet& sheet : manifest.sheets)
            if (!buildSheet(sheet, density, deciding, assignment, folder, out, error))
                return false;
        deciding = false;
    }
    for (const ManifestImage& image : manifest.images)
        if (!buildImage(image, outDir, out, error))
            return false;
    return true;
}

// Returns 0 on success, 1 when the manifest cannot be read or the build fails, and 2 when the
// options are wrong.
int runBuildCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::optional<std::vector<std::string>> values = readRequiredOptions(
        "tarnix-art build", args, {"--manifest", "--out"}, "usage: tarnix-art build --manifest FILE --out DIR\n", err);
    if (!values)
        return 2;
    // The values come back in the order in which the option names were passed above.
    const std::string& manifestPath = (*values)[0];
    const std::string& outDir = (*values)[1];
    std::string error;
    std::optional<Manifest> manifest = readManifest(manifestPath, error);
    if (!manifest || !buildArt(*manifest, outDir, out, error)) {
        err << "tarnix-art build: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tools::art
