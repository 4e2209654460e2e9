/*
 * Turns XML property-list text into PlistValue trees and back. Reading goes in two stages: pugixml
 * checks the syntax and builds a node tree, then Reader walks that tree recursively, enforces the
 * property-list structure and fills the values. Writing walks the value tree with Writer, which
 * builds the whole text in memory; the file variant puts that text beside the target and renames
 * it into place. Reader and Writer hand a problem up as false to the entry point, which logs the
 * stored message. Both count container depth the same way, so one nesting limit serves both.
 */
#include "engine/platform/PropertyList.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

PlistValue PlistValue::string(std::string text)
{
    PlistValue value;
    value.string_ = std::move(text);
    return value;
}

PlistValue PlistValue::dictionary()
{
    PlistValue value;
    value.kind_ = Kind::Dictionary;
    return value;
}

PlistValue PlistValue::array()
{
    PlistValue value;
    value.kind_ = Kind::Array;
    return value;
}

// No check of the kind is needed: dictionary_ is empty in a string or an array, so every key is
// absent there. The pointer leads into this value and goes stale when the entry is erased or the
// value changes kind.
const PlistValue* PlistValue::find(const std::string& key) const
{
    auto entry = dictionary_.find(key);
    return entry == dictionary_.end() ? nullptr : &entry->second;
}

// A key that holds an empty string yields that empty string; the fallback covers only an absent
// key, or a dictionary or array under it.
std::string PlistValue::stringForKey(const std::string& key, const std::string& fallback) const
{
    const PlistValue* value = find(key);
    return value && value->isString() ? value->string_ : fallback;
}

// Clearing all three stores on a change keeps the rule that only the one matching kind_ is filled;
// find(), the comparison and Writer rely on it. When the kind already matches nothing is dropped,
// so repeated mutableDictionary() calls keep adding to the same entries.
void PlistValue::becomeKind(Kind kind)
{
    if (kind_ == kind)
        return;
    kind_ = kind;
    string_.clear();
    dictionary_.clear();
    array_.clear();
}

PlistValue::Dictionary& PlistValue::mutableDictionary()
{
    becomeKind(Kind::Dictionary);
    return dictionary_;
}

PlistValue::Array& PlistValue::mutableArray()
{
    becomeKind(Kind::Array);
    return array_;
}

// Scalars compare as text, so "1.50" and "1.5" are different values. Containers compare
// recursively, arrays in order.
bool PlistValue::operator==(const PlistValue& other) const
{
    return kind_ == other.kind_ && string_ == other.string_ && dictionary_ == other.dictionary_ &&
           array_ == other.array_;
}

