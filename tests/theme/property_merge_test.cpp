/*
 * Checks mergeDictionary, which merges a source property list into a target in place, by building
 * small nested dictionaries and comparing the whole target afterwards. One test covers the merge
 * rules at several depths, the other the inputs that must leave the target as it was.
 */
#include "theme/PropertyMerge.h"

#include <gtest/gtest.h>

namespace {

using engine::PlistValue;

PlistValue text(const char* value) { return PlistValue::string(value); }

PlistValue dictionary(std::initializer_list<std::pair<const std::string, PlistValue>> entries)
{
    PlistValue result = PlistValue::dictionary();
    result.mutableDictionary() = PlistValue::Dictionary(entries);
    return result;
}

TEST(PropertyMergeTest, LaterValuesWinKeyByKeyAtEveryLevel)
{
    // "board" is a dictionary on both sides, so it keeps "position" while "scale" goes from 1 to
    // 2. "swap" turns from dictionary into string and "menu" from string into dictionary; such a
    // mismatch replaces the old value whole. "kept" has no counterpart and survives.
    PlistValue target = dictionary({
        {"game", dictionary({{"board", dictionary({{"position", text("10, 20")}, {"scale", text("1")}})},
                             {"swap", dictionary({{"position", text("5, 5")}})},
                             {"kept", text("base")}})},
        {"menu", text("a string page")},
    });
    PlistValue source = dictionary({
        {"game", dictionary({{"board", dictionary({{"scale", text("2")}})},
                             {"swap", text("now a string")}})},
        {"menu", dictionary({{"item", dictionary({})}})},
        {"added", text("new")},
    });
    mergeDictionary(&target, &source);

    PlistValue expected = dictionary({
        {"game", dictionary({{"board", dictionary({{"position", text("10, 20")}, {"scale", text("2")}})},
                             {"swap", text("now a string")},
                             {"kept", text("base")}})},
        {"menu", dictionary({{"item", dictionary({})}})},
        {"added", text("new")},
    });
    EXPECT_EQ(target, expected);
}

TEST(PropertyMergeTest, NothingHappensWithoutTwoDictionaries)
{
    PlistValue target = dictionary({{"page", text("x")}});
    const PlistValue original = target;
    // This string stands in first as a source, then as a target; neither role may change anything.
    PlistValue notADictionary = text("page");
    mergeDictionary(&target, nullptr);
    mergeDictionary(&target, &notADictionary);
    EXPECT_EQ(target, original);

    PlistValue source = dictionary({{"page", text("y")}});
    mergeDictionary(nullptr, &source);
    mergeDictionary(&notADictionary, &source);
    EXPECT_EQ(notADictionary, text("page"));
}

}  // namespace
