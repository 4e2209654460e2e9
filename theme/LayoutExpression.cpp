/*
 * Works out theme values by cutting text apart. A number has its brackets replaced by their
 * printed values, is then split at one operator after another, and each remaining atom is taken as
 * a context name, a constant or a plain number. Points, sizes and colours are split at commas
 * first and send each part down that same path. A constant's text re-enters the evaluator through
 * expandConstant, which counts nesting in depth_; the calls share that count, the context and the
 * remembered constant values.
 */
#include "theme/LayoutExpression.h"

#include "engine/base/Log.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr char kWhitespace[] = " \t\n\v\f\r";
// Tried in this order, so "+" binds loosest and "/" tightest.
constexpr char kOperators[] = {'+', '-', '*', '/'};

// The value as "%f" prints it: six decimals, so a bracket's value is rounded before the rest of
// the expression uses it.
std::string fixedText(float value)
{
    char buffer[64];  // the longest float "%f" prints is 47 characters
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    return buffer;
}

float combine(float left, float right, char op)
{
    switch (op) {
    case '+': return left + right;
    case '-': return left - right;
    case '*': return left * right;
    // Division is the one entry of kOperators without its own case, so an operator added to that
    // list needs a case here or it would divide.
    default: return left / right;
    }
}

}  // namespace

float LayoutExpression::calculateNumberString(std::string text)
{
    return allOperatorNumberString(bracketNumberString(std::move(text)));
}

std::string LayoutExpression::bracketNumberString(std::string text)
{
    // One pass that gives what replacing the first ")" and the last "(" before it, again and
    // again, gives: `result` is the text before the next ")" with every earlier bracket replaced,
    // and `opens` holds where its unclosed "(" are. A ")" with no "(" before it closes a bracket
    // opened at the start.
    std::string result;
    std::vector<size_t> opens;
    // For "((1+2)*3)" the first ")" leaves "(3.000000", and the second turns "(3.000000*3" into
    // "9.000000".
    for (char c : text) {
        if (c == '(') {
            opens.push_back(result.size());
            result += c;
        } else if (c == ')') {
            size_t from = 0, contentStart = 0;
            if (!opens.empty()) {
                from = opens.back();
                contentStart = from + 1;
                opens.pop_back();
            }
            // The content holds no bracket, because inner pairs are already numbers and
            // opens.back() is the last "(" still open.
            float value = allOperatorNumberString(result.substr(contentStart));
            // The positions left in `opens` all lie before `from`, so this cut keeps them valid.
            result.erase(from);
            result += fixedText(value);
        } else {
            result += c;
        }
    }
    return result;
}

float LayoutExpression::allOperatorNumberString(const std::string& text)
{
    // The first operator found splits the text and is therefore applied last: "10-4+3" splits at
    // "+" into "10-4" and "3" and gives 9, while "2*6/3" splits at "*" and gives 2 * 2 = 4.
    for (char op : kOperators) {
        float result = 0;
        if (!operatorNumberString(text, result, op))
            return result;
    }
    return decodeNumberString(text);
}

bool LayoutExpression::operatorNumberString(const std::string& text, float& result, char op)
{
    std::vector<std::string> parts;
    split(parts, text, op);
    if (parts.size() < 2)
        return true;
    // No part contains `op` any more, so the recursion ends; "10-2-3" folds as (10 - 2) - 3 = 5.
    float value = allOperatorNumberString(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i)
        value = combine(value, allOperatorNumberString(parts[i]), op);
    result = value;
    return false;
}

float LayoutExpression::decodeNumberString(std::string text)
{
    trimLeftRight(text);
    const engine::Size screen = context_.screen;
    const engine::Size node = context_.node.value_or(engine::Size());
    const engine::Size parent = context_.parent.value_or(engine::Size());
    // Context names are compared before constants, so a constant called "ws" cannot be reached
    // here.
    if (text == "ws") return screen.width;
    if (text == "hs") return screen.height;
    if (text == "hws") return screen.width / 2;
    if (text == "hhs") return screen.height / 2;
    if (text == "wc") return node.width;
    if (text == "hc") return node.height;
    if (text == "hwc") return node.width / 2;
    if (text == "hhc") return node.height / 2;
    if (text == "wp") return parent.width;
    if (text == "hp") return parent.height;
    if (text == "hwp") return parent.width / 2;
    if (text == "hhp") return parent.height / 2;

    std::optional<std::string> constant = constantText(text);
    if (!constant)
        return readNumber(text);
    // The depth is in the key because a constant can come out differently near the nesting limit,
    // and the flag because colorComponent hides the node sizes. Without this memory, a constant
    // `a` defined as "a+a" would double the work at each level.
    auto key = std::make_tuple(text, depth_, context_.node.has_value() || context_.parent.has_value());
    if (auto known = constantValues_.find(key); known != constantValues_.end())
        return known->second;
    float value = expandConstant(text, *constant, 0.0f,
                                 [this](const std::string& definition) { return calculateNumberString(definition); });
    constantValues_.emplace(std::move(key), value);
    return value;
}