namespace {

// Whitespace-only text is kept so that strings keep their blanks; containers skip it.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

// pugixml keeps plain text and CDATA as separate node types; both count as text here.
bool isText(const pugi::xml_node& node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Turns a parsed XML tree into values, keeping the first problem it meets.
class Reader {
public:
    std::optional<PlistValue> readDocument(const pugi::xml_document& document)
    {
        pugi::xml_node top;
        if (!singleElementChild(document, top))
            return std::nullopt;
        pugi::xml_node root;
        if (std::string_view(top.name()) != "plist")
            root = top;
        else if (!singleElementChild(top, root))
            return std::nullopt;
        PlistValue value;
        // The root is depth 1, so with a limit of 64 the 64th nested container is read and the
        // 65th refused. On failure the partly filled value is dropped.
        if (!readValue(root, 1, value))
            return std::nullopt;
        return value;
    }

    const std::string& error() const { return error_; }

private:
    // Returns false so that a caller can report and leave in one statement. The first message
    // survives because callers stop at the first false.
    bool fail(std::string message)
    {
        error_ = std::move(message);
        return false;
    }

    bool strayText(const pugi::xml_node& parent)
    {
        return fail("text inside <" + std::string(parent.name()) + ">");
    }

    // The node passed as out must come in null: null means no element found yet, so a second
    // element finds it set and fails.
    bool singleElementChild(const pugi::xml_node& parent, pugi::xml_node& out)
    {
        const char* where = parent.type() == pugi::node_document ? "the document" : parent.name();
        for (pugi::xml_node child : parent.children()) {
            if (isText(child) && !isBlank(child.value()))
                return strayText(parent);
            if (child.type() != pugi::node_element)
                continue;
            if (out)
                return fail(std::string("more than one value in ") + where);
            out = child;
        }
        return out || fail(std::string("no value in ") + where);
    }

    // Recurses through readDictionary() and readArray(), which pass depth + 1. The limit is tested
    // before a container is entered, so the recursion stays bounded however deep the input nests.
    // Scalars are not counted: a string inside the 64th container is still read.
    bool readValue(const pugi::xml_node& node, int depth, PlistValue& out)
    {
        std::string_view name = node.name();
        if (name == "dict" || name == "array") {
            if (depth > kMaxPropertyListDepth)
                return fail("containers nested deeper than " + std::to_string(kMaxPropertyListDepth));
            // mutableDictionary() and mutableArray() set the kind even when the element has no
            // children, so an empty array stays an array instead of the default empty string.
            return name == "dict" ? readDictionary(node, depth, out.mutableDictionary())
                                  : readArray(node, depth, out.mutableArray());
        }
        if (name == "string" || name == "integer" || name == "real" || name == "data" || name == "date") {
            std::string text;
            if (!readText(node, text))
                return false;
            out = PlistValue::string(std::move(text));
            return true;
        }
        // The value comes from the element's name. Its content is read only to refuse an element
        // or non-blank text inside.
        if (name == "true" || name == "false") {
            std::string text;
            if (!readText(node, text))
                return false;
            if (!isBlank(text))
                return strayText(node);
            out = PlistValue::string(std::string(name));
            return true;
        }
        if (name == "key")
            return fail("<key> outside a dictionary");
        return fail("unknown element <" + std::string(name) + ">");
    }

    bool readDictionary(const pugi::xml_node& node, int depth, PlistValue::Dictionary& out)
    {
        // The key waiting for its value. An optional tells "no key yet" from an empty key, which
        // is accepted.
        std::optional<std::string> key;
        for (pugi::xml_node child : node.children()) {
            if (isText(child)) {
                if (!isBlank(child.value()))
                    return strayText(node);
                continue;
            }
            if (child.type() != pugi::node_element)
                continue;
            if (std::string_view(child.name()) == "key") {
                if (key)
                    return fail("<key>" + *key + "</key> without a value");
                std::string text;
                if (!readText(child, text))
                    return false;
                key = std::move(text);
                continue;
            }
            if (!key)
                return fail("<" + std::string(child.name()) + "> without a key");
            PlistValue value;
            if (!readValue(child, depth + 1, value))
                return false;
            // Moving the string out leaves the optional engaged; without the reset the next key
            // would be refused as if this one had no value.
            out.insert_or_assign(std::move(*key), std::move(value));
            key.reset();
        }
        return !key || fail("<key>" + *key + "</key> without a value");
    }

    // If an element fails, the entries before it stay in out, but the failure travels up to
    // readDocument(), which then returns nothing.
    bool readArray(const pugi::xml_node& node, int depth, PlistValue::Array& out)
    {
        for (pugi::xml_node child : node.children()) {
            if (isText(child)) {
                if (!isBlank(child.value()))
                    return strayText(node);
                continue;
            }
            if (child.type() != pugi::node_element)
                continue;
            PlistValue value;
            if (!readValue(child, depth + 1, value))
                return false;
            out.push_back(std::move(value));
        }
        return true;
    }

    // Appends to out, which callers pass in empty. CDATA splits text into several nodes: a, then b
    // in CDATA, then c gives "abc". An element without text gives an empty string.
    bool readText(const pugi::xml_node& node, std::string& out)
    {
        for (pugi::xml_node child : node.children()) {
            if (isText(child))
                out += child.value();
            else if (child.type() == pugi::node_element)
                return fail("element <" + std::string(child.name()) + "> inside <" + node.name() + ">");
        }
        return true;
    }

    std::string error_;
};

// Builds the XML text of a value, failing on what the reader could not read back.
class Writer {
public:
    // The text is complete only when this returns true; after a failure text() holds whatever was
    // built up to that point.
    bool writeDocument(const PlistValue& root)
    {
        text_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
        if (!writeValue(root, 1, 0))
            return false;
        text_ += "</plist>\n";
        return true;
    }

    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }

private:
    bool fail(std::string message)
    {
        error_ = std::move(message);
        return false;
    }

    void indent(int level) { text_.append(static_cast<size_t>(level), '\t'); }

    bool writeElement(const char* tag, const std::string& content, int level)
    {
        indent(level);
        text_ += '<';
        text_ += tag;
        text_ += '>';
        for (char c : content) {
            switch (c) {
            // XML has no way to express NUL, not even as a character reference.
            case '\0': return fail("a string holds a NUL character");
            case '&': text_ += "&amp;"; break;
            case '<': text_ += "&lt;"; break;
            case '>': text_ += "&gt;"; break;
            case '\t':
            case '\n': text_ += c; break;
            default:
                // A carriage return lands here too and is written as character reference 13, since
                // a raw one would be read back as a line feed. The cast matters where char is
                // signed: UTF-8 bytes from 0x80 up are negative there and would otherwise pass
                // this test.
                if (static_cast<unsigned char>(c) < 0x20)
                    text_ += "&#" + std::to_string(static_cast<int>(c)) + ';';
                else
                    text_ += c;
            }
        }
        text_ += "</";
        text_ += tag;
        text_ += ">\n";
        return true;
    }

    // Here depth counts containers from 1 for the limit, while level counts tabs from 0 for the
    // layout; both grow by one per container.
    bool writeValue(const PlistValue& value, int depth, int level)
    {
        if (value.isString())
            return writeElement("string", value.asString(), level);
        if (depth > kMaxPropertyListDepth)
            return fail("containers nested deeper than " + std::to_string(kMaxPropertyListDepth));
        const char* tag = value.isDictionary() ? "dict" : "array";
        indent(level);
        // Only the store of the value's own kind can be filled, so testing both covers either
        // kind, and one of the two loops below has nothing to do.
        if (value.asDictionary().empty() && value.asArray().empty()) {
            text_ += '<' + std::string(tag) + "/>\n";
            return true;
        }
        text_ += '<' + std::string(tag) + ">\n";
        // The map iterates in key order, so equal values give identical text whatever order their
        // entries were added in.
        for (const auto& [key, entry] : value.asDictionary()) {
            if (!writeElement("key", key, level + 1) || !writeValue(entry, depth + 1, level + 1))
                return false;
        }
        for (const PlistValue& entry : value.asArray()) {
            if (!writeValue(entry, depth + 1, level + 1))
                return false;
        }
        indent(level);
        text_ += "</" + std::string(tag) + ">\n";
        return true;
    }

    std::string text_;
    std::string error_;
};

}  // namespace

