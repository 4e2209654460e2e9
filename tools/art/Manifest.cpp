/*
 * Turns a property list into a checked Manifest. Each sheet and image entry is first read and
 * checked on its own, then against the others: overflow links once the list of sheets is complete,
 * image places as each image arrives. The first problem ends the reading, and the caller gets a
 * reason instead of a partial manifest.
 */
#include "tools/art/Manifest.h"

#include "engine/platform/PropertyList.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <set>

namespace tools::art {

namespace {

using engine::PlistValue;

// The whole text has to be used up: "2" passes, "2x", "+2" and an empty string fail. "-3" passes,
// so callers check the range themselves. `value` may have changed even when this returns false, as
// it does for "2x".
bool wholeNumber(const std::string& text, int& value)
{
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Works on the text of the path alone, without looking at the disk: folder "art" and source
// "../svg/a.svg" give "svg/a.svg".
std::string joined(const std::filesystem::path& folder, const std::string& source)
{
    return (folder / source).lexically_normal().string();
}

bool readSheet(const PlistValue& entry, const std::filesystem::path& folder, ManifestSheet& sheet, std::string& error)
{
    sheet.name = entry.stringForKey("name");
    if (sheet.name.empty() || sheet.name.find('/') != std::string::npos) {
        error = "a sheet has no name, or a name with a '/'";
        return false;
    }
    sheet.overflow = entry.stringForKey("overflow");
    std::string trim = entry.stringForKey("trim", "true");
    // Anything but the two exact words is refused, so a misspelt value cannot quietly switch
    // trimming on or off.
    if (trim != "true" && trim != "false") {
        error = "sheet '" + sheet.name + "': trim must be true or false, not '" + trim + "'";
        return false;
    }
    sheet.trim = trim == "true";
    const PlistValue* frames = entry.find("frames");
    if (!frames || !frames->isDictionary()) {
        error = "sheet '" + sheet.name + "' has no frames dictionary";
        return false;
    }
    for (const auto& [name, source] : frames->asDictionary()) {
        if (!source.isString() || source.asString().empty()) {
            error = "frame '" + name + "' of sheet '" + sheet.name + "' names no source";
            return false;
        }
        sheet.frames.push_back(FrameSource{name, joined(folder, source.asString())});
    }
    return true;
}

bool readImage(const PlistValue& entry, const std::filesystem::path& folder, ManifestImage& image, std::string& error)
{
    image.path = entry.stringForKey("path");
    std::string source = entry.stringForKey("source");
    if (image.path.empty() || source.empty()) {
        error = "an image needs a path and a source";
        return false;
    }
    image.source = joined(folder, source);
    const PlistValue* themes = entry.find("themes");
    const PlistValue* scale = entry.find("scale");
    // The two sides are equal when both keys are present or both are missing, so exactly one of
    // them gets through.
    if ((themes != nullptr) == (scale != nullptr)) {
        error = "image '" + image.path + "' needs either themes or a scale";
        return false;
    }
    if (scale && (!wholeNumber(scale->asString(), image.rootScale) || image.rootScale <= 0)) {
        error = "image '" + image.path + "': scale '" + scale->asString() + "' is not a positive whole number";
        return false;
    }
    if (themes) {
        for (const PlistValue& theme : themes->asArray()) {
            int id = -1;
            // The lower bound also keeps out -1, which readManifest uses to stand for the resource
            // root.
            if (!wholeNumber(theme.asString(), id) || id < 0 || id > 99) {
                error = "image '" + image.path + "': theme '" + theme.asString() + "' is not a theme id";
                return false;
            }
            image.themes.push_back(id);
        }
        // An empty array must fail here, because readManifest recognises a root image by its empty
        // theme list and would take this one for a root image with scale 0.
        if (image.themes.empty()) {
            error = "image '" + image.path + "' names no theme";
            return false;
        }
    }
    return true;
}

// The first pass maps each name to its position and finds duplicates; the second compares
// positions. Since a target must come later, a sheet cannot overflow into itself and links cannot
// form a circle. With sheets a, b and c, b may overflow into c but not into a.
bool checkOverflows(const std::vector<ManifestSheet>& sheets, std::string& error)
{
    std::map<std::string, size_t> index;
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (!index.emplace(sheets[i].name, i).second) {
            error = "sheet '" + sheets[i].name + "' is declared twice";
            return false;
        }
    }
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i].overflow.empty())
            continue;
        auto target = index.find(sheets[i].overflow);
        if (target == index.end() || target->second <= i) {
            error = "sheet '" + sheets[i].name + "' overflows into '" + sheets[i].overflow +
                    "', which is not a sheet declared after it";
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<Manifest> readManifest(const std::string& path, std::string& error)
{
    std::optional<PlistValue> root = engine::readPropertyList(path);
    if (!root || !root->isDictionary()) {
        error = "cannot read the manifest '" + path + "'";
        return std::nullopt;
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    Manifest manifest;
    const PlistValue* sheets = root->find("sheets");
    if (!sheets || !sheets->isArray()) {
        error = "the manifest '" + path + "' has no sheets array";
        return std::nullopt;
    }
    for (const PlistValue& entry : sheets->asArray()) {
        ManifestSheet sheet;
        if (!readSheet(entry, folder, sheet, error))
            return std::nullopt;
        manifest.sheets.push_back(std::move(sheet));
    }
    if (!checkOverflows(manifest.sheets, error))
        return std::nullopt;
    // Where each image is written: its path in one theme's directories, or in the root (theme -1).
    std::set<std::pair<std::string, int>> written;
    if (const PlistValue* images = root->find("images")) {
        for (const PlistValue& entry : images->asArray()) {
            ManifestImage image;
            if (!readImage(entry, folder, image, error))
                return std::nullopt;
            // An image is a duplicate only where both path and place match. "help01.png" for
            // themes 0 and 1 may come again for theme 2, but not for theme 1; a theme listed twice
            // in one image is refused too.
            std::vector<int> places = image.themes.empty() ? std::vector<int>{-1} : image.themes;
            for (int place : places)
                if (!written.emplace(image.path, place).second) {
                    error = "image '" + image.path + "' is declared twice";
                    return std::nullopt;
                }
            manifest.images.push_back(std::move(image));
        }
    }
    return manifest;
}

}  // namespace tools::art
