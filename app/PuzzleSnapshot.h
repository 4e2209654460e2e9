#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The puzzle in progress as a later launch continues it: which puzzle of which set, where its blocks
// stand, the moves that led there (what undo takes back), the moves an undo left to redo, the hint
// guide and the time played so far.
//
// Its text form, one line each, numbers in decimal:
//   tarnix puzzle in progress, format 1
//   puzzle MODE PACK PUZZLE BOARD     BOARD: the board string's checksum, 16 hex digits
//   elapsed MILLISECONDS
//   cells X,Y X,Y ...                 each block's column and row, in the order of the board string
//   moves RECORD ...                  the move history, oldest first (tag * 256 + x * 16 + y)
//   redo RECORD ...                   the undone moves, the most recent undo last
//   hint PHASE USED INDEX CODE TAG    PHASE: none, solving or guiding; USED: 1 when a hint was started
//   solution CODE ...                 the guide's solution, last move first
//   hint-history TAG ...              per move made while guided: the hint block's tag, or -1
//   end CHECKSUM                      the checksum of every line above, 16 hex digits
// A file that lacks its last line, or whose checksum does not match, was cut short or changed.
struct PuzzleSnapshot {
    static constexpr int kFormat = 1;
    static constexpr const char* kHeader = "tarnix puzzle in progress, format ";

    enum class Hint { None, Solving, Guiding };

    struct Cell {
        int x = 0;
        int y = 0;
        bool operator==(const Cell&) const = default;
    };

    unsigned mode = 0;
    unsigned pack = 0;
    unsigned puzzle = 0;
    uint64_t boardChecksum = 0;
    int64_t elapsedMilliseconds = 0;
    std::vector<Cell> cells;
    std::vector<int> moves;
    std::vector<int> redo;
    Hint hint = Hint::None;
    bool hintUsed = false;
    int hintStepIndex = 0;
    uint32_t hintStepCode = 0;
    int hintBlockTag = 0;
    std::vector<int32_t> solution;
    std::vector<int> hintHistory;

    bool operator==(const PuzzleSnapshot&) const = default;

    // Whether a later launch has anything to continue: a move made or undone, or a hint.
    bool holdsProgress() const { return !moves.empty() || !redo.empty() || hint != Hint::None; }
    // The same play, whatever the time played.
    bool sameProgress(const PuzzleSnapshot& other) const;

    std::string encode() const;
    // The snapshot the text holds; none, with `fault` telling why, for a text of another format
    // version, one cut short or changed, or one whose numbers lie outside what a board can hold.
    static std::optional<PuzzleSnapshot> decode(std::string_view text, std::string& fault);
};

// FNV-1a over the bytes: how a snapshot tells the puzzle it was taken on from another one.
uint64_t snapshotChecksum(std::string_view bytes);
