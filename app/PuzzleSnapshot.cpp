/*
 * Turns a puzzle in progress into checksummed text and back. Encoding writes the lines in a fixed
 * order and closes them with a checksum of everything before. Decoding checks the header and
 * format first, then finds the end line, reads the lines in that same order through Reader, and
 * compares the checksum after that. Reader keeps the first fault and refuses further lines from
 * then on, so the reading steps can be chained and the fault looked up once at the end. A change
 * to the line order or the words has to be made in both directions.
 */
#include "app/PuzzleSnapshot.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace {

constexpr const char* kEnd = "end ";
// Bounds on what a snapshot may hold: a 6 x 6 board holds at most 18 blocks, a grid coordinate fits
// in four bits, a move code in 16 bits; a history longer than this is no game a player made.
constexpr size_t kMostCells = 36;
// Caps each of the four number lists separately, and the hint's step index as well.
constexpr size_t kMostMoves = 100000;
constexpr int kMostGridCoordinate = 15;
constexpr int64_t kMostCode = 0xFFFF;
// A record is tag * 256 + x * 16 + y, so this bound allows tags up to 32767 with both coordinates
// at 15.
constexpr int64_t kMostRecord = 0x7FFFFF;

// These words are file format: decode compares against the same three literals.
const char* hintName(PuzzleSnapshot::Hint hint)
{
    switch (hint) {
    case PuzzleSnapshot::Hint::Solving: return "solving";
    case PuzzleSnapshot::Hint::Guiding: return "guiding";
    default: return "none";
    }
}

std::string hex16(uint64_t value)
{
    // Sixteen digits and the terminating zero. Leading zeros are kept because hexNumber accepts
    // exactly 16 digits.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

template <class T> void appendList(std::string& text, const char* name, const std::vector<T>& values)
{
    // Each value brings its own leading space, so an empty list leaves the name alone on its line,
    // a form Reader::line accepts.
    text += name;
    for (T value : values)
        text += " " + std::to_string(value);
    text += "\n";
}

// Reads the text line by line and word by word; the first fault stops it and is kept.
class Reader {
public:
    // Only views are kept, so the text must outlive the reader.
    explicit Reader(std::string_view text) : rest_(text) {}

    // The next line, which must start with `name` and a space (or be `name` alone); its words follow.
    bool line(std::string_view name)
    {
        if (!fault_.empty())
            return false;
        if (rest_.empty())
            return fail("it ends before its \"" + std::string(name) + "\" line: it was cut short");
        size_t end = rest_.find('\n');
        if (end == std::string_view::npos)
            return fail("its last line is not ended: it was cut short");
        words_ = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        // The character after the name is checked too, so that a longer word beginning with `name`
        // does not pass for it.
        if (!words_.starts_with(name) || (words_.size() > name.size() && words_[name.size()] != ' '))
            return fail("\"" + std::string(name) + "\" is missing where it belongs");
        // The space after the name stays for nextWord to drop: "moves 5 7" leaves " 5 7".
        words_.remove_prefix(name.size());
        return true;
    }

    bool atLineEnd() const { return words_.empty(); }

    // The next number of the line, from `low` to `high`.
    template <class T> bool number(T& value, int64_t low, int64_t high, int base = 10)
    {
        std::string_view word = nextWord();
        int64_t parsed = 0;
        // Parsed at 64 bits whatever T is, so that the range is checked on the full value before
        // the cast narrows it. The caller's bounds must fit T.
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed, base);
        if (word.empty() || error != std::errc() || end != word.data() + word.size())
            return fail("\"" + std::string(word) + "\" is not a number");
        if (parsed < low || parsed > high)
            return fail(std::to_string(parsed) + " lies outside " + std::to_string(low) + " to " + std::to_string(high));
        value = static_cast<T>(parsed);
        return true;
    }

    bool hexNumber(uint64_t& value)
    {
        // Does not go through number(), whose signed 64-bit value cannot hold a checksum with its
        // top bit set.
        std::string_view word = nextWord();
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
        if (word.size() != 16 || error != std::errc() || end != word.data() + word.size())
            return fail("\"" + std::string(word) + "\" is not a checksum");
        return true;
    }

    std::string_view nextWord()
    {
        // Drops one space only. From " 5 7" it returns "5" and leaves " 7"; a doubled or trailing
        // space yields an empty word, which the number and cell readers refuse.
        if (words_.starts_with(' '))
            words_.remove_prefix(1);
        size_t end = words_.find(' ');
        std::string_view word = words_.substr(0, end);
        words_.remove_prefix(end == std::string_view::npos ? words_.size() : end);
        return word;
    }

    template <class T> bool list(std::vector<T>& values, int64_t low, int64_t high, size_t most)
    {
        while (fault_.empty() && !atLineEnd()) {
            // Tested before the next number is read, so exactly `most` numbers pass and one more
            // is a fault. The loop also ends on a bad number, because number() records the fault.
            if (values.size() == most)
                return fail("a list holds more than " + std::to_string(most) + " numbers");
            T value{};
            if (number(value, low, high))
                values.push_back(value);
        }
        return fault_.empty();
    }

    bool lineDone()
    {
        // For lines with a fixed count of words. Lists and cells read to the end of their line and
        // need no such check.
        if (fault_.empty() && !atLineEnd())
            fail("a line ends with \"" + std::string(words_) + "\"");
        return fault_.empty();
    }

    bool fail(std::string fault)
    {
        // Later faults often follow from the first, so only that one is kept. The constant false
        // lets callers return the failure in one expression.
        if (fault_.empty())
            fault_ = std::move(fault);
        return false;
    }

    const std::string& fault() const { return fault_; }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
    std::string_view words_;
    std::string fault_;
};

