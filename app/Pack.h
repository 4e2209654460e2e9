#pragma once

#include "app/SubPack.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

// One of the four puzzle packs: its name from the puzzle database, its built-in puzzle count, the
// minimum move count of every puzzle (from "database/minmoves<NNN>.dat"), the player's best move
// count of every puzzle in each mode (0: none yet; kept in the record files) and its sub-packs.
// Puzzle numbers count from 0. Main thread only.
class Pack : public engine::Ref {
public:
    static constexpr unsigned kNumberOfPacks = 4;

    static Pack* PackWithPackNumber(int pack, sqlite3* db);

    // The built-in tables, by pack number 0 to 3 (0 for any other).
    static unsigned builtInPuzzleCount(unsigned pack);
    // How many moves above the minimum still rank two stars.
    static unsigned rankSlack(unsigned pack);

    // Reads the name and the minimum-moves table; false (logged) for a pack number outside 0 to 3.
    bool initWithPackNumber(int pack, sqlite3* db);

    int getPackNumber() const { return packNumber_; }
    const std::string& getName() const { return name_; }
    unsigned getPuzzleCount() const { return puzzleCount_; }
    bool isNew() const { return isNew_; }

    // A puzzle beyond the pack's new-puzzle threshold.
    bool isNewPuzzle(unsigned puzzle) const;
    // 0 for a puzzle outside the pack.
    unsigned minimumMovesForPuzzle(unsigned puzzle) const;

    // The best count in Relax (mode 0) or Challenge (any other mode); 0 for a puzzle outside the
    // pack or records not loaded.
    int movesForPuzzle(unsigned puzzle, unsigned mode) const;
    // Ignored for a puzzle outside the pack or records not loaded.
    void setMovesForPuzzle(unsigned puzzle, unsigned mode, int moves);
    // Every record of both modes 0.
    void resetStatistics();

    // Loads the records of a mode: the array is created zeroed on first load, then filled with as
    // many whole records as the file holds, up to the puzzle count; a negative record (a damaged
    // file) reads as none, logged. A file that cannot be read leaves the array as it is.
    void initRelaxStatsWithFile(const std::string& path);
    void initChallengeStatsWithFile(const std::string& path);
    // Replaces the file with every record of the mode (4 bytes each, little-endian, no header) in one
    // step; nothing is written before the records are loaded. False when the file is not replaced.
    bool saveRelaxStatsToFile(const std::string& path) const;
    bool saveChallengeStatsToFile(const std::string& path) const;

    const std::vector<engine::RefPtr<SubPack>>& getSubPacks() const { return subPacks_; }
    void addSubPack(SubPack* subPack) { subPacks_.emplace_back(subPack); }

private:
    Pack() = default;

    void loadRecords(std::vector<int32_t>& records, const std::string& path);
    bool saveRecords(const std::vector<int32_t>& records, const std::string& path) const;
    std::vector<int32_t>& recordsOf(unsigned mode) { return mode == 0 ? relaxMoves_ : challengeMoves_; }
    const std::vector<int32_t>& recordsOf(unsigned mode) const { return mode == 0 ? relaxMoves_ : challengeMoves_; }

    sqlite3* db_ = nullptr;
    unsigned puzzleCount_ = 0;
    int packNumber_ = 0;
    std::string name_;
    // Empty until the records of the mode are loaded.
    std::vector<int32_t> relaxMoves_;
    std::vector<int32_t> challengeMoves_;
    std::vector<uint8_t> minimumMoves_;
    bool isNew_ = false;
    std::vector<engine::RefPtr<SubPack>> subPacks_;
};
