/*
 * Turns the remembered window placement into a property list and back, and keeps that list in a
 * file. Loading runs from the file through windowStateFromPlist, which checks each value before it
 * enters the state; saving runs the other way through windowStateToPlist. Numbers and the
 * full-screen flag are held as strings, so both directions have to agree on keys and spelling. A
 * load that fails gives nullopt and a log line.
 */
#include "desktop/window/WindowState.h"

#include "desktop/Paths.h"
#include "engine/base/Log.h"

#include <charconv>
#include <filesystem>

namespace desktop {

using engine::PlistValue;

namespace {

// Both limits are inclusive and hold for width and height alike: 64 and 16384 pass, 63 and 16385
// are refused.
constexpr int kLargestSide = 16384;
constexpr int kSmallestSide = 64;

// The whole number under `key`; nullopt when it is absent or not all digits.
std::optional<int> wholeNumber(const PlistValue& plist, const char* key)
{
    const PlistValue* value = plist.find(key);
    if (!value || !value->isString())
        return std::nullopt;
    const std::string& text = value->asString();
    int number = 0;
    // from_chars skips no leading blanks, accepts no plus sign and reports a number too large for
    // int as an error. The test of `end` refuses trailing text: "800px" stops at the p. A minus
    // sign is accepted, so "-20" can be a position.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

}  // namespace

std::optional<WindowState> windowStateFromPlist(const PlistValue& plist, std::string& problem)
{
    if (!plist.isDictionary()) {
        problem = "not a dictionary";
        return std::nullopt;
    }
    std::optional<int> version = wholeNumber(plist, "version");
    // An empty optional differs from every int, so a missing or malformed version is refused here
    // too.
    if (version != kWindowStateVersion) {
        problem = "version '" + plist.stringForKey("version") + "' is not " + std::to_string(kWindowStateVersion);
        return std::nullopt;
    }
    WindowState state;
    std::optional<int> width = wholeNumber(plist, "width");
    std::optional<int> height = wholeNumber(plist, "height");
    auto sideValid = [](std::optional<int> side) { return side && *side >= kSmallestSide && *side <= kLargestSide; };
    if (!sideValid(width) || !sideValid(height)) {
        problem = "the size '" + plist.stringForKey("width") + "x" + plist.stringForKey("height") + "' is not valid";
        return std::nullopt;
    }
    state.width = *width;
    state.height = *height;
    bool hasX = plist.find("x") != nullptr;
    bool hasY = plist.find("y") != nullptr;
    // One coordinate without the other enters this branch and is refused, because the missing one
    // gives nullopt. With neither, hasPosition stays false and the state is still valid.
    if (hasX || hasY) {
        std::optional<int> x = wholeNumber(plist, "x");
        std::optional<int> y = wholeNumber(plist, "y");
        if (!x || !y) {
            problem = "the position '" + plist.stringForKey("x") + "," + plist.stringForKey("y") + "' is not valid";
            return std::nullopt;
        }
        state.hasPosition = true;
        state.x = *x;
        state.y = *y;
    }
    std::string fullscreen = plist.stringForKey("fullscreen", "false");
    if (fullscreen != "true" && fullscreen != "false") {
        problem = "fullscreen is '" + fullscreen + "', not true or false";
        return std::nullopt;
    }
    state.fullscreen = fullscreen == "true";
    return state;
}

PlistValue windowStateToPlist(const WindowState& state)
{
    PlistValue plist = PlistValue::dictionary();
    PlistValue::Dictionary& entries = plist.mutableDictionary();
    entries["version"] = PlistValue::string(std::to_string(kWindowStateVersion));
    entries["width"] = PlistValue::string(std::to_string(state.width));
    entries["height"] = PlistValue::string(std::to_string(state.height));
    // The loader takes the presence of these keys as hasPosition, so they must be left out when
    // there is no position.
    if (state.hasPosition) {
        entries["x"] = PlistValue::string(std::to_string(state.x));
        entries["y"] = PlistValue::string(std::to_string(state.y));
    }
    entries["fullscreen"] = PlistValue::string(state.fullscreen ? "true" : "false");
    return plist;
}

std::optional<WindowState> loadWindowState(const std::string& path)
{
    std::error_code error;
    // With the error_code argument a failed check does not throw; it returns false and counts as a
    // missing file.
    if (!std::filesystem::exists(path, error)) {
        engine::log("Window: no remembered window at %s; the window fits the screen", path.c_str());
        return std::nullopt;
    }
    std::optional<PlistValue> plist = engine::readPropertyList(path);
    if (!plist) {
        engine::log("Window: %s cannot be read; the window fits the screen", path.c_str());
        return std::nullopt;
    }
    std::string problem;
    std::optional<WindowState> state = windowStateFromPlist(*plist, problem);
    if (!state)
        engine::log("Window: %s is not used (%s); the window fits the screen", path.c_str(), problem.c_str());
    return state;
}

bool saveWindowState(const WindowState& state, const std::string& path)
{
    if (!makeDirectories(std::filesystem::path(path).parent_path().string())) {
        engine::log("Window: cannot create the folder of %s; the window is not remembered", path.c_str());
        return false;
    }
    return engine::writePropertyListFile(windowStateToPlist(state), path);
}

}  // namespace desktop
