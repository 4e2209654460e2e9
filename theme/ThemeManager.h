#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/platform/PropertyList.h"
#include "theme/LayoutExpression.h"
#include "theme/ThemedNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine

// The look of the current theme: the theme's property files merged into one store of pages,
// their elements and the elements' attributes, each value a text of the layout expression language
// (LayoutExpression), and the styling of nodes from it. One manager serves the whole run
// (AppGlobals holds it); a theme change points the file lookup at the theme's directory and
// reloads the store. Main thread only.
//
// Property files, later ones winning key by key ("properties/<language>/..."; <N> is the theme id):
//   en/properties.plist, en/properties-<N>.plist, then on tall screens en/properties-wide.plist and
//   en/properties-wide-<N>.plist, in landscape windows en/properties-landscape.plist and
//   en/properties-landscape-<N>.plist; then the same files of the selected language when it is not
//   English. Every file is looked up through the theme directory "640x960/<NN>" (frames wider
//   than 320 pixels) or "320x480/<NN>" first, then the resource root. A missing file other than
//   the English base is skipped. The page "constant" is taken out of the store and serves the
//   constant names of expressions.
//
// Every look-up returns its default when the page, the element or the attribute is missing; an
// attribute whose value is not text reads as empty text. Nothing outlives a look-up: each one
// walks the store and evaluates the text again.
class ThemeManager : public engine::Ref {
public:
    // A manager for the theme, set up with initWithTheme; null when that fails.
    static ThemeManager* create(int theme);
    // "Marker Felt" at 16 as the default font, the director's window size as the screen, then
    // updateTheme. Always true.
    bool initWithTheme(int theme);

    // Makes the theme's directory the only entry of the file lookup's search list, has the
    // theme's sounds preloaded, reloads the properties and gives the keyboard's focus ring the
    // theme's focus colour. Nodes on screen keep their look until they are styled again.
    void updateTheme(int theme);
    // Rebuilds the store from the property files.
    void reloadProperties(int theme);
    // Takes the director's window size again as the screen of expressions (after the window
    // changed shape).
    void takeScreen();
    // The files beside the base ones: "-wide" for tall screens, "-landscape" for windows wider
    // than tall.
    enum class Variant { Base, Wide, Landscape };
    // The resolved path of "properties/<language>/properties[-wide|-landscape][-<number>].plist";
    // a negative number leaves the number out.
    std::string getPropertiesPath(const std::string& language, Variant variant, int number) const;

    // The colour of the keyboard's focus and of the selected block: (keys, focus) "color", or a
    // light blue where the theme has none.
    engine::Color3B getFocusColor() const;

    // Page-level values, evaluated without a context node.
    float getPageNumber(const std::string& page, const std::string& key, float defaultValue) const;
    engine::Point getPagePoint(const std::string& page, const std::string& key,
                               const engine::Point& defaultValue) const;
    engine::Size getPageSize(const std::string& page, const std::string& key, const engine::Size& defaultValue) const;

    // Attributes of an element. The node (which may be null) is the context of the size names in
    // expressions and gives the default: its own value, or without a node
    //   position (0, 0), anchor (0.5, 0.5), scale 1, rotation 0, opacity 255, visible true,
    //   colour white, font scale 1, font offset (0, 0).
    // Visibility and colour are evaluated without the node's sizes. The opacity is the number
    // truncated toward zero, low 8 bits (LayoutExpression::toByte). Font scale and offset default
    // to a ThemedCaption's own, and to 1 and (0, 0) for any other node.
    engine::Point getPosition(const engine::Node* node, const std::string& page, const std::string& element) const;
    engine::Point getAnchorPoint(const engine::Node* node, const std::string& page, const std::string& element) const;
    float getScale(const engine::Node* node, const std::string& page, const std::string& element) const;
    float getRotation(const engine::Node* node, const std::string& page, const std::string& element) const;
    uint8_t getOpacity(const engine::Node* node, const std::string& page, const std::string& element) const;
    bool getVisible(const engine::Node* node, const std::string& page, const std::string& element) const;
    engine::Color3B getColor(const engine::Node* node, const std::string& page, const std::string& element) const;
    float getFontScale(const engine::Node* button, const std::string& page, const std::string& element) const;
    engine::Point getFontOffset(const engine::Node* button, const std::string& page, const std::string& element) const;
    // (0, 0) when absent, whatever the node.
    engine::Size getSize(const engine::Node* node, const std::string& page, const std::string& element) const;
    // The element's "label" dictionary's "position": its first two comma-separated parts as
    // numbers against the node, missing parts 0; the whole text is not a constant name. (0, 0)
    // when absent.
    engine::Point getLabelPosition(const engine::Node* node, const std::string& page, const std::string& element) const;

