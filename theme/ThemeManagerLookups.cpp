/*
 * Turns the text of theme entries into typed values and supplies a value when the theme has none.
 * The usual lookup fetches optional text with pageText or attributeText, then hands it to the
 * decoder for a number, point, size, colour or flag. Lookups that take a node pass it to the
 * number, point and size decoders, so an expression is evaluated for that node; the others pass
 * nullptr. For position, anchor, scale, rotation, opacity, visibility and colour the fallback is
 * the node's own current value, which lets ThemeManager::setNode write back an unlisted attribute
 * without changing it.
 */
#include "theme/ThemeManager.h"

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

// Looks the text up by page and key alone, with no element and no node. The caller's default is
// used only when the text is missing; a listed value of 0 is returned as 0.
float ThemeManager::getPageNumber(const std::string& page, const std::string& key, float defaultValue) const
{
    std::optional<std::string> text = pageText(page, key);
    return text ? calculateNumberString(nullptr, *text) : defaultValue;
}

engine::Point ThemeManager::getPagePoint(const std::string& page, const std::string& key,
                                         const engine::Point& defaultValue) const
{
    std::optional<std::string> text = pageText(page, key);
    return text ? decodePointString(nullptr, *text) : defaultValue;
}

engine::Size ThemeManager::getPageSize(const std::string& page, const std::string& key,
                                       const engine::Size& defaultValue) const
{
    std::optional<std::string> text = pageText(page, key);
    return text ? decodeSizeString(nullptr, *text) : defaultValue;
}

// A missing attribute gives the node's present position, or a default point when there is no node
// either. A listed one is decoded with the node, which may be null.
engine::Point ThemeManager::getPosition(const engine::Node* node, const std::string& page,
                                        const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "position");
    if (!text)
        return node ? node->getPosition() : engine::Point();
    return decodePointString(node, *text);
}

// Without a node the fallback is the centre, (0.5, 0.5), not the default point that getPosition
// uses.
engine::Point ThemeManager::getAnchorPoint(const engine::Node* node, const std::string& page,
                                           const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "anchor");
    if (!text)
        return node ? node->getAnchorPoint() : engine::Point(0.5f, 0.5f);
    return decodePointString(node, *text);
}

// The neutral value without attribute and node is 1, because a scale of 0 would make the result
// invisible.
float ThemeManager::getScale(const engine::Node* node, const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "scale");
    if (!text)
        return node ? node->getScale() : 1.0f;
    return calculateNumberString(node, *text);
}

float ThemeManager::getRotation(const engine::Node* node, const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "rotation");
    if (!text)
        return node ? node->getRotation() : 0.0f;
    return calculateNumberString(node, *text);
}

// The expression yields a float, so LayoutExpression::toByte brings it into the byte the node
// stores. The node's own opacity is already a byte and skips that step; without a node the
// fallback is 255, fully opaque.
uint8_t ThemeManager::getOpacity(const engine::Node* node, const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "opacity");
    if (!text)
        return node ? node->getOpacity() : 255;
    return LayoutExpression::toByte(calculateNumberString(node, *text));
}

// An element counts as visible unless the theme or the node says otherwise. The text is decoded as
// a flag, not evaluated as an expression, so the node matters only for the fallback.
bool ThemeManager::getVisible(const engine::Node* node, const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "visible");
    if (!text)
        return node ? node->isVisible() : true;
    return decodeBooleanString(*text);
}

// Passing nullptr for the node is a way to ask for the theme's colour alone: a missing attribute
// then gives white instead of the node's present colour. ThemeManager::setNode uses this for text
// animations.
engine::Color3B ThemeManager::getColor(const engine::Node* node, const std::string& page,
                                       const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "color");
    if (!text)
        return node ? node->getColor() : engine::Color3B::white();
    return decodeColorString(*text);
}

// Reads the fixed entry "focus" on the page "keys". Without it the built-in colour is returned and
// a line is logged on every such call, so callers that need the colour often should keep the
// result.
engine::Color3B ThemeManager::getFocusColor() const
{
    constexpr engine::Color3B kWithoutTheme{80, 160, 255};
    std::optional<std::string> text = attributeText("keys", "focus", "color");
    if (!text) {
        engine::log("Theme: no focus colour (keys, focus); the keyboard's focus is light blue");
        return kWithoutTheme;
    }
    return decodeColorString(*text);
}

// Unlike getColor there is no node to fall back on; a missing attribute gives opaque white.
engine::Color4B ThemeManager::getColor4B(const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "color");
    return text ? decodeColor4BString(*text) : engine::Color4B(255, 255, 255, 255);
}

