/*
 * Applies theme values to live nodes. ThemeManager::setNode reads each attribute through the typed
 * lookups and writes it to the node, using dynamic_cast to find the extra interfaces a widget
 * offers. Shadow and stroke are added only to labels, and only when the theme turns them on. A
 * second, separate path, updateReloadPosition, moves nodes to the coordinates in a position file
 * chosen by sheet folder and theme, where a node is found by its text instead of an element name.
 */
#include "theme/ThemeManager.h"

#include "app/AppGlobals.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "theme/CurrentTheme.h"

#include <cstdio>

namespace {

// "sheets/hd/position04.plist" for theme 3 on a large screen.
std::string positionFilePath()
{
    // File numbers are one higher than the configured theme id and padded to two digits: id 0
    // reads "position01.plist".
    int number = configuredThemeId() + 1;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", number);
    std::string name = AppGlobals::sharedAppGlobals()->getpriteSheetFolder() + "/position" + digits + ".plist";
    return engine::FileUtils::shared().fullPathForFilename(name);
}

// The key a node is listed under in the position file: a label's text, a button's caption key.
std::optional<std::string> positionKey(const engine::Node* node)
{
    // The label test comes first, so a widget that is both a label and a ThemedCaption goes by its
    // displayed text. A null node fails both casts and has no key.
    if (auto* label = dynamic_cast<const engine::LabelTTF*>(node))
        return label->getString();
    if (auto* button = dynamic_cast<const ThemedCaption*>(node))
        return button->getCaptionKey();
    return std::nullopt;
}

}  // namespace

// Can be applied to any node, since an attribute the theme lacks is mostly written back with the
// node's own value. The exceptions are the view size, the text animation's colours, and the shadow
// and stroke settings, whose fallbacks do not come from the node.
void ThemeManager::setNode(engine::Node* node, const std::string& page, const std::string& element) const
{
    if (!node)
        return;
    if (auto* clipping = dynamic_cast<ThemedViewSize*>(node))
        clipping->setViewSize(getSize(node, page, element));
    node->setPosition(getPosition(node, page, element));
    node->setScale(getScale(node, page, element));
    node->setAnchorPoint(getAnchorPoint(node, page, element));
    node->setVisible(getVisible(node, page, element));
    node->setRotation(getRotation(node, page, element));
    // Nodes that carry no colour skip both lookups, so their theme entries for colour and opacity
    // have no effect.
    if (node->carriesColor()) {
        node->setColor(getColor(node, page, element));
        node->setOpacity(getOpacity(node, page, element));
    }
    if (auto* button = dynamic_cast<ThemedCaption*>(node)) {
        // The offset is added to the captions' positions. Without an attribute, a button centred
        // at (50, 20) with its first caption at (40, 20) gets the offset (10, 0), which puts that
        // caption at (50, 20).
        button->setFontOffset(getFontOffset(node, page, element));
        button->setFontScale(getFontScale(node, page, element));
    }
    auto* animation = dynamic_cast<ThemedTextAnimation*>(node);
    // The null node makes the fallback white instead of the animation node's own colour.
    if (animation)
        animation->setTextColor(getColor(nullptr, page, element));
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) {
        setShadow(label, page, element);
        setStroke(label, page, element);
    }
    if (animation)
        animation->setTextAnimationColor(getAnimationColor(page, element));
}

// Only ever switches a shadow on. When the theme has it off or unlisted the label is left as it
// is, so a shadow enabled earlier stays.
void ThemeManager::setShadow(engine::LabelTTF* label, const std::string& page, const std::string& element) const
{
    if (!label || !getShadow(page, element))
        return;
    label->enableShadow(getShadowOffset(page, element), getShadowOpacity(page, element), getShadowBlur(page, element),
                        true);
}

void ThemeManager::setStroke(engine::LabelTTF* label, const std::string& page, const std::string& element) const
{
    // The cast also covers a null label, and a plain label without ThemedStroke is skipped. As
    // with setShadow, an outline enabled earlier is not removed.
    auto* outlined = dynamic_cast<ThemedStroke*>(label);
    if (!outlined || !getStroke(page, element))
        return;
    outlined->enableStroke(getStrokeColor(page, element), getStrokeSize(page, element), true, false);
}

engine::Sprite* ThemeManager::createSpriteFrameName(const std::string& page, const std::string& element,
                                                    const std::string& frameName) const
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    // setNode ignores null, so a null sprite would go back to the caller unstyled; callers have to
    // check the result.
    setNode(sprite, page, element);
    return sprite;
}

void ThemeManager::updateReloadPosition(const std::vector<engine::Node*>& nodes, const std::string& page) const
{
    // The file is read anew on every call. The pointers used below are looked up in this value, so
    // it has to outlive the loop.
    engine::PlistValue positions = engine::readDictionary(positionFilePath());
    const engine::PlistValue* keys = positions.find(page);
    if (!keys || !keys->isDictionary())
        return;
    for (engine::Node* node : nodes) {
        // Nodes without a key or without an entry keep their position, and null entries in the
        // list are skipped. Two nodes with the same text share one entry and land on the same
        // point.
        std::optional<std::string> key = positionKey(node);
        const engine::PlistValue* position = key ? keys->find(*key) : nullptr;
        if (!position || !position->isDictionary())
            continue;
        node->setPosition(LayoutExpression::readNumber(position->stringForKey("x")),
                          LayoutExpression::readNumber(position->stringForKey("y")));
    }
}
