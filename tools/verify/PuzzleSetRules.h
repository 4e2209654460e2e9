#pragma once

#include <array>
#include <string_view>

namespace tools {

inline constexpr int kPackCount = 4;
inline constexpr std::array<std::string_view, kPackCount> kPackNames
    = {"Beginner", "Intermediate", "Advanced", "Expert"};

// The pack a puzzle belongs in by its minimum moves, as the game rates difficulty: up to 20 moves
// pack 0, 21 to 25 pack 1, 26 to 30 pack 2, more pack 3.
int packForMoves(int moves);
inline constexpr std::array<int, kPackCount> kFewestMovesOfPack = {1, 21, 26, 31};
inline constexpr std::array<int, kPackCount> kMostMovesOfPack = {20, 25, 30, 255};

// The expert pack's hard end starts here.
inline constexpr int kExpertHighMoves = 40;

// The sub-pack names the game has texts for, with their text ids.
struct SubPackName {
    std::string_view name;
    int text;
};
inline constexpr std::array<SubPackName, 8> kSubPackNames = {{{"Bonus", 74}, {"Free", 75}, {"Original", 76},
    {"Expansion 1", 77}, {"Expansion 2", 78}, {"Expansion 3", 79}, {"Intermediate", 80}, {"Beginner", 81}}};
bool isKnownSubPackName(std::string_view name);

// What a puzzle set must hold beyond the rules every puzzle follows.
struct PuzzleSetRules {
    std::array<int, kPackCount> counts = {500, 300, 150, 50};
    // The hardest expert puzzle needs at least this many moves, and at least expertHighCount
    // expert puzzles need expertHighMoves or more; 0 asks for nothing.
    int expertPeak = 47;
    int expertHighMoves = kExpertHighMoves;
    int expertHighCount = 15;

    // The shipped set.
    static PuzzleSetRules shipped() { return {}; }
    // A set of other pack sizes, for trials: the expert pack need not reach the top.
    static PuzzleSetRules withCounts(const std::array<int, kPackCount>& counts) { return {counts, 0, 0, 0}; }
};

// The gentle start of pack 0: its first puzzle needs at most kFirstPuzzleMoves moves with at most
// kFirstPuzzleBlocks blocks, and each of its first kOpeningPuzzles needs at most kOpeningMoves
// moves with at most kOpeningBlocks blocks.
inline constexpr int kFirstPuzzleMoves = 3;
inline constexpr int kFirstPuzzleBlocks = 3;
inline constexpr int kOpeningPuzzles = 10;
inline constexpr int kOpeningMoves = 8;
inline constexpr int kOpeningBlocks = 6;

}  // namespace tools