bool gridCoordinate(std::string_view text, int& into)
{
    // Parsing into an int accepts a minus sign, hence the lower bound below.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), into);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && into >= 0 &&
           into <= kMostGridCoordinate;
}

// The words "X,Y" of the line, one per block.
bool readCells(Reader& reader, std::vector<PuzzleSnapshot::Cell>& cells)
{
    while (!reader.atLineEnd()) {
        if (cells.size() == kMostCells)
            return reader.fail("more than " + std::to_string(kMostCells) + " blocks");
        std::string_view word = reader.nextWord();
        // Splits at the first comma: "3,12" gives column 3 and row 12, while "3,1,2" fails because
        // "1,2" is not wholly a number.
        size_t comma = word.find(',');
        PuzzleSnapshot::Cell cell;
        if (comma == std::string_view::npos || !gridCoordinate(word.substr(0, comma), cell.x) ||
            !gridCoordinate(word.substr(comma + 1), cell.y))
            return reader.fail("\"" + std::string(word) + "\" is not a cell");
        cells.push_back(cell);
    }
    return true;
}

}  // namespace

uint64_t snapshotChecksum(std::string_view bytes)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    // The bytes are taken as unsigned; a signed char of 0x80 or above would be sign-extended and
    // flip the upper bits of the hash. The multiplication wraps modulo 2^64, as FNV-1a expects.
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool PuzzleSnapshot::sameProgress(const PuzzleSnapshot& other) const
{
    // Only the time is made equal in a copy, so a field added to the struct takes part in the
    // comparison by itself.
    PuzzleSnapshot timed = other;
    timed.elapsedMilliseconds = elapsedMilliseconds;
    return *this == timed;
}

std::string PuzzleSnapshot::encode() const
{
    std::string text = kHeader + std::to_string(kFormat) + "\n";
    text += "puzzle " + std::to_string(mode) + " " + std::to_string(pack) + " " + std::to_string(puzzle) + " " +
            hex16(boardChecksum) + "\n";
    text += "elapsed " + std::to_string(elapsedMilliseconds) + "\n";
    text += "cells";
    for (const Cell& cell : cells)
        text += " " + std::to_string(cell.x) + "," + std::to_string(cell.y);
    text += "\n";
    appendList(text, "moves", moves);
    appendList(text, "redo", redo);
    text += std::string("hint ") + hintName(hint) + " " + (hintUsed ? "1" : "0") + " " + std::to_string(hintStepIndex) +
            " " + std::to_string(hintStepCode) + " " + std::to_string(hintBlockTag) + "\n";
    appendList(text, "solution", solution);
    appendList(text, "hint-history", hintHistory);
    // The checksum is computed before anything is appended, so it covers the text up to and
    // including the newline before "end". decode cuts its body at the same place.
    text += kEnd + hex16(snapshotChecksum(text)) + "\n";
    return text;
}

