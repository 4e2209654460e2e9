/*
 * Checks the text conversions that the bridge relies on. Valid text must survive the way between
 * UTF-8 and UTF-16 in both directions, and malformed input must turn into U+FFFD instead of
 * failing. The button titles are joined into one text of limited size, in which a title's position
 * gives its index.
 */
#include "host/jni/AlertButtonText.h"
#include "host/jni/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint16_t> units(const std::u16string& text)
{
    return {text.begin(), text.end()};
}

std::string back(const std::u16string& text)
{
    std::vector<uint16_t> u = units(text);
    return utf16ToUtf8(u.data(), u.size());
}

}  // namespace

TEST(Utf16Test, ValidTextCrossesBothWaysUnchanged)
{
    // The text with an inner zero needs its explicit length, since a plain literal would end at
    // "a". The last case is U+10FFFF, the highest code point.
    const std::pair<std::string, std::u16string> cases[] = {
        {"", u""},
        {"Puzzle Master!", u"Puzzle Master!"},
        {"ヒントを使いますか？", u"ヒントを使いますか？"},
        {"caf\xC3\xA9 \xF0\x9F\xA7\xA9", u"café 🧩"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(utf8ToUtf16(utf8), units(utf16)) << utf8;
        EXPECT_EQ(back(utf16), utf8) << utf8;
    }
}

TEST(Utf16Test, WhatIsNotValidBecomesTheReplacementCharacter)
{
    // Each rejected byte gives one U+FFFD and decoding resumes at the next byte: E3 81 "x" becomes
    // two of them and the "x".
    const std::pair<std::string, std::u16string> fromUtf8[] = {
        {"a\xFF" "b", u"a\uFFFDb"},            // a byte that never starts a sequence
        {"\xC3", u"\uFFFD"},                    // cut short at the end
        {"\xE3\x81" "x", u"\uFFFD\uFFFDx"},     // cut short before a plain character
        {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong '/'
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},  // overlong in three bytes
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
    };
    for (const auto& [utf8, utf16] : fromUtf8)
        EXPECT_EQ(utf8ToUtf16(utf8), units(utf16));

    // These are the two halves of the puzzle piece, each invalid when alone.
    const std::u16string loneHigh(1, u'\xD83E'), loneLow(1, u'\xDDE9');
    EXPECT_EQ(back(loneHigh + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(back(loneLow), "\xEF\xBF\xBD");
    EXPECT_EQ(back(loneLow + loneHigh), "\xEF\xBF\xBD\xEF\xBF\xBD") << "a pair in the wrong order";
}

TEST(AlertButtonTextTest, TitlesAreEachFollowedByANewline)
{
    EXPECT_EQ(joinAlertButtonTitles({}), "");
    EXPECT_EQ(joinAlertButtonTitles({"No"}), "No\n");
    // An empty title keeps its line, so "Later" stays third.
    EXPECT_EQ(joinAlertButtonTitles({"No", "", "Later"}), "No\n\nLater\n");
}

TEST(AlertButtonTextTest, TheTextStaysWithin255BytesAndTakesOnlyWholeTitles)
{
    std::string fits(254, 'x');
    EXPECT_EQ(joinAlertButtonTitles({fits}).size(), 255u);
    EXPECT_EQ(joinAlertButtonTitles({fits + "x"}), "") << "256 bytes with its newline";
    // The first title uses 201 bytes and the second would need 61 more, 262 in all. "c" would
    // still fit, but it would be taken for the second button.
    EXPECT_EQ(joinAlertButtonTitles({std::string(200, 'a'), std::string(60, 'b'), "c"}), std::string(200, 'a') + "\n")
        << "a title that does not fit ends the list, so none after it takes its index";
}
