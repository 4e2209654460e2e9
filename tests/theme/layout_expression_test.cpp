/*
 * Checks how LayoutExpression turns layout text into numbers, points, sizes, colours and booleans.
 * A LayoutContext carries the screen, node and parent sizes and points at a page of constants; the
 * tests vary one of these, or the text, and compare the result. Arithmetic comes first, then the
 * decoders that take comma-separated parts, the static helpers, and last the constants that nest
 * or refer to themselves. The fixture catches the engine's log, because a constant nested too deep
 * shows only as a zero and a logged line.
 */
#include "engine/base/Log.h"
#include "theme/LayoutExpression.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::PlistValue;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Values are stored as text even when they are numbers, so "10" is evaluated like any other
// expression. A name given twice keeps its last text.
PlistValue constantPage(const std::vector<std::pair<std::string, std::string>>& entries)
{
    PlistValue page = PlistValue::dictionary();
    for (const auto& [name, text] : entries)
        page.mutableDictionary()[name] = PlistValue::string(text);
    return page;
}

// A 320 x 480 screen, a context node of 100 x 40 whose parent is 300 x 200, and the constants
// margin = 10, inner = ws-margin*2 and centre = hws, hhs; a constant named ws never counts.
class LayoutExpressionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink writes into this fixture's `logged`, so TearDown has to put the previous one
        // back before the fixture is destroyed.
        previousSink_ = engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { engine::setLogSink(previousSink_); }

    // The result points at the fixture's `constants` instead of copying them, so it must not
    // outlive the test. A test that needs other constants redirects the pointer in its own
    // context.
    LayoutContext context(bool withNode = true) const
    {
        LayoutContext result;
        result.screen = {320, 480};
        if (withNode) {
            result.node = engine::Size(100, 40);
            result.parent = engine::Size(300, 200);
        }
        result.constants = &constants;
        return result;
    }

    // "inner" comes to 320 - 10*2 = 300. "centre" and "pink" hold commas, so they stand for a
    // whole point, size or colour and not for one number.
    PlistValue constants = constantPage({{"margin", "10"}, {"inner", "ws-margin*2"}, {"centre", "hws, hhs"},
                                         {"ws", "1000"}, {"pink", "255, 0, 128"}, {"off", "false"}});
    std::vector<std::string> logged;

private:
    engine::LogSink previousSink_;
};

struct NumberCase {
    const char* text;
    float value;
};

