/*
 * Turns the fault found in a custom position into a sentence for the player.
 * customPositionFaultText chooses the text by fault, gets its translation from the lookup with the
 * English wording at hand, and has filled put the values into the named fields. Because fields are
 * found by name, a translation may reorder, repeat or omit them. Stored rows, columns and indexes
 * count from 0 and are raised by 1 for display.
 */
#include "app/CustomPositionText.h"

#include <initializer_list>
#include <utility>

namespace {

using Fault = CustomPosition::Fault;

// The text with every "{name}" replaced by its value.
std::string filled(std::string text, std::initializer_list<std::pair<const char*, std::string>> values)
{
    for (const auto& [name, value] : values) {
        std::string field = std::string("{") + name + "}";
        // The search goes on after the inserted value, so a value that contains its own field is
        // not replaced again and the loop ends.
        for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
            text.replace(at, field.size(), value);
    }
    return text;
}

// The number of bytes a UTF-8 sequence with this first byte takes; 0 for a byte that starts none.
size_t sequenceLength(unsigned char first)
{
    // Lead bytes F0 to F7 give 4 and E0 to EF give 3; F8 and above fail here, pass the next test
    // and give 0.
    if (first >= 0xF0 && first < 0xF8)
        return 4;
    if (first >= 0xE0)
        return first < 0xF0 ? 3 : 0;
    // C0 and C1 could start only overlong forms, so they drop to the last line with the
    // continuation bytes 80 to BF, and all of them give 0.
    if (first >= 0xC2)
        return 2;
    // Control characters and DEL (7F) count as unprintable and give 0.
    return first >= 0x20 && first < 0x7F ? 1 : 0;
}

// A character as the player can read it: in quotes when it is a whole printable character, else
// the code of its first byte.
std::string shown(const std::string& character)
{
    // Without the cast, bytes from 80 up could be negative where char is signed, which would spoil
    // the range tests and the shift below. An empty string counts as byte 0 and is shown as 0x00.
    auto first = static_cast<unsigned char>(character.empty() ? 0 : character[0]);
    // The two bytes C3 A9 match the length 2 and are quoted as a letter; C3 alone does not match
    // and comes out as 0xC3. The bytes after the first are counted, not examined.
    if (!character.empty() && sequenceLength(first) == character.size())
        return "'" + character + "'";
    static const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[first >> 4] + digits[first & 15];
}

}  // namespace

std::string customPositionFaultText(const CustomPosition& position, const TextLookup& lookup)
{
    // The row, column and character taken from shape are used by the ShortBlock and Overlap cases
    // alone; the other cases read their values from position itself.
    const StateFault& shape = position.shape;
    std::string row = std::to_string(shape.row + 1);
    std::string column = std::to_string(shape.column + 1);
    std::string character(1, shape.character);
    switch (position.fault) {
    case Fault::None: return {};
    case Fault::Length:
        return filled(lookup(322, "A position has 36 characters, one for each cell of the board; this one has {count}."),
                      {{"count", std::to_string(position.count)}});
    case Fault::UnknownCharacter:
        return filled(lookup(323, "Character {place} ({character}) is not one of . X 2 3 B C."),
                      {{"place", std::to_string(position.index + 1)}, {"character", shown(position.character)}});
    case Fault::ShortBlock:
        return filled(lookup(324, "The block at row {row}, column {column} is cut short: a '{character}' block "
                                  "covers {length} cells."),
                      {{"row", row}, {"column", column}, {"character", character},
                       {"length", std::to_string(shape.blockLength)}});
    case Fault::Overlap:
        return filled(lookup(325, "Blocks overlap at row {row}, column {column}: {run} '{character}' cells in a line "
                                  "do not make whole blocks of {length}."),
                      {{"row", row}, {"column", column}, {"run", std::to_string(shape.run)}, {"character", character},
                       {"length", std::to_string(shape.blockLength)}});
    case Fault::NoRedBlock: return lookup(326, "There is no red block: mark it XX on the third row.");
    case Fault::SeveralRedBlocks: return lookup(327, "There is more than one red block (X); a puzzle has one.");
    // redRow counts from 0, so a red block with redRow 4 is reported on row 5, and the exit row 3
    // is index 2.
    case Fault::RedOffExitRow:
        return filled(lookup(328, "The red block is on row {row}; it must be on row 3, the row of the exit."),
                      {{"row", std::to_string(position.redRow + 1)}});
    case Fault::AlreadySolved: return lookup(329, "The red block is already at the exit: there is nothing to solve.");
    case Fault::Unsolvable:
        return lookup(330, "This position has no solution: the red block can never reach the exit.");
    }
    // Reached only by a fault value that has no case above; it gives the same empty text as a
    // playable position.
    return {};
}

std::string customPositionFaultTitle(const TextLookup& lookup)
{
    return lookup(331, "This position cannot be played");
}