std::optional<PlistValue> parsePropertyList(std::string_view xml, const std::string& nameForLog)
{
    // load_buffer() parses its own copy of the text and Reader copies strings out of the nodes, so
    // the returned value depends on neither xml nor document.
    pugi::xml_document document;
    pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_auto);
    if (!parsed) {
        log("PropertyList: %s is malformed: %s at offset %td", nameForLog.c_str(), parsed.description(),
            parsed.offset);
        return std::nullopt;
    }
    Reader reader;
    std::optional<PlistValue> value = reader.readDocument(document);
    if (!value)
        log("PropertyList: %s is malformed: %s", nameForLog.c_str(), reader.error().c_str());
    return value;
}

std::optional<PlistValue> readPropertyList(const std::string& name)
{
    std::optional<std::string> text = FileUtils::shared().getFileText(name);
    if (!text) {
        // Logged whatever the notice switch of FileUtils says, so probing for an optional file
        // through here still leaves a line in the log.
        log("PropertyList: cannot read %s", name.c_str());
        return std::nullopt;
    }
    return parsePropertyList(*text, name);
}

// The caller cannot tell a failed read from a file holding an empty dictionary; readPropertyList()
// keeps the two apart.
PlistValue readDictionary(const std::string& name)
{
    std::optional<PlistValue> value = readPropertyList(name);
    if (!value)
        return PlistValue::dictionary();
    if (!value->isDictionary()) {
        log("PropertyList: %s does not hold a dictionary", name.c_str());
        return PlistValue::dictionary();
    }
    return std::move(*value);
}

// A finished text starts with the XML declaration and so is never empty, which lets an empty
// result stand for failure. A NUL in a string or key fails as well as too deep nesting.
std::string writePropertyList(const PlistValue& root)
{
    Writer writer;
    if (!writer.writeDocument(root)) {
        log("PropertyList: cannot write: %s", writer.error().c_str());
        return {};
    }
    return writer.text();
}

// The target keeps its old content unless the rename succeeds. Its directory must exist already;
// it is not created here.
bool writePropertyListFile(const PlistValue& root, const std::string& path)
{
    std::string text = writePropertyList(root);
    if (text.empty())
        return false;
    // In the target's own directory, so that the rename need not cross file systems.
    std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a write that fails late shows in the stream state before
        // it is tested. A failed open is caught by the same test.
        out.close();
        if (!out) {
            log("PropertyList: cannot write %s", partial.c_str());
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        // Logged before the removal, which overwrites error.
        log("PropertyList: cannot replace %s: %s", path.c_str(), error.message().c_str());
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace engine
