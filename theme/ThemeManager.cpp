/*
 * Builds the theme's store of values and evaluates texts against it. updateTheme points the file
 * lookup at the theme's directory, then reloadProperties merges the property files into
 * properties_ and moves the constant page to constants_. Look-ups find their text through
 * findPage, and evaluator joins the stored screen size, the node's and parent's sizes and the
 * constants into a fresh LayoutExpression. The screen has to be taken and the store loaded before
 * values are read, which initWithTheme does in that order.
 */
#include "theme/ThemeManager.h"

#include "app/AppGlobals.h"
#include "app/ScreenShape.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scroll/ScrollView.h"
#include "host/HostBridge.h"
#include "theme/PropertyMerge.h"

#include <cstdio>

namespace {

constexpr char kConstantPage[] = "constant";

// One of the property files of a language: the base, wide or landscape file, with or without the theme.
struct PropertyFileKind {
    ThemeManager::Variant variant;
    // Negative for the file without a theme id, as getPropertiesPath expects.
    int number;
};

const char* variantSuffix(ThemeManager::Variant variant)
{
    switch (variant) {
    case ThemeManager::Variant::Wide: return "-wide";
    case ThemeManager::Variant::Landscape: return "-landscape";
    case ThemeManager::Variant::Base: break;
    }
    return "";
}

// "640x960/03" for theme 3 on a frame of more than one pixel a design point (a portrait frame wider
// than 320 pixels).
std::string themeDirectory(int theme)
{
    const char* screenClass =
        ScreenShape::forFrame(engine::Director::shared()->getFrameSize()).pixelsPerPoint > 1 ? "640x960" : "320x480";
    // Holds the 8 characters up to the slash, the longest int and the terminator.
    char directory[32];
    std::snprintf(directory, sizeof directory, "%s/%02d", screenClass, theme);
    return directory;
}

}  // namespace

ThemeManager* ThemeManager::create(int theme)
{
    auto* manager = new ThemeManager();
    return engine::createAutoreleased(manager, manager->initWithTheme(theme));
}

bool ThemeManager::initWithTheme(int theme)
{
    properties_.reset();
    constants_.reset();
    defaultFontName_ = "Marker Felt";
    defaultFontSize_ = 16;
    // Comes before updateTheme, which ends by reading the focus colour, an expression that may
    // name "ws" or "hs".
    takeScreen();
    updateTheme(theme);
    return true;
}

void ThemeManager::takeScreen()
{
    engine::Size window = engine::Director::shared()->getWinSize();
    screenWidth_ = window.width;
    screenHeight_ = window.height;
}

void ThemeManager::updateTheme(int theme)
{
    // The search path is set first because reloadProperties resolves its files through it, and the
    // ring colour is set last because it is read from the reloaded store.
    engine::FileUtils::shared().setSearchPaths({themeDirectory(theme)});
    AppGlobals::sharedAppGlobals()->preLoadThemeSounds();
    reloadProperties(theme);
    engine::Director::shared()->getKeyDispatcher().getFocus().setRingColor(getFocusColor());
}

std::string ThemeManager::getPropertiesPath(const std::string& language, Variant variant, int number) const
{
    // ("ja", Wide, 3) gives "properties/ja/properties-wide-3.plist"; unlike the directory's, this
    // number is not padded, and 0 counts as a theme id.
    std::string name = "properties/" + language + "/properties" + variantSuffix(variant);
    if (number >= 0)
        name += "-" + std::to_string(number);
    return engine::FileUtils::shared().fullPathForFilename(name + ".plist");
}