// The node serves only to evaluate the expression. Its own size is never the fallback, so a
// missing attribute gives a default Size even for a node that has one.
engine::Size ThemeManager::getSize(const engine::Node* node, const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "size");
    return text ? decodeSizeString(node, *text) : engine::Size();
}

// The fallback is the manager's default font name; getFontSize falls back on the default size in
// the same way, so an element may list one and inherit the other.
std::string ThemeManager::getFontName(const std::string& page, const std::string& element) const
{
    return attributeText(page, element, "font-name").value_or(defaultFontName_);
}

float ThemeManager::getFontSize(const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "font-size");
    return text ? calculateNumberString(nullptr, *text) : defaultFontSize_;
}

// The fallback is the scale of the button's captions, which the engine node does not offer, so it
// is reached through ThemedCaption. The dynamic_cast gives null both for a null button and for a
// node that has no captions, and both cases end at 1.
float ThemeManager::getFontScale(const engine::Node* button, const std::string& page,
                                 const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "font-scale");
    if (!text) {
        auto* caption = dynamic_cast<const ThemedCaption*>(button);
        return caption ? caption->getFontScale() : 1.0f;
    }
    return calculateNumberString(button, *text);
}

// Falls back like getFontScale. For a button with captions the fallback is not zero but the
// distance from its first caption to its centre, so applying it centres that caption.
engine::Point ThemeManager::getFontOffset(const engine::Node* button, const std::string& page,
                                          const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "font-offset");
    if (!text) {
        auto* caption = dynamic_cast<const ThemedCaption*>(button);
        return caption ? caption->getFontOffset() : engine::Point();
    }
    return decodePointString(button, *text);
}

// A missing attribute means no shadow. The decoder runs only when there is text, because && stops
// at an empty optional.
bool ThemeManager::getShadow(const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "shadow");
    return text && decodeBooleanString(*text);
}

engine::Size ThemeManager::getShadowOffset(const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "shadow-offset");
    return text ? decodeSizeString(nullptr, *text) : engine::Size();
}

// The fallback is 0, so a theme that turns the shadow on without listing an opacity asks for a
// fully transparent one.
float ThemeManager::getShadowOpacity(const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "shadow-opacity");
    return text ? calculateNumberString(nullptr, *text) : 0.0f;
}

float ThemeManager::getShadowBlur(const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "shadow-blur");
    return text ? calculateNumberString(nullptr, *text) : 0.0f;
}

bool ThemeManager::getStroke(const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "stroke");
    return text && decodeBooleanString(*text);
}

engine::Color3B ThemeManager::getStrokeColor(const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "stroke-color");
    return text ? decodeColorString(*text) : engine::Color3B::white();
}

// A theme that turns the stroke on without further attributes gets a white outline of size 2, from
// this fallback and that of getStrokeColor.
float ThemeManager::getStrokeSize(const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "stroke-size");
    return text ? calculateNumberString(nullptr, *text) : 2.0f;
}

engine::Color3B ThemeManager::getAnimationColor(const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "animation-color");
    return text ? decodeColorString(*text) : engine::Color3B::white();
}

// Walks page, element, "label", "position" by hand, because the value lies one dictionary deeper
// than the attributes attributeText is asked for. Each step passes a null on, so a gap at any
// level ends in the default point. The node only helps to evaluate the expressions; its own
// position is not used as a fallback.
engine::Point ThemeManager::getLabelPosition(const engine::Node* node, const std::string& page,
                                             const std::string& element) const
{
    const engine::PlistValue* dictionary = findPage(page);
    const engine::PlistValue* entry = dictionary ? dictionary->find(element) : nullptr;
    const engine::PlistValue* label = entry ? entry->find("label") : nullptr;
    const engine::PlistValue* position = label ? label->find("position") : nullptr;
    if (!position)
        return {};
    std::vector<std::string> parts;
    LayoutExpression::split(parts, position->asString(), ',');
    LayoutExpression expression = evaluator(node);
    float x = expression.calculateNumberString(parts[0]);
    // The second coordinate is optional: "120" has one part and gives (120, 0), while "120,40"
    // gives (120, 40).
    float y = parts.size() > 1 ? expression.calculateNumberString(parts[1]) : 0.0f;
    return {x, y};
}

// Comparing an empty optional with a string is simply false, so a missing attribute falls through
// to the normal type, as does any word not matched here. The comparison is exact, including case.
kTagMenuType ThemeManager::getMenuType(const std::string& page, const std::string& element) const
{
    std::optional<std::string> text = attributeText(page, element, "menu-type");
    if (text == "stoke")
        return kTagMenuTypeStroke;
    if (text == "shadow")
        return kTagMenuTypeShadow;
    if (text == "blur-stoke")
        return kTagMenuTypeBlurStroke;
    return kTagMenuTypeNormal;
}
