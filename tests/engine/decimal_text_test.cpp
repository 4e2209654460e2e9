/*
 * Checks that a text is read as a float only if all of it is the number, with no space, plus sign
 * or unit around it.
 */
#include "engine/base/DecimalText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct Case {
    std::string_view text;
    std::optional<float> expected;
};

TEST(DecimalTextTest, ReadsOnlyTextsThatAreWholeNumbers)
{
    const Case cases[] = {
        {"12", 12.0f},      {"-0.5", -0.5f},   {"1e3", 1000.0f}, {"0", 0.0f},   {"", std::nullopt},
        {" 1", std::nullopt}, {"+1", std::nullopt}, {"1 ", std::nullopt}, {"1.5px", std::nullopt},
        {"x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::parseDecimal(c.text), c.expected) << '"' << c.text << '"';
}

TEST(DecimalTextTest, StopsAtTheEndOfAViewIntoALongerText)
{
    // The view ends at "2.5" with no terminator, so a parser that ran on would meet the comma.
    std::string_view whole = "2.5,7";
    EXPECT_EQ(engine::parseDecimal(whole.substr(0, 3)), 2.5f);
}

}  // namespace
