/*
 * Parses a script with one command per line into a list of ScriptCommand values and runs none of
 * them. parseScript looks up the first word in the grammar table, takes a tag path off the
 * arguments if the verb needs one, and reads the rest as raw text, a key, a file name or numbers.
 * The first bad line ends the parse with its line number and an empty command list, so a caller
 * never gets half a script.
 */
#include "desktop/headless/Script.h"

#include "engine/base/DecimalText.h"
#include "engine/keys/SdlKeys.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace desktop {

namespace {

// What may follow a verb. The number limits do not count the tag path, which comes before the
// numbers.
struct Grammar {
    ScriptCommand::Kind kind;
    size_t minNumbers;
    size_t maxNumbers;
    bool takesName;
    bool takesTagPath = false;
};

// The key and paste entries carry no argument rule of their own; parseScript handles both by kind
// before it looks at takesName or the number limits.
const std::map<std::string, Grammar, std::less<>>& grammar()
{
    using K = ScriptCommand::Kind;
    static const std::map<std::string, Grammar, std::less<>> table = {
        {"tap", {K::Tap, 2, 2, false}},     {"tap-node", {K::TapNode, 0, 0, false, true}},
        {"drag", {K::Drag, 4, 5, false}},   {"drag-node", {K::DragNode, 2, 3, false, true}},
        {"back", {K::Back, 0, 0, false}},   {"key", {K::Key, 0, 0, false}},   {"paste", {K::Paste, 0, 0, false}},
        {"wait", {K::Wait, 1, 1, false}},   {"shot", {K::Shot, 0, 0, true}},  {"alert", {K::Alert, 1, 1, false}},
        {"quit", {K::Quit, 0, 0, false}},
    };
    return table;
}

std::optional<float> parseNumber(const std::string& word)
{
    std::optional<float> value = engine::parseDecimal(word);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

}  // namespace

// "4098/7" gives {4098, 7}. An empty result means a malformed path, which cannot be mistaken for a
// valid one because that holds at least one tag.
std::vector<int> parseTagPath(std::string_view text)
{
    std::vector<int> tags;
    while (true) {
        size_t slash = text.find('/');
        std::string_view step = text.substr(0, slash);
        int tag = 0;
        auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), tag);
        // from_chars stops at the first character it cannot use, so the end check is what refuses
        // "7a". The empty test catches "4098/" and "4098//7", and the error test a number too
        // large for int.
        if (step.empty() || error != std::errc() || end != step.data() + step.size())
            return {};
        tags.push_back(tag);
        if (slash == std::string_view::npos)
            return tags;
        text.remove_prefix(slash + 1);
    }
}

bool isValidShotName(std::string_view name)
{
    // Refusing a leading dot rules out "." and "..", and the character check below leaves no path
    // separator, so the name cannot point to another directory.
    if (name.empty() || name.front() == '.' || name.size() > 128)
        return false;
    // The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte can
    // be.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
            return false;
    return true;
}

ScriptParse parseScript(std::string_view text)
{
    ScriptParse result;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    // Reads number by reference, so it reports the line being parsed at the moment of the call.
    auto fail = [&](const std::string& message) {
        result.error = "line " + std::to_string(number) + ": " + message;
        result.commands.clear();
        return result;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string verb;
        // Blank lines and comments are skipped after the count has gone up, so reported numbers
        // match the file. A '#' starts a comment only as the first character of the first word.
        if (!(words >> verb) || verb.front() == '#')
            continue;
        auto entry = grammar().find(verb);
        if (entry == grammar().end())
            return fail("unknown command '" + verb + "'");
        const Grammar& g = entry->second;
        ScriptCommand command;
        command.kind = g.kind;
        command.line = number;
        std::vector<std::string> args;
        for (std::string word; words >> word;)
            args.push_back(word);
        if (g.takesTagPath) {
            if (!args.empty())
                command.tagPath = parseTagPath(args[0]);
            if (command.tagPath.empty())
                return fail("'" + verb + "' takes a path of whole-number tags such as 4098/7 first");
            // With the path gone, only numbers remain to be counted: "drag-node 4098/7 30 0 0.5"
            // leaves three.
            args.erase(args.begin());
        }
        if (g.kind == ScriptCommand::Kind::Paste) {
            // Cut from the raw line, not joined from the words, so spacing inside and after the
            // text survives. The first match of the verb is the verb itself, since only whitespace
            // can stand before it. With nothing after it the name is empty, which is accepted.
            std::string_view rest = std::string_view(line).substr(line.find(verb) + verb.size());
            size_t start = rest.find_first_not_of(" \t");
            command.name = start == std::string_view::npos ? std::string() : std::string(rest.substr(start));
        } else if (g.kind == ScriptCommand::Kind::Key) {
            if (args.size() != 1 || !engine::keyPressNamed(args[0]))
                return fail("'key' takes one key name such as Tab, shift+Tab, Left, Return, PageDown, ctrl+Z or U");
            command.name = args[0];
        } else if (g.takesName) {
            if (args.size() != 1 || !isValidShotName(args[0]))
                return fail("'" + verb + "' takes one plain file name (letters, digits, '-', '_', '.')");
            command.name = args[0];
        } else {
            // back and quit arrive here too, with limits of 0 to 0, so any extra word after them
            // is an error.
            if (args.size() < g.minNumbers || args.size() > g.maxNumbers)
                return fail("'" + verb + "' takes " + std::to_string(g.minNumbers) +
                            (g.maxNumbers > g.minNumbers ? " to " + std::to_string(g.maxNumbers) : std::string()) +
                            " numbers, got " + std::to_string(args.size()));
            for (const std::string& arg : args) {
                std::optional<float> value = parseNumber(arg);
                if (!value)
                    return fail("'" + arg + "' is not a number");
                command.numbers.push_back(*value);
            }
            // The count check above guarantees numbers[0] for wait. The optional duration is the
            // fifth number of drag and the third of drag-node, so it is tested only when given.
            bool negativeTime = (g.kind == ScriptCommand::Kind::Wait && command.numbers[0] < 0) ||
                                (g.kind == ScriptCommand::Kind::Drag && command.numbers.size() == 5 && command.numbers[4] < 0) ||
                                (g.kind == ScriptCommand::Kind::DragNode && command.numbers.size() == 3 && command.numbers[2] < 0);
            if (negativeTime)
                return fail("a time cannot be negative");
            // Numbers are parsed as floats, so the floor comparison is what refuses 1.5 and lets 2
            // through.
            if (g.kind == ScriptCommand::Kind::Alert &&
                (command.numbers[0] < 0 || command.numbers[0] != std::floor(command.numbers[0])))
                return fail("an alert button index is a whole number from 0");
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace desktop