// A minus splits the text before a "*" does, and an empty operand counts as 0. So "2*-3" is (2*0)
// - 3 = -3, and "1e-3" is 1 - 3 = -2, while "1e2" has no operator and reads as 100. Equal
// operators run from left to right: 8/2/2 is 2.
TEST_F(LayoutExpressionTest, NumbersFollowTheOperatorAndBracketRules)
{
    // A bracket's value goes back into the text before the rest is evaluated: "10-(2-5)" becomes
    // "10--3.000000", which is 10 - 0 - 3 = 7. An unclosed "(" stays in the text and its operand
    // reads as 0, so "2*(3" is 0. A number is read up to the first character that does not fit,
    // hence 12 for "12px" and 0 for "px12".
    const NumberCase cases[] = {
        {"ws-20", 300},
        {"hws + 10", 170},
        {"(ws-20)/2", 150},
        {"hs*0.5-hc", 200},
        {"hwp-hwc", 100},
        {"-hc", -40},
        {"5+", 5},
        {"5*", 0},
        {"", 0},
        {"2*-3", -3},
        {"10-(2-5)", 7},
        {"1e2", 100},
        {"1e-3", -2},
        {"(1/3)*3", 0.999999f},
        {"((1+2)*(3+4))", 21},
        {"inner", 300},
        {"inner/2", 150},
        {"ws", 320},
        {"12px", 12},
        {"px12", 0},
        {"2*(3", 0},
        {" \t\n\v\f\rhhs\r\n", 240},
        {"hhc+hhp", 120},
        {"8/2/2", 2},
        {"10-2-3", 5},
        // A ")" without "(" closes a bracket opened at the start of the text.
        {"2+3)*4", 20},
        {")", 0},
        {"1)+(2", 1},
        {"1))", 1},
    };
    for (const NumberCase& c : cases) {
        LayoutExpression expression(context());
        EXPECT_FLOAT_EQ(expression.calculateNumberString(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST_F(LayoutExpressionTest, NamesOfAMissingNodeOrParentAreZero)
{
    // Only the parent is missing here, so wc still gives 100 and hp adds 0. Without a node all
    // eight node and parent names are 0, while the screen names still give 160 + 240.
    LayoutContext withoutParent = context();
    withoutParent.parent.reset();
    EXPECT_FLOAT_EQ(LayoutExpression(withoutParent).calculateNumberString("wc+hp"), 100);
    EXPECT_FLOAT_EQ(LayoutExpression(context(false)).calculateNumberString("wc+hc+hwc+hhc+wp+hp+hwp+hhp"), 0);
    EXPECT_FLOAT_EQ(LayoutExpression(context(false)).calculateNumberString("hws+hhs"), 400);
}

TEST_F(LayoutExpressionTest, BracketsPassThroughSixDecimals)
{
    // The returned text has each closed bracket replaced by its value with six decimals. That is
    // where precision goes: 1/3 becomes 0.333333, and three times that is 0.999999.
    LayoutExpression expression(context());
    EXPECT_EQ(expression.bracketNumberString("(1/3)*3"), "0.333333*3");
    EXPECT_EQ(expression.bracketNumberString("10-(2-5)"), "10--3.000000");
    EXPECT_EQ(expression.bracketNumberString("((ws))+(1"), "320.000000+(1");
    EXPECT_EQ(expression.bracketNumberString("2+3)*4"), "5.000000*4");
}

TEST_F(LayoutExpressionTest, OperatorReportsWhenItDoesNotOccur)
{
    // The return value is true when the operator is absent, which leaves `result` untouched, and
    // false when the value has been worked out. The -7 is a marker that neither text could
    // produce.
    LayoutExpression expression(context());
    float result = -7;
    EXPECT_TRUE(expression.operatorNumberString("4*5", result, '+'));
    EXPECT_FLOAT_EQ(result, -7);
    EXPECT_FALSE(expression.operatorNumberString("4*5", result, '*'));
    EXPECT_FLOAT_EQ(result, 20);
}

TEST_F(LayoutExpressionTest, DivisionByZeroFollowsTheFloatingPointRules)
{
    LayoutExpression expression(context());
    EXPECT_EQ(expression.calculateNumberString("1/0"), std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(expression.calculateNumberString("0/0")));
    // An infinite bracket comes back as the text "inf", which reads as infinity again.
    EXPECT_EQ(expression.calculateNumberString("(1/0)+1"), std::numeric_limits<float>::infinity());
    // The largest float is about 3.4e38, so this literal overflows to infinity.
    EXPECT_EQ(expression.calculateNumberString("1e39"), std::numeric_limits<float>::infinity());
}

TEST_F(LayoutExpressionTest, PointsAndSizesTakeTwoParts)
{
    // A missing second part is 0 and a third is ignored. "  centre " is trimmed, replaced by "hws,
    // hhs" and only then split, which gives 160 and 240.
    LayoutExpression expression(context());
    EXPECT_EQ(expression.decodePointString("inner, hs"), engine::Point(300, 480));
    EXPECT_EQ(expression.decodePointString("10"), engine::Point(10, 0));
    EXPECT_EQ(expression.decodePointString("10,20,30"), engine::Point(10, 20));
    EXPECT_EQ(expression.decodePointString("  centre "), engine::Point(160, 240));
    EXPECT_EQ(expression.decodePointString(""), engine::Point(0, 0));
    EXPECT_EQ(expression.decodeSizeString("wc*2, (hc+hp)/2"), engine::Size(200, 120));
    EXPECT_EQ(expression.decodeSizeString("centre"), engine::Size(160, 240));
}

TEST_F(LayoutExpressionTest, ColoursAreBytesWithMissingComponentsFull)
{
    // Components go through the byte rule: 300 keeps 300 - 256 = 44 and -5 becomes 0. An empty
    // text still has one part, which reads as 0, so only the other two are missing and become 255.
    // In the last case ws is 320 - 256 = 64.
    struct ColorCase {
        const char* text;
        engine::Color3B color;
    } cases[] = {
        {"255, 128", {255, 128, 255}},
        {"300,0,-5", {44, 0, 0}},
        {"", {0, 255, 255}},
        {"256, 255.9, 1e10", {0, 255, 255}},
        {"pink", {255, 0, 128}},
        {"margin*2, margin, 1, 99", {20, 10, 1}},
        // Colour components are evaluated without the node's sizes.
        {"wc, hp, ws", {0, 0, 64}},
    };
    for (const ColorCase& c : cases) {
        LayoutExpression expression(context());
        EXPECT_EQ(expression.decodeColorString(c.text), c.color) << '"' << c.text << '"';
    }
    // One expression serves all the checks below on purpose, so that state left over from a colour
    // would show in the size at the end.
    LayoutExpression expression(context());
    EXPECT_EQ(expression.decodeColor4BString("0,0,0,128"), engine::Color4B(0, 0, 0, 128));
    EXPECT_EQ(expression.decodeColor4BString("1,2"), engine::Color4B(1, 2, 255, 255));
    EXPECT_EQ(expression.decodeColor4BString("pink"), engine::Color4B(255, 0, 128, 255));
    // A size after a colour still measures the node: the colour hid the node only for itself.
    EXPECT_EQ(expression.decodeSizeString("wc, hc"), engine::Size(100, 40));
}

TEST_F(LayoutExpressionTest, BooleansAreFalseOnlyForEmptyZeroAndFalse)
{
    // The trimmed text is compared as text, not evaluated: "0.0" is true although its number is 0,
    // and "False" is true because case counts. "off" is false through its constant.
    struct BooleanCase {
        const char* text;
        bool value;
    } cases[] = {
        {" false ", false}, {"", false}, {"0", false}, {"\tfalse\n", false}, {"off", false},
        {"False", true},    {"no", true}, {"1", true},   {"0.0", true},        {"true", true},
    };
    for (const BooleanCase& c : cases)
        EXPECT_EQ(LayoutExpression(context()).decodeBooleanString(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(LayoutExpressionTest, SplitKeepsEmptyPartsAndTrimRemovesWhitespaceOnly)
{
    // The old content is dropped, and n separators always give n + 1 parts: four commas make five
    // parts, and an empty text makes one empty part.
    std::vector<std::string> parts = {"stale"};
    LayoutExpression::split(parts, ",a,,b,", ',');
    EXPECT_THAT(parts, ElementsAre("", "a", "", "b", ""));
    LayoutExpression::split(parts, "", ',');
    EXPECT_THAT(parts, ElementsAre(""));
    LayoutExpression::split(parts, "abc", ',');
    EXPECT_THAT(parts, ElementsAre("abc"));

    std::string text = " \t\v\f\r\n a b \n";
    LayoutExpression::trimLeftRight(text);
    EXPECT_EQ(text, "a b");
    text = " \t ";
    LayoutExpression::trimLeftRight(text);
    EXPECT_EQ(text, "");
}

TEST_F(LayoutExpressionTest, ToByteTruncatesThenKeepsTheLowEightBits)
{
    // Negative values and NaN give 0 instead of wrapping. 4294967040 is 2^32 - 256, whose low
    // eight bits are 0; values too large for 32 bits, such as 1e30 or infinity, give 255.
    const std::pair<float, uint8_t> cases[] = {
        {128.7f, 128}, {300, 44}, {256, 0}, {255.9f, 255}, {511, 255}, {-3, 0}, {-0.5f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 255},
        {-std::numeric_limits<float>::infinity(), 0}, {4294967040.0f, 0}, {1e30f, 255},
    };
    for (const auto& [value, byte] : cases)
        EXPECT_EQ(LayoutExpression::toByte(value), byte) << value;
}

TEST_F(LayoutExpressionTest, ConstantsNestedDeeperThanTheLimitCountAsZero)
{
    // c1 refers to c2 and so on; the last of the chain is 7.
    auto chain = [](int length) {
        // A chain of length 3 is c1 = "c2", c2 = "c3", c3 = "7", so the length is also the number
        // of constants looked up.
        PlistValue page = PlistValue::dictionary();
        for (int i = 1; i < length; ++i)
            page.mutableDictionary()["c" + std::to_string(i)] = PlistValue::string("c" + std::to_string(i + 1));
        page.mutableDictionary()["c" + std::to_string(length)] = PlistValue::string("7");
        return page;
    };
    // The two pages differ by one level, so they pin the limit exactly. Both must outlive the
    // expressions, as the context only points at them.
    PlistValue fits = chain(LayoutExpression::kMaxConstantDepth);
    PlistValue tooLong = chain(LayoutExpression::kMaxConstantDepth + 1);
    LayoutContext deep = context();
    deep.constants = &fits;
    EXPECT_FLOAT_EQ(LayoutExpression(deep).calculateNumberString("c1"), 7);
    EXPECT_TRUE(logged.empty());
    deep.constants = &tooLong;
    // Only the constant falls to 0; the rest of the text is still evaluated, which leaves the 1.
    EXPECT_FLOAT_EQ(LayoutExpression(deep).calculateNumberString("c1+1"), 1);
    EXPECT_THAT(logged, ElementsAre(HasSubstr("nests deeper than 32 levels")));
}

TEST_F(LayoutExpressionTest, ConstantsReferringBackEndAndLogOncePerLookUp)
{
    // "ping" and "pong" only double or pass on the innermost 0, so they stay 0. "twice" doubles
    // and adds one at each level: 1, 3, 7 and so on up to 2^32 - 1.
    PlistValue cycles = constantPage({{"self", "self+1"},
                                      {"ping", "pong*2"},
                                      {"pong", "ping"},
                                      {"twice", "twice+twice+1"},
                                      {"spot", "spot"},
                                      {"tint", "tint"},
                                      {"flag", "flag"}});
    LayoutContext looping = context();
    looping.constants = &cycles;

    // Each of the 32 levels adds its 1 to the innermost reference's 0.
    EXPECT_FLOAT_EQ(LayoutExpression(looping).calculateNumberString("self"), 32);
    EXPECT_FLOAT_EQ(LayoutExpression(looping).calculateNumberString("ping"), 0);
    // Two references per level would be 2^32 evaluations without remembering each level's value.
    EXPECT_FLOAT_EQ(LayoutExpression(looping).calculateNumberString("twice"), std::pow(2.0f, 32) - 1);
    // A whole-text constant that names itself is the text "0" of its kind.
    EXPECT_EQ(LayoutExpression(looping).decodePointString("spot"), engine::Point(0, 0));
    EXPECT_EQ(LayoutExpression(looping).decodeColorString("tint"), engine::Color3B(0, 255, 255));
    EXPECT_EQ(LayoutExpression(looping).decodeBooleanString("flag"), false);
    // Six look-ups were made above and each logged one line, even "twice" with its two references
    // per level.
    EXPECT_EQ(logged.size(), 6u);

    logged.clear();
    LayoutExpression oneLookUp(looping);
    // The sum is 32 + 0 + 32. Three references run into the limit, but they belong to one look-up
    // and share one line.
    EXPECT_FLOAT_EQ(oneLookUp.calculateNumberString("self+ping+self"), 64);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(LayoutExpressionTest, AConstantWithoutTextReadsAsEmpty)
{
    // A dictionary in place of a text counts as an empty text, so the sum is 0 + 3. With no page
    // at all, "margin" is an unknown name and also gives 0.
    PlistValue page = PlistValue::dictionary();
    page.mutableDictionary()["nested"] = PlistValue::dictionary();
    LayoutContext withDictionary = context();
    withDictionary.constants = &page;
    EXPECT_FLOAT_EQ(LayoutExpression(withDictionary).calculateNumberString("nested+3"), 3);
    withDictionary.constants = nullptr;
    EXPECT_FLOAT_EQ(LayoutExpression(withDictionary).calculateNumberString("margin+3"), 3);
}

}  // namespace