engine::Point LayoutExpression::decodePointString(std::string text)
{
    trimLeftRight(text);
    // The whole text is tried as a constant before the split, so one constant can hold both
    // coordinates, as in "10,20".
    if (std::optional<std::string> constant = constantText(text))
        return expandConstant(text, *constant, engine::Point(),
                              [this](const std::string& definition) { return decodePointString(definition); });
    std::vector<std::string> parts;
    split(parts, text, ',');
    float x = calculateNumberString(parts[0]);
    float y = parts.size() > 1 ? calculateNumberString(parts[1]) : 0.0f;
    return {x, y};
}

engine::Size LayoutExpression::decodeSizeString(std::string text)
{
    trimLeftRight(text);
    if (std::optional<std::string> constant = constantText(text))
        return expandConstant(text, *constant, engine::Size(),
                              [this](const std::string& definition) { return decodeSizeString(definition); });
    std::vector<std::string> parts;
    // Even empty text gives one part, so parts[0] exists.
    split(parts, text, ',');
    float width = calculateNumberString(parts[0]);
    float height = parts.size() > 1 ? calculateNumberString(parts[1]) : 0.0f;
    return {width, height};
}

engine::Color3B LayoutExpression::decodeColorString(std::string text)
{
    trimLeftRight(text);
    // The too-deep colour is what the text "0" decodes to: a first component of 0, with the
    // missing ones left at 255.
    if (std::optional<std::string> constant = constantText(text))
        return expandConstant(text, *constant, engine::Color3B(0, 255, 255),
                              [this](const std::string& definition) { return decodeColorString(definition); });
    std::vector<std::string> parts;
    split(parts, text, ',');
    uint8_t components[3] = {255, 255, 255};
    for (size_t i = 0; i < 3 && i < parts.size(); ++i)
        components[i] = colorComponent(parts[i]);
    return {components[0], components[1], components[2]};
}

engine::Color4B LayoutExpression::decodeColor4BString(std::string text)
{
    trimLeftRight(text);
    if (std::optional<std::string> constant = constantText(text))
        return expandConstant(text, *constant, engine::Color4B(0, 255, 255, 255),
                              [this](const std::string& definition) { return decodeColor4BString(definition); });
    std::vector<std::string> parts;
    split(parts, text, ',');
    uint8_t components[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < 4 && i < parts.size(); ++i)
        components[i] = colorComponent(parts[i]);
    return {components[0], components[1], components[2], components[3]};
}

bool LayoutExpression::decodeBooleanString(std::string text)
{
    trimLeftRight(text);
    if (std::optional<std::string> constant = constantText(text))
        return expandConstant(text, *constant, false,
                              [this](const std::string& definition) { return decodeBooleanString(definition); });
    // The text is compared, not evaluated, so "0.0" and "False" count as true.
    return !(text.empty() || text == "0" || text == "false");
}

void LayoutExpression::split(std::vector<std::string>& parts, const std::string& text, char separator)
{
    parts.clear();
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // `start` is at most the text's length here, so a trailing separator adds an empty last part.
    parts.push_back(text.substr(start));
}

void LayoutExpression::trimLeftRight(std::string& text)
{
    size_t last = text.find_last_not_of(kWhitespace);
    if (last == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(kWhitespace));
}

float LayoutExpression::readNumber(const std::string& text)
{
    // Reading a double lets values beyond float range be caught before the narrowing. Text after
    // the number is ignored ("12px" gives 12), and not-a-number fails both tests and passes
    // through.
    double value = std::strtod(text.c_str(), nullptr);
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

uint8_t LayoutExpression::toByte(float value)
{
    // The negated test also catches not-a-number, which compares false with everything.
    if (!(value > 0))
        return 0;
    // This is 2 to the power of 32, the first value a uint32_t cannot hold; converting it would be
    // undefined.
    if (value >= 4294967296.0f)
        return 0xFF;
    return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFF);
}

std::optional<std::string> LayoutExpression::constantText(const std::string& name) const
{
    if (!context_.constants)
        return std::nullopt;
    const engine::PlistValue* constant = context_.constants->find(name);
    if (!constant)
        return std::nullopt;
    return constant->asString();
}

template <class Value, class Evaluate>
Value LayoutExpression::expandConstant(const std::string& name, const std::string& text, Value tooDeep,
                                       Evaluate evaluate)
{
    // Depths 0 to 31 expand and depth 32 stops, which ends a constant that names itself.
    if (depth_ >= kMaxConstantDepth) {
        if (!depthLogged_) {
            depthLogged_ = true;
            engine::log("Theme constant '%s' nests deeper than %d levels; it counts as 0", name.c_str(),
                        kMaxConstantDepth);
        }
        return tooDeep;
    }
    ++depth_;
    Value value = evaluate(text);
    // Taking the level back lets both constants of "a+b" start from the same depth.
    --depth_;
    return value;
}

uint8_t LayoutExpression::colorComponent(const std::string& text)
{
    // Both sizes are removed for this evaluation only and put back below, so later values can
    // still use them.
    std::optional<engine::Size> node = std::exchange(context_.node, std::nullopt);
    std::optional<engine::Size> parent = std::exchange(context_.parent, std::nullopt);
    uint8_t component = toByte(calculateNumberString(text));
    context_.node = node;
    context_.parent = parent;
    return component;
}
