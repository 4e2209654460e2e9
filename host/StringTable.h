#pragma once

#include <map>
#include <string>
#include <utility>

// The game's texts in one other language, found by string id and the English text the game asks
// with. One id may stand for several English texts ("Moves" and "moves"), so both make the key.
//
// The file is a property list whose root dictionary maps each id, in decimal, to a dictionary from
// English text to translated text. Entries of another shape are skipped and logged.
class StringTable {
public:
    // A table without texts.
    StringTable() = default;

    // Reads a table through the file lookup; empty (logged) when the file is missing or malformed.
    static StringTable load(const std::string& name);

    // The translation, or null when the table has none for this id and English text.
    const std::string* find(unsigned id, const std::string& english) const;
    size_t size() const { return texts_.size(); }

private:
    std::map<std::pair<unsigned, std::string>, std::string> texts_;
};