void ThemeManager::reloadProperties(int theme)
{
    properties_.reset();
    constants_.reset();

    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    // The order of this list is the order of precedence: later kinds overwrite earlier ones, so
    // landscape values win over wide ones.
    std::vector<PropertyFileKind> kinds = {{Variant::Base, -1}, {Variant::Base, theme}};
    if (globals->isTallScreen())
        kinds.insert(kinds.end(), {{Variant::Wide, -1}, {Variant::Wide, theme}});
    if (isLandscapeWindow())
        kinds.insert(kinds.end(), {{Variant::Landscape, -1}, {Variant::Landscape, theme}});

    engine::FileUtils& files = engine::FileUtils::shared();
    properties_ = engine::readDictionary(getPropertiesPath("en", Variant::Base, -1));

    // The other files are optional: probing for them is no cause for a missing-file notice.
    bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    auto mergeIfExists = [&](const std::string& path) {
        if (files.isFileExist(path)) {
            engine::PlistValue file = engine::readDictionary(path);
            mergeDictionary(&*properties_, &file);
        }
    };
    // Starts at 1 because the first kind, the English base, is already in the store.
    for (size_t i = 1; i < kinds.size(); ++i)
        mergeIfExists(getPropertiesPath("en", kinds[i].variant, kinds[i].number));
    std::string language = globals->getCurrentLanguage() == kLanguageJapanese ? "ja" : "en";
    // This pass starts at the base again and runs after all English files, so a key in
    // "ja/properties.plist" wins even over "en/properties-wide-3.plist". With English selected
    // every path matches and nothing is merged twice.
    for (const PropertyFileKind& kind : kinds) {
        std::string path = getPropertiesPath(language, kind.variant, kind.number);
        if (path != getPropertiesPath("en", kind.variant, kind.number))
            mergeIfExists(path);
    }
    files.setPopupNotify(notify);

    // Runs after the last merge so that theme and language files can override single constants.
    // Once moved out, the page is no longer found by findPage; a "constant" entry that is not a
    // dictionary stays where it is.
    engine::PlistValue::Dictionary& pages = properties_->mutableDictionary();
    if (auto constant = pages.find(kConstantPage); constant != pages.end() && constant->second.isDictionary()) {
        constants_ = std::move(constant->second);
        pages.erase(constant);
    }
}

float ThemeManager::calculateNumberString(const engine::Node* node, const std::string& text) const
{
    // The evaluator lives for this call only, so its remembered constants cannot go stale when the
    // node, the screen or the store changes.
    return evaluator(node).calculateNumberString(text);
}

engine::Point ThemeManager::decodePointString(const engine::Node* node, const std::string& text) const
{
    return evaluator(node).decodePointString(text);
}

engine::Size ThemeManager::decodeSizeString(const engine::Node* node, const std::string& text) const
{
    return evaluator(node).decodeSizeString(text);
}

engine::Color3B ThemeManager::decodeColorString(const std::string& text) const
{
    return evaluator(nullptr).decodeColorString(text);
}

engine::Color4B ThemeManager::decodeColor4BString(const std::string& text) const
{
    return evaluator(nullptr).decodeColor4BString(text);
}

bool ThemeManager::decodeBooleanString(const std::string& text) const
{
    return evaluator(nullptr).decodeBooleanString(text);
}

engine::Size ThemeManager::getNodeSize(const engine::Node* node)
{
    if (!node)
        return {};
    // evaluator also uses this for parents, so "wp" under a scroll view is the width of its
    // visible view.
    if (auto* scrollView = dynamic_cast<const engine::ScrollView*>(node))
        return scrollView->getViewSize();
    return node->getContentSize();
}

// The pointer leads into properties_ and is valid only until the next reloadProperties.
const engine::PlistValue* ThemeManager::findPage(const std::string& page) const
{
    if (!properties_)
        return nullptr;
    const engine::PlistValue* found = properties_->find(page);
    return found && found->isDictionary() ? found : nullptr;
}

std::optional<std::string> ThemeManager::pageText(const std::string& page, const std::string& key) const
{
    const engine::PlistValue* dictionary = findPage(page);
    const engine::PlistValue* value = dictionary ? dictionary->find(key) : nullptr;
    if (!value)
        return std::nullopt;
    return value->asString();
}

std::optional<std::string> ThemeManager::attributeText(const std::string& page, const std::string& element,
                                                       const std::string& attribute) const
{
    const engine::PlistValue* dictionary = findPage(page);
    const engine::PlistValue* entry = dictionary ? dictionary->find(element) : nullptr;
    // An element stored as plain text has no attributes and counts as missing.
    if (!entry || !entry->isDictionary())
        return std::nullopt;
    const engine::PlistValue* value = entry->find(attribute);
    if (!value)
        return std::nullopt;
    return value->asString();
}

LayoutExpression ThemeManager::evaluator(const engine::Node* node) const
{
    LayoutContext context;
    context.screen = {screenWidth_, screenHeight_};
    if (node) {
        context.node = getNodeSize(node);
        if (const engine::Node* parent = node->getParent())
            context.parent = getNodeSize(parent);
    }
    // The evaluator copies the context but only points at the constants, so it must not be kept
    // across a reload.
    context.constants = constants_ ? &*constants_ : nullptr;
    return LayoutExpression(context);
}
