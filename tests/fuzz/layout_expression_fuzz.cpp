// libFuzzer target for the layout expression evaluator. The input's first line is the value text;
// every further line "name=text" defines a constant (the rest of the line after the first "=").
// Any text evaluates, as every value kind, with and without a context node, without failing,
// looping or overrunning; the same text gives the same value again; one evaluator logs at most
// once; brackets leave no ")" behind and come out as replacing them one at a time does.
#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"
#include "theme/LayoutExpression.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

int linesLogged = 0;

bool same(float a, float b)
{
    return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
}

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// Brackets replaced the plain way, one at a time: the first ")" and the last "(" before it (or the
// start of the text), again and again. The evaluator's single pass must give the same text.
std::string bracketsOneByOne(LayoutExpression& expression, std::string text)
{
    char buffer[64];
    for (size_t close = text.find(')'); close != std::string::npos; close = text.find(')')) {
        size_t open = text.rfind('(', close);
        size_t from = open == std::string::npos ? 0 : open;
        size_t contentStart = open == std::string::npos ? 0 : open + 1;
        float value = expression.allOperatorNumberString(text.substr(contentStart, close - contentStart));
        std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
        text.replace(from, close - from + 1, buffer);
    }
    return text;
}

// Runs `evaluate` on a fresh evaluator and checks that it logged at most one line.
template <class Evaluate>
auto once(const LayoutContext& context, Evaluate evaluate)
{
    linesLogged = 0;
    LayoutExpression expression(context);
    auto value = evaluate(expression);
    check(linesLogged <= 1);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](const std::string&) { ++linesLogged; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t lineEnd = input.find('\n');
    std::string text(input.substr(0, lineEnd));

    engine::PlistValue constants = engine::PlistValue::dictionary();
    while (lineEnd != std::string_view::npos) {
        size_t start = lineEnd + 1;
        lineEnd = input.find('\n', start);
        std::string_view line = input.substr(start, lineEnd == std::string_view::npos ? lineEnd : lineEnd - start);
        size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            constants.mutableDictionary()[std::string(line.substr(0, equals))] =
                engine::PlistValue::string(std::string(line.substr(equals + 1)));
    }

    LayoutContext withNode;
    withNode.screen = {320, 480};
    withNode.node = engine::Size(100, 40);
    withNode.parent = engine::Size(300, 200);
    withNode.constants = &constants;
    LayoutContext withoutNode = withNode;
    withoutNode.node.reset();
    withoutNode.parent.reset();

    for (const LayoutContext& context : {withNode, withoutNode}) {
        float number = once(context, [&](LayoutExpression& e) { return e.calculateNumberString(text); });
        check(same(number, once(context, [&](LayoutExpression& e) { return e.calculateNumberString(text); })));
        std::string brackets = once(context, [&](LayoutExpression& e) { return e.bracketNumberString(text); });
        check(brackets.find(')') == std::string::npos);
        check(brackets == once(context, [&](LayoutExpression& e) { return bracketsOneByOne(e, text); }));
        engine::Point point = once(context, [&](LayoutExpression& e) { return e.decodePointString(text); });
        engine::Point again = once(context, [&](LayoutExpression& e) { return e.decodePointString(text); });
        check(same(point.x, again.x) && same(point.y, again.y));
        once(context, [&](LayoutExpression& e) { return e.decodeSizeString(text); });
        once(context, [&](LayoutExpression& e) { return e.decodeColorString(text); });
        once(context, [&](LayoutExpression& e) { return e.decodeColor4BString(text); });
        once(context, [&](LayoutExpression& e) { return e.decodeBooleanString(text); });
    }

    std::vector<std::string> parts;
    LayoutExpression::split(parts, text, ',');
    std::string joined = parts[0];
    for (size_t i = 1; i < parts.size(); ++i)
        joined += "," + parts[i];
    check(joined == text);

    std::string trimmed = text;
    LayoutExpression::trimLeftRight(trimmed);
    check(text.find(trimmed) != std::string::npos);
    constexpr std::string_view kWhitespace = " \t\n\v\f\r";
    check(trimmed.empty() || (kWhitespace.find(trimmed.front()) == std::string_view::npos &&
                              kWhitespace.find(trimmed.back()) == std::string_view::npos));
    return 0;
}
