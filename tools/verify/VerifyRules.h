/*
 * Holds the names under which faults are reported. Each is a sentence that is true of a good set,
 * and it is passed as the rule to VerifyReport::fail, which groups by this text and prints it
 * after "FAILED". Two rules with the same wording would therefore share one group and one limit of
 * shown faults.
 */
#pragma once

namespace tools::verify_rule {

// The rules a puzzle set is verified against, as the report names them.
inline constexpr const char* kPuzzleDatabase = "puzzles.db holds the packs and their numbered puzzles";
inline constexpr const char* kBoardStrings = "every board is a board string";
inline constexpr const char* kLegalPositions = "every puzzle is a legal position";
inline constexpr const char* kMinimumMoves = "minmove is the solver's minimum";
inline constexpr const char* kPackBands = "every puzzle is in the pack of its difficulty";
inline constexpr const char* kPackOrder = "no puzzle needs fewer moves than the one before it";
inline constexpr const char* kGentleStart = "pack 0 opens gently";
inline constexpr const char* kExpertReach = "the expert pack reaches the top";
inline constexpr const char* kEveryBlockMatters = "every block matters";
inline constexpr const char* kDistinctClasses = "no puzzle can be reached from another";
inline constexpr const char* kNearCopies = "no two puzzles are near-copies";
inline constexpr const char* kMinimumMoveTables = "the minimum-moves tables match minmove";
inline constexpr const char* kSubPacks = "the sub-packs are named, contiguous and cover their packs";
// UsersDatabaseCheck reports all its faults under this name, so tables, columns and rows share one
// heading.
inline constexpr const char* kUsersDatabase = "users.db is the initial users database";

}  // namespace tools::verify_rule