    // Attributes read without a context node. Defaults: colour with alpha (255, 255, 255, 255),
    // font name defaultFontName (returned as stored, blanks and all), font size defaultFontSize,
    // shadow false, shadow offset (0, 0), shadow opacity 0, shadow blur 0, stroke false, stroke
    // colour white, stroke size 2, animation colour white.
    engine::Color4B getColor4B(const std::string& page, const std::string& element) const;
    std::string getFontName(const std::string& page, const std::string& element) const;
    float getFontSize(const std::string& page, const std::string& element) const;
    bool getShadow(const std::string& page, const std::string& element) const;
    engine::Size getShadowOffset(const std::string& page, const std::string& element) const;
    float getShadowOpacity(const std::string& page, const std::string& element) const;
    float getShadowBlur(const std::string& page, const std::string& element) const;
    bool getStroke(const std::string& page, const std::string& element) const;
    engine::Color3B getStrokeColor(const std::string& page, const std::string& element) const;
    float getStrokeSize(const std::string& page, const std::string& element) const;
    engine::Color3B getAnimationColor(const std::string& page, const std::string& element) const;
    // "stoke", "shadow" and "blur-stoke" exactly as written; anything else is kTagMenuTypeNormal.
    kTagMenuType getMenuType(const std::string& page, const std::string& element) const;

    // The evaluator against this manager's screen and constants, with `node` (may be null) as the
    // context node. Colours and booleans take no node.
    float calculateNumberString(const engine::Node* node, const std::string& text) const;
    engine::Point decodePointString(const engine::Node* node, const std::string& text) const;
    engine::Size decodeSizeString(const engine::Node* node, const std::string& text) const;
    engine::Color3B decodeColorString(const std::string& text) const;
    engine::Color4B decodeColor4BString(const std::string& text) const;
    bool decodeBooleanString(const std::string& text) const;
    // The visible view of a scroll view, the content size of any other node; (0, 0) for none.
    static engine::Size getNodeSize(const engine::Node* node);

    // Applies every attribute the theme states for the element, keeping the node's own value for
    // those it leaves out, in this order: the view size of a ThemedViewSize ("size", (0, 0) when
    // absent); position, scale, anchor, visibility, rotation; colour and opacity of a node that
    // carries colour; font offset then font scale of a ThemedCaption (each call moves its captions
    // again by the offset); the text colour of a ThemedTextAnimation ("color", white when
    // absent); setShadow and, for a ThemedStroke, setStroke of a label; the animation colour of a
    // ThemedTextAnimation ("animation-color", white when absent). Each expression is measured
    // against the node as it stands when its step runs, so a node is added to its parent first.
    // Nothing happens for a null node.
    void setNode(engine::Node* node, const std::string& page, const std::string& element) const;
    // When "shadow" is true: the label's drop shadow with "shadow-offset", "shadow-opacity" and
    // "shadow-blur", drawn at once. An existing shadow is never turned off.
    void setShadow(engine::LabelTTF* label, const std::string& page, const std::string& element) const;
    // When the label is a ThemedStroke and "stroke" is true: its outline in "stroke-color",
    // "stroke-size" points wide, normal blending.
    void setStroke(engine::LabelTTF* label, const std::string& page, const std::string& element) const;
    // A sprite of the loaded sprite frame, styled with setNode and not yet added to a parent; null
    // when no sheet holds the frame.
    engine::Sprite* createSpriteFrameName(const std::string& page, const std::string& element,
                                          const std::string& frameName) const;
    // Moves the listed text labels (keyed by their text) and ThemedCaption buttons (keyed by their
    // caption key) to the "x", "y" that the page of the position file
    // "<sprite-sheet folder>/position<NN>.plist" (NN = configured theme + 1) gives their key. The
    // file is read on every call; other nodes, and nodes whose key is missing, stay where they are.
    void updateReloadPosition(const std::vector<engine::Node*>& nodes, const std::string& page) const;

private:
    ThemeManager() = default;

    const engine::PlistValue* findPage(const std::string& page) const;
    // The text of the page's key, or none when the page or the key is missing.
    std::optional<std::string> pageText(const std::string& page, const std::string& key) const;
    // The text of the element's attribute, or none when the page, the element or the attribute is
    // missing.
    std::optional<std::string> attributeText(const std::string& page, const std::string& element,
                                             const std::string& attribute) const;
    // An evaluator for one look-up, with `node` (may be null) as its context node.
    LayoutExpression evaluator(const engine::Node* node) const;

    // Taken once, at creation; the expressions' "hws" and "hhs" are half of each.
    float screenWidth_ = 0;
    float screenHeight_ = 0;
    std::string defaultFontName_;
    float defaultFontSize_ = 0;
    std::optional<engine::PlistValue> properties_;
    std::optional<engine::PlistValue> constants_;
};
