#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// XML property lists.
//
// What the reader accepts:
// - A document whose one top-level element is <plist> holding exactly one value, or is itself a
//   value element. Files carry a dictionary or an array at the root. An XML declaration, a
//   DOCTYPE, comments and processing instructions are skipped. Only the five predefined entities
//   and character references are replaced; any other entity reference stays as literal text,
//   declared or not, so nothing outside the document is ever read.
// - <dict>: pairs of <key> and one value element; the last of duplicate keys wins.
// - <array>: value elements in order.
// - <string>, <integer>, <real>, <data>, <date>: a string holding the element's exact text
//   (text and CDATA joined, whitespace kept, nothing parsed or validated: "1.50" stays "1.50";
//   line ends are normalised to "\n" as in any XML text).
// - <true/>, <false/>: the strings "true" and "false".
// - Whitespace between elements, and text after the top-level element, are ignored.
// Anything else is malformed: an unknown element, a key outside a dictionary or without a value,
// a value without a key, an element inside a scalar, stray text in a container, more than
// kMaxPropertyListDepth nested containers.
//
// The writer emits <string> for every scalar, so what it writes reads back equal.

// Deepest nesting of dictionaries and arrays that is read or written.
inline constexpr int kMaxPropertyListDepth = 64;

// A property-list value: a string, a dictionary or an array.
class PlistValue {
public:
    enum class Kind { String, Dictionary, Array };
    using Dictionary = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    // An empty string.
    PlistValue() = default;

    static PlistValue string(std::string text);
    static PlistValue dictionary();
    static PlistValue array();

    Kind kind() const { return kind_; }
    bool isString() const { return kind_ == Kind::String; }
    bool isDictionary() const { return kind_ == Kind::Dictionary; }
    bool isArray() const { return kind_ == Kind::Array; }

    // Each is empty when the value is of another kind.
    const std::string& asString() const { return string_; }
    const Dictionary& asDictionary() const { return dictionary_; }
    const Array& asArray() const { return array_; }

    // Dictionary lookup; nullptr when the key is absent or this is not a dictionary.
    const PlistValue* find(const std::string& key) const;
    // The string under the key, or the fallback when it is absent or not a string.
    std::string stringForKey(const std::string& key, const std::string& fallback = "") const;

    // Make the value a dictionary (or an array) first when it is of another kind, dropping its
    // old content, and give access to the entries.
    Dictionary& mutableDictionary();
    Array& mutableArray();

    bool operator==(const PlistValue& other) const;

private:
    void becomeKind(Kind kind);

    Kind kind_ = Kind::String;
    std::string string_;
    Dictionary dictionary_;
    Array array_;
};

// Reads a property list named for the file lookup (absolute paths are read as they are). A missing
// or malformed file is logged and yields nullopt.
std::optional<PlistValue> readPropertyList(const std::string& name);
// Parses a property list held in memory; nameForLog identifies it in log lines.
std::optional<PlistValue> parsePropertyList(std::string_view xml, const std::string& nameForLog);
// The root dictionary of a property list, or an empty dictionary when the file is missing,
// malformed or holds an array (each case logged).
PlistValue readDictionary(const std::string& name);

// The XML text of a property list; empty (and logged) when the value nests deeper than
// kMaxPropertyListDepth.
std::string writePropertyList(const PlistValue& root);
// Writes the XML text to a full path, replacing the file in one step; false (logged) on failure.
bool writePropertyListFile(const PlistValue& root, const std::string& path);

}  // namespace engine
