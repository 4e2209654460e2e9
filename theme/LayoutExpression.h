#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/platform/PropertyList.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// What the names of a layout expression stand for while a theme value is evaluated.
struct LayoutContext {
    // "ws" and "hs"; "hws" and "hhs" are half of each.
    engine::Size screen;
    // "wc", "hc", "hwc", "hhc": the size of the node being styled; none without a context node.
    std::optional<engine::Size> node;
    // "wp", "hp", "hwp", "hhp": the size of that node's parent; none without node or parent.
    std::optional<engine::Size> parent;
    // The theme's constant page; null when the theme has none.
    const engine::PlistValue* constants = nullptr;
};

// The evaluator of theme values. A value is text:
//   number   an expression of atoms joined by + - * / and grouped by ( ). "+" binds loosest,
//            then "-", "*", and "/" tightest; a chain of one operator runs left to right; an empty
//            operand counts 0 ("-hc" is 0 - hc, "2*-3" is (2*0) - 3). A bracket is evaluated first
//            and put back into the text as "%f" prints it (six decimals). An atom is a name of
//            the context, else a constant (evaluated as if bracketed, against the same context),
//            else the number strtod reads from its start (0 when there is none).
//   point, size      two numbers split at the first commas; missing parts are 0.
//   colour (alpha)   up to three (four) numbers, each made a byte (see toByte); missing ones 255.
//   boolean          false for "", "0" and "false", true for any other text.
// A point, size, colour or boolean whose whole trimmed text names a constant is that constant's
// value of the same kind. Colour components are evaluated without the context's node sizes.
//
// Open cases are settled so that nothing can fail, loop or overflow: a ")" with no "(" before it
// closes a bracket opened at the start of the text; a constant nested deeper than
// kMaxConstantDepth (a constant that refers back to itself, directly or through others) counts
// as the text "0" of its kind, and the first time that happens the evaluator logs it.
//
// One evaluator serves one look-up: it remembers what its constants came to, so that a constant
// used many times, or referring to itself, is worked out once per nesting depth.
class LayoutExpression {
public:
    static constexpr int kMaxConstantDepth = 32;

    explicit LayoutExpression(const LayoutContext& context) : context_(context) {}

    // A number: brackets first, then operators.
    float calculateNumberString(std::string text);
    // The text with every bracket replaced by its value.
    std::string bracketNumberString(std::string text);
    // A number of bracket-free text.
    float allOperatorNumberString(const std::string& text);
    // True when `op` does not occur in the text (result untouched); otherwise false, with the
    // result set to the parts combined left to right.
    bool operatorNumberString(const std::string& text, float& result, char op);
    // The number of one atom.
    float decodeNumberString(std::string text);

    engine::Point decodePointString(std::string text);
    engine::Size decodeSizeString(std::string text);
    engine::Color3B decodeColorString(std::string text);
    engine::Color4B decodeColor4BString(std::string text);
    bool decodeBooleanString(std::string text);

    // Empties `parts`, then fills it with the pieces between separators: n separators give
    // n + 1 parts, empty ones included.
    static void split(std::vector<std::string>& parts, const std::string& text, char separator);
    // Removes spaces, tabs, line feeds, vertical tabs, form feeds and carriage returns from both
    // ends, in place.
    static void trimLeftRight(std::string& text);
    // The number strtod reads from the start of the text, narrowed to single precision; 0 when
    // the text does not start with a number.
    static float readNumber(const std::string& text);
    // Truncated toward zero to an unsigned 32-bit integer (negative and not-a-number give 0,
    // values past its range its largest value), then its low 8 bits: 300 gives 44, -3 gives 0.
    static uint8_t toByte(float value);

private:
    // The constant's text when the name is a key of the constant page ("" for a value that is
    // not text); none otherwise.
    std::optional<std::string> constantText(const std::string& name) const;
    // Runs `evaluate` on the constant's text one nesting level deeper, or gives `tooDeep` (after
    // logging it once) past the deepest level.
    template <class Value, class Evaluate>
    Value expandConstant(const std::string& name, const std::string& text, Value tooDeep, Evaluate evaluate);
    // A colour component: a number evaluated without the context's node sizes.
    uint8_t colorComponent(const std::string& text);

    LayoutContext context_;
    int depth_ = 0;
    bool depthLogged_ = false;
    // Number values of constants by name, nesting depth and whether node sizes were in context.
    std::map<std::tuple<std::string, int, bool>, float> constantValues_;
};
