// The theme's property files: the input holds up to four of them, one after the other, each
// ended by a line "%%": the English base, the base of theme 0, the wide file and the wide file of
// theme 0, all of which a tall screen merges in that order. A part left out is no file. Whatever
// they hold, the manager rebuilds its store and answers every look-up of every page, element and
// attribute they name without failing, the same way twice, and the "font-name" it returns, the
// one text given back as stored, is the one the last file to set it wrote.
#include "app/AppGlobals.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "fuzz/support/FuzzSupport.h"
#include "theme/ThemeManager.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kTheme = 0;
constexpr std::string_view kSeparator = "\n%%\n";
constexpr std::array<const char*, 4> kFiles = {"properties/en/properties.plist", "properties/en/properties-0.plist",
                                               "properties/en/properties-wide.plist",
                                               "properties/en/properties-wide-0.plist"};

std::string resources;
ThemeManager* manager = nullptr;

using fuzz_support::check;

bool same(float a, float b)
{
    return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
}

bool same(const engine::Point& a, const engine::Point& b) { return same(a.x, b.x) && same(a.y, b.y); }
bool same(const engine::Size& a, const engine::Size& b) { return same(a.width, b.width) && same(a.height, b.height); }
bool same(const engine::Color3B& a, const engine::Color3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
bool same(const engine::Color4B& a, const engine::Color4B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
template <class T>
bool same(const T& a, const T& b)
{
    return a == b;
}

// Every look-up of one element, each asked twice.
void lookUpElement(const std::string& page, const std::string& element)
{
    auto twice = [](auto lookUp) { check(same(lookUp(), lookUp())); };
    twice([&] { return manager->getPosition(nullptr, page, element); });
    twice([&] { return manager->getAnchorPoint(nullptr, page, element); });
    twice([&] { return manager->getScale(nullptr, page, element); });
    twice([&] { return manager->getRotation(nullptr, page, element); });
    twice([&] { return manager->getOpacity(nullptr, page, element); });
    twice([&] { return manager->getVisible(nullptr, page, element); });
    twice([&] { return manager->getColor(nullptr, page, element); });
    twice([&] { return manager->getFontScale(nullptr, page, element); });
    twice([&] { return manager->getFontOffset(nullptr, page, element); });
    twice([&] { return manager->getSize(nullptr, page, element); });
    twice([&] { return manager->getLabelPosition(nullptr, page, element); });
    twice([&] { return manager->getColor4B(page, element); });
    twice([&] { return manager->getFontSize(page, element); });
    twice([&] { return manager->getShadow(page, element); });
    twice([&] { return manager->getShadowOffset(page, element); });
    twice([&] { return manager->getShadowOpacity(page, element); });
    twice([&] { return manager->getShadowBlur(page, element); });
    twice([&] { return manager->getStroke(page, element); });
    twice([&] { return manager->getStrokeColor(page, element); });
    twice([&] { return manager->getStrokeSize(page, element); });
    twice([&] { return manager->getAnimationColor(page, element); });
    twice([&] { return manager->getMenuType(page, element); });
    twice([&] { return manager->getPageNumber(page, element, -1); });
    twice([&] { return manager->getPagePoint(page, element, engine::Point(-1, -1)); });
    twice([&] { return manager->getPageSize(page, element, engine::Size(-1, -1)); });
}

// The "font-name" of page/element after the files in order, each later file replacing what it
// names unless both hold a dictionary there; none when no file leaves a string there.
std::optional<std::string> expectedFontName(const std::vector<engine::PlistValue>& files, const std::string& page,
                                            const std::string& element)
{
    const std::array<std::string, 3> path = {page, element, "font-name"};
    // Per level of the path, the value the merge holds there so far (null: none).
    std::array<const engine::PlistValue*, 3> held{};
    for (const engine::PlistValue& file : files) {
        const engine::PlistValue* at = &file;
        for (size_t level = 0; level < path.size(); ++level) {
            at = at->find(path[level]);
            if (!at)
                break;
            bool merges = level + 1 < path.size() && held[level] && held[level]->isDictionary() && at->isDictionary();
            if (!merges) {
                held[level] = at;
                // What lies below comes from this value alone.
                for (size_t below = level + 1; below < path.size(); ++below) {
                    held[below] = held[below - 1] && held[below - 1]->isDictionary()
                                      ? held[below - 1]->find(path[below]) : nullptr;
                }
                break;
            }
        }
    }
    bool reachable = held[0] && held[0]->isDictionary() && held[1] && held[1]->isDictionary() && held[2];
    if (!reachable)
        return std::nullopt;
    return held[2]->asString();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::setLogSink([](const std::string&) {});
    engine::Director* director = engine::Director::shared();
    director->setBackend(engine::SoftwareBackend::create(720, 1184));
    director->setDesignResolutionSize(320, 320.0f / 720 * 1184, engine::ResolutionPolicy::NoBorder);
    AppGlobals::sharedAppGlobals()->init();
    check(AppGlobals::sharedAppGlobals()->isTallScreen());
    resources = fuzz_support::makeScratchFolder();
    engine::FileUtils::shared().setResourceRoot(resources);
    fuzz_support::writeFile(resources + kFiles[0], "<plist><dict/></plist>");
    manager = ThemeManager::create(kTheme);
    check(manager != nullptr);
    manager->retain();
    engine::AutoreleasePool::shared().drain();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<engine::PlistValue> files;
    std::set<std::string> pages;
    std::set<std::pair<std::string, std::string>> elements;
    for (size_t i = 0, start = 0; i < kFiles.size(); ++i) {
        std::string path = resources + kFiles[i];
        if (start > input.size()) {
            std::filesystem::remove(path);
            continue;
        }
        size_t end = input.find(kSeparator, start);
        std::string_view text = input.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? input.size() + 1 : end + kSeparator.size();
        fuzz_support::writeFile(path, text);

        std::optional<engine::PlistValue> file = engine::parsePropertyList(text, kFiles[i]);
        files.push_back(file && file->isDictionary() ? *file : engine::PlistValue::dictionary());
        for (const auto& [page, content] : files.back().asDictionary()) {
            pages.insert(page);
            for (const auto& [element, value] : content.asDictionary())
                elements.insert({page, element});
        }
    }

    manager->reloadProperties(kTheme);
    for (const std::string& page : pages)
        lookUpElement(page, "");
    for (const auto& [page, element] : elements) {
        lookUpElement(page, element);
        std::optional<std::string> fontName = expectedFontName(files, page, element);
        check(page == "constant" || manager->getFontName(page, element) == fontName.value_or("Marker Felt"));
    }
    return 0;
}
