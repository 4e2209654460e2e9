#pragma once

#include "app/LocalizedString.h"
#include "app/Pack.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

// The four packs with their sub-packs, the puzzle count of them all, and what the packs answer by
// number: sizes, minimum and best move counts, ranks and names. Main thread only.
class PuzzlePacks {
public:
    // Every pack from the puzzle database with its sub-packs from "database/subpacks.plist". A
    // list entry that is missing or lacks a key is skipped (logged).
    void load(sqlite3* puzzlesDb);
    void clear() { packs_.clear(); }

    const std::vector<engine::RefPtr<Pack>>& all() const { return packs_; }
    uint32_t totalPuzzles() const { return totalPuzzles_; }

    // Each is 0 (or null) for a pack that does not exist.
    Pack* packFromId(unsigned pack) const;
    unsigned numberOfPuzzlesInPack(unsigned pack) const;
    unsigned numberOfSubPacksInPack(unsigned pack) const;
    unsigned minimumMovesForPuzzle(unsigned puzzle, unsigned pack) const;
    // The best count of Relax (mode 0) or Challenge (any other mode); 0 when there is none.
    int movesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode) const;

    // Stars 1 to 3 of the best Challenge count, or of `moves`, against the puzzle's minimum: 3 up to
    // the minimum, 2 up to the minimum plus the pack's slack, otherwise 1.
    int rankForPuzzle(unsigned puzzle, unsigned pack) const;
    int rankForPuzzle(unsigned puzzle, unsigned pack, unsigned moves) const;
    // 3 above 30 moves, 2 above 25, 1 above 20, otherwise 0.
    static unsigned difficultyLevelForBestMoves(unsigned moves);

    // Texts 69 to 72 with the pack's name from the puzzle database; empty for an unknown pack.
    localizedString packName(unsigned pack) const;
    // Texts 74 to 81 for the known English sub-pack names, text 0 for any other.
    static localizedString subPackName(const std::string& name);

private:
    // Index = pack number.
    std::vector<engine::RefPtr<Pack>> packs_;
    uint32_t totalPuzzles_ = 0;
};
