/*
 * Exercises the property list reader and writer by the values, text and log lines they produce.
 * The fixture diverts engine log lines into a vector, so a test can check both a result and what
 * was reported about it. Two helpers build the same nesting once as a value and once as XML, so
 * that the depth limit can be checked from both sides. Tests that count log lines case by case
 * must empty the vector before each case.
 */
#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"
#include "support/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::PlistValue;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class PropertyListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture by pointer, so it must be taken out before the fixture is
        // destroyed. TearDown does that by putting back the sink returned here.
        previousSink_ = engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { engine::setLogSink(previousSink_); }

    // The second argument is just the name used in log messages; it is where the "bad.plist" in
    // the expected lines comes from.
    static std::optional<PlistValue> parse(std::string_view xml) { return engine::parsePropertyList(xml, "bad.plist"); }

    TempDirectory dir;
    std::vector<std::string> logged;

private:
    engine::LogSink previousSink_;
};

// depth arrays, one inside the other, with a string in the innermost.
PlistValue nestedArrays(int depth)
{
    // Built from the inside out: each pass wraps the value so far in a new array, so depth 0 gives
    // the bare string and depth 2 gives [["core"]].
    PlistValue value = PlistValue::string("core");
    for (int i = 0; i < depth; ++i) {
        PlistValue outer = PlistValue::array();
        outer.mutableArray().push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}

std::string nestedArraysXml(int depth)
{
    std::string xml = "<plist>";
    for (int i = 0; i < depth; ++i)
        xml += "<array>";
    xml += "<string>core</string>";
    for (int i = 0; i < depth; ++i)
        xml += "</array>";
    return xml + "</plist>";
}

TEST_F(PropertyListTest, ReadsNestedDictionariesAndArrays)
{
    std::optional<PlistValue> root = parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://example.com/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <!-- pages -->
    <key>game</key>
    <dict>
        <key>board</key>
        <dict>
            <key>position</key><string>hws, hhs + 20</string>
            <key>label</key><dict><key>position</key><string>10,4</string></dict>
        </dict>
    </dict>
    <key>packs</key>
    <array>
        <array><dict><key>name</key><string>Easy</string><key>start</key><integer>0</integer></dict></array>
        <array/>
    </array>
</dict>
</plist>
)");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->isDictionary());
    const PlistValue* board = root->find("game")->find("board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->stringForKey("position"), "hws, hhs + 20");
    EXPECT_EQ(board->find("label")->stringForKey("position"), "10,4");
    // The key exists but holds a dictionary, so the fallback is returned just as for the absent
    // key below.
    EXPECT_EQ(board->stringForKey("label", "fallback"), "fallback");
    EXPECT_EQ(board->stringForKey("scale", "1"), "1");

    const PlistValue* packs = root->find("packs");
    ASSERT_TRUE(packs && packs->isArray());
    ASSERT_EQ(packs->asArray().size(), 2u);
    const PlistValue& first = packs->asArray()[0].asArray().at(0);
    EXPECT_EQ(first.stringForKey("name"), "Easy");
    EXPECT_EQ(first.stringForKey("start"), "0");
    EXPECT_TRUE(packs->asArray()[1].isArray());
    EXPECT_THAT(packs->asArray()[1].asArray(), IsEmpty());
    EXPECT_EQ(packs->find("name"), nullptr);
    EXPECT_THAT(logged, IsEmpty());
}

// The scalars become strings holding the text between their tags; true and false use their element
// name instead. Blanks in a string are kept, character references resolved, text on both sides of
// a comment joined, and CR LF arrives as one LF, as XML demands.
TEST_F(PropertyListTest, ScalarsReadAsTheirExactText)
{
    struct Case {
        const char* element;
        const char* text;
    };
    const Case cases[] = {
        {"<integer>12</integer>", "12"},
        {"<integer>-007</integer>", "-007"},
        {"<real>1.50</real>", "1.50"},
        {"<real>1e3</real>", "1e3"},
        {"<true/>", "true"},
        {"<false/>", "false"},
        {"<true> </true>", "true"},
        {"<data>AAEC</data>", "AAEC"},
        {"<date>2012-03-04T05:06:07Z</date>", "2012-03-04T05:06:07Z"},
        {"<string>  two  words </string>", "  two  words "},
        {"<string> </string>", " "},
        {"<string/>", ""},
        {"<string>a &amp; b &lt;c&gt; &#x263A;</string>", "a & b <c> \u263A"},
        {"<string><![CDATA[<raw> & ]]>tail</string>", "<raw> & tail"},
        {"<string>a<!-- note -->b</string>", "ab"},
        {"<string>one\r\ntwo</string>", "one\ntwo"},
    };
    for (const Case& c : cases) {
        std::optional<PlistValue> root = parse(std::string("<plist><array>") + c.element + "</array></plist>");
        ASSERT_TRUE(root) << c.element;
        ASSERT_EQ(root->asArray().size(), 1u) << c.element;
        EXPECT_TRUE(root->asArray()[0].isString()) << c.element;
        EXPECT_EQ(root->asArray()[0].asString(), c.text) << c.element;
    }
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(PropertyListTest, MalformedDocumentsYieldNulloptAndOneLogLine)
{
    // These break either XML itself or the shape of a list: a key without a value, a value without
    // a key, a key in an array, an unknown element, no root value or two, stray text. Text inside
    // true is refused, while the scalar test accepts a blank there.
    const char* documents[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>b</dict></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><key>a</key><key>b</key><string/></dict></plist>",
        "<plist><dict><string>v</string></dict></plist>",
        "<plist><array><key>k</key></array></plist>",
        "<plist><dict><key>a</key><number>1</number></dict></plist>",
        "<plist></plist>",
        "<plist><dict/><dict/></plist>",
        "<plist><array><string>a<b/>c</string></array></plist>",
        "<plist><dict><key>a<i/></key><string/></dict></plist>",
        "<plist><dict>stray<key>a</key><string/></dict></plist>",
        "<plist><array><true>yes</true></array></plist>",
        "<plist>stray<dict/></plist>",
        "<dict/><dict/>",
    };
    for (const char* xml : documents) {
        logged.clear();
        EXPECT_EQ(parse(xml), std::nullopt) << xml;
        // ElementsAre with one matcher also fixes the count, so a second message about the same
        // text would fail.
        EXPECT_THAT(logged, ElementsAre(HasSubstr("bad.plist is malformed"))) << xml;
    }
}

TEST_F(PropertyListTest, DuplicateKeysLastWins)
{
    std::optional<PlistValue> root =
        parse("<plist><dict><key>a</key><string>first</string><key>b</key><string>kept</string>"
              "<key>a</key><dict><key>x</key><string>last</string></dict></dict></plist>");
    ASSERT_TRUE(root);
    // The second a replaces the first entry, and the replacement may be of another kind: a
    // dictionary takes the place of a string.
    EXPECT_EQ(root->asDictionary().size(), 2u);
    EXPECT_EQ(root->find("a")->stringForKey("x"), "last");
    EXPECT_EQ(root->stringForKey("b"), "kept");
}

TEST_F(PropertyListTest, NestingBeyondTheLimitIsRefused)
{
    constexpr int limit = engine::kMaxPropertyListDepth;
    // The limit counts the arrays and not the string inside them, so exactly limit arrays must
    // still pass, both from text and through the writer.
    EXPECT_EQ(parse(nestedArraysXml(limit)), nestedArrays(limit));
    EXPECT_EQ(engine::parsePropertyList(engine::writePropertyList(nestedArrays(limit)), "deep"), nestedArrays(limit));
    EXPECT_THAT(logged, IsEmpty());

    // One past the limit pins the boundary; 100000 checks that great depth ends in the same single
    // message and not in an exhausted stack.
    for (int depth : {limit + 1, 100000}) {
        logged.clear();
        EXPECT_EQ(parse(nestedArraysXml(depth)), std::nullopt) << depth;
        EXPECT_THAT(logged, ElementsAre(HasSubstr("nested deeper than 64"))) << depth;
    }
}

TEST_F(PropertyListTest, EntitiesAreNeverExpanded)
{
    // write returns the file's path, so this holds the path and not the text SECRET. The external
    // entity below points at a file that really exists.
    std::string secret = dir.write("secret.txt", "SECRET");
    std::string xml = "<!DOCTYPE plist [ <!ENTITY ext SYSTEM \"file://" + secret +
                      "\"> <!ENTITY inner \"expanded\"> ]>"
                      "<plist><dict><key>k</key><string>&ext;&inner;</string></dict></plist>";
    std::optional<PlistValue> root = parse(xml);
    ASSERT_TRUE(root);
    // Both references stay as written, and the document is still accepted.
    EXPECT_EQ(root->stringForKey("k"), "&ext;&inner;");
}

TEST_F(PropertyListTest, WrittenListsReadBackEqual)
{
    PlistValue root = PlistValue::dictionary();
    auto& entries = root.mutableDictionary();
    entries["name"] = PlistValue::string("Beginner <1> & \"more\" ]]>");
    entries["blank"] = PlistValue::string("");
    entries["spaces"] = PlistValue::string("  lead and trail  ");
    // A parser turns plain carriage returns into line feeds, so the writer has to put these in
    // escaped form for them to survive the round trip.
    entries["lines"] = PlistValue::string("a\r\nb\rc\n");
    entries["control"] = PlistValue::string("\x01\x1f\t");
    entries["unicode"] = PlistValue::string("\u65e5\u672c \u263A");
    entries[" \tkey "] = PlistValue::string("v");
    entries["empty-dict"] = PlistValue::dictionary();
    entries["empty-array"] = PlistValue::array();
    PlistValue list = PlistValue::array();
    list.mutableArray().push_back(PlistValue::string("1"));
    // root is copied here with its nine entries so far, so the list holds a snapshot and not
    // itself when it is added to root below.
    list.mutableArray().push_back(root);
    entries["list"] = list;

    EXPECT_EQ(parse(engine::writePropertyList(root)), root);

    std::string path = dir.file("subpacks.plist");
    ASSERT_TRUE(engine::writePropertyListFile(list, path));
    // Written over the list from the line before: the new content must replace the old whole, and
    // the entry count below shows that no extra file stays behind.
    ASSERT_TRUE(engine::writePropertyListFile(root, path));
    EXPECT_EQ(engine::readPropertyList(path), root);
    EXPECT_EQ(engine::readDictionary(path), root);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(PropertyListTest, TheWriterRefusesWhatCannotBeReadBack)
{
    PlistValue withNul = PlistValue::dictionary();
    // The explicit length keeps the zero byte; without it the string would end after the a.
    withNul.mutableDictionary()["k"] = PlistValue::string(std::string("a\0b", 3));

    for (const PlistValue& value : {nestedArrays(engine::kMaxPropertyListDepth + 1), withNul}) {
        logged.clear();
        EXPECT_EQ(engine::writePropertyList(value), "");
        EXPECT_FALSE(engine::writePropertyListFile(value, dir.file("refused.plist")));
        EXPECT_FALSE(std::filesystem::exists(dir.file("refused.plist")));
        // One line from each of the two write calls, since both report the refusal.
        EXPECT_EQ(logged.size(), 2u);
    }
    EXPECT_FALSE(engine::writePropertyListFile(PlistValue::array(), dir.file("no/such/dir.plist")));
}

TEST_F(PropertyListTest, UnreadableFilesAreLoggedAndYieldEmptyResults)
{
    std::string missing = dir.file("database/subpacks.plist");
    EXPECT_EQ(engine::readPropertyList(missing), std::nullopt);
    EXPECT_THAT(logged, testing::Contains(HasSubstr("cannot read " + missing)));

    logged.clear();
    std::string broken = dir.write("broken.plist", "<plist><dict>");
    EXPECT_EQ(engine::readPropertyList(broken), std::nullopt);
    EXPECT_EQ(engine::readDictionary(broken), PlistValue::dictionary());
    EXPECT_THAT(logged, ElementsAre(HasSubstr(broken + " is malformed"), HasSubstr(broken + " is malformed")));

    logged.clear();
    std::string list = dir.write("list.plist", "<plist><array><string>a</string></array></plist>");
    // The file parses, but its root is an array, so the result is an empty dictionary, as for a
    // missing file; the log line tells them apart.
    EXPECT_EQ(engine::readDictionary(list), PlistValue::dictionary());
    EXPECT_EQ(engine::readDictionary(missing), PlistValue::dictionary());
    EXPECT_THAT(logged, testing::Contains(HasSubstr(list + " does not hold a dictionary")));
}

TEST_F(PropertyListTest, MutableAccessChangesTheKind)
{
    PlistValue value = PlistValue::string("text");
    // Mutable access to another kind drops the old content and starts empty, so it is no way to
    // merely look. The read accessors below leave the kind alone and return an empty value on a
    // mismatch.
    value.mutableDictionary()["k"] = PlistValue::string("v");
    EXPECT_TRUE(value.isDictionary());
    EXPECT_EQ(value.asString(), "");
    EXPECT_EQ(value.stringForKey("k"), "v");

    value.mutableArray().push_back(PlistValue::string("x"));
    EXPECT_TRUE(value.isArray());
    EXPECT_THAT(value.asDictionary(), IsEmpty());
    EXPECT_EQ(value.find("k"), nullptr);
    EXPECT_EQ(value.asArray().size(), 1u);
}

}  // namespace