std::optional<PuzzleSnapshot> PuzzleSnapshot::decode(std::string_view text, std::string& fault)
{
    std::string_view header = kHeader;
    size_t firstLine = text.find('\n');
    std::string_view first = text.substr(0, firstLine);
    if (!first.starts_with(header)) {
        fault = "it does not start with \"" + std::string(header) + "N\"";
        return std::nullopt;
    }
    // Compared before the rest is read, so a text of another format is reported as such and not as
    // damaged.
    if (first.substr(header.size()) != std::to_string(kFormat)) {
        fault = "it is of format " + std::string(first.substr(header.size())) + ", not " + std::to_string(kFormat);
        return std::nullopt;
    }
    // Searches from the back for "end " at the start of a line, which makes the last such line the
    // closing one.
    size_t endAt = text.rfind(std::string("\n") + kEnd);
    if (endAt == std::string_view::npos) {
        fault = "it has no \"end\" line: it was cut short";
        return std::nullopt;
    }
    // The + 1 keeps the newline in the body, as it was part of the text when encode took the
    // checksum.
    std::string_view body = text.substr(0, endAt + 1);
    // A text without any newline has already been turned away for its lack of an end line, so
    // firstLine is a real position here.
    Reader reader(text.substr(firstLine + 1));
    PuzzleSnapshot snapshot;
    std::string_view phase;
    // The chain stops at the first step that fails, with the reason left in the reader. Half the
    // 64-bit range as the limit for the time leaves room to add more time without overflow.
    if (reader.line("puzzle") && reader.number(snapshot.mode, 0, 1) && reader.number(snapshot.pack, 0, 255) &&
        reader.number(snapshot.puzzle, 0, 99999) && reader.hexNumber(snapshot.boardChecksum) && reader.lineDone() &&
        reader.line("elapsed") && reader.number(snapshot.elapsedMilliseconds, 0, INT64_MAX / 2) && reader.lineDone() &&
        reader.line("cells") && readCells(reader, snapshot.cells) && reader.line("moves") &&
        reader.list(snapshot.moves, 0, kMostRecord, kMostMoves) && reader.line("redo") &&
        reader.list(snapshot.redo, 0, kMostRecord, kMostMoves) && reader.line("hint")) {
        phase = reader.nextWord();
        int used = 0;
        if (phase == "none" || phase == "solving" || phase == "guiding") {
            snapshot.hint = phase == "none" ? Hint::None : phase == "solving" ? Hint::Solving : Hint::Guiding;
            if (reader.number(used, 0, 1) && reader.number(snapshot.hintStepIndex, 0, kMostMoves) &&
                reader.number(snapshot.hintStepCode, 0, kMostCode) &&
                reader.number(snapshot.hintBlockTag, 0, kMostRecord) && reader.lineDone())
                snapshot.hintUsed = used == 1;
        } else {
            reader.fail("\"" + std::string(phase) + "\" is no hint phase");
        }
        // After a fault in the hint line, line() returns false and these two lists are left
        // unread. Only the hint history admits -1, its mark for a move without a hint block.
        if (reader.line("solution") && reader.list(snapshot.solution, 0, kMostCode, kMostMoves) &&
            reader.line("hint-history"))
            reader.list(snapshot.hintHistory, -1, kMostRecord, kMostMoves);
    }
    // Reader ran over the whole text, not just the body, so what remains after the last list must
    // be exactly as long as the part from "end" on; a surplus line in between makes it longer.
    if (reader.fault().empty() && reader.rest().size() != text.size() - body.size())
        reader.fail("lines follow where \"end\" belongs");
    if (reader.fault().empty()) {
        Reader end(text.substr(body.size()));
        uint64_t checksum = 0;
        // The closing line has to be the last thing in the text, its newline included.
        if (end.line("end") && end.hexNumber(checksum) && end.lineDone() && !end.rest().empty())
            end.fail("text follows its \"end\" line");
        if (!end.fault().empty())
            reader.fail(end.fault());
        else if (checksum != snapshotChecksum(body))
            reader.fail("its checksum does not match: it was changed");
    }
    // A matching checksum does not show that the values agree with each other. A guide needs a
    // step inside its solution: with 12 codes the index may be 0 to 11, and an empty solution
    // allows none.
    if (reader.fault().empty() && snapshot.hint == Hint::Guiding &&
        (snapshot.solution.empty() || static_cast<size_t>(snapshot.hintStepIndex) >= snapshot.solution.size()))
        reader.fail("its guide's step lies outside its solution");
    if (!reader.fault().empty()) {
        fault = reader.fault();
        return std::nullopt;
    }
    return snapshot;
}
