/*
 * Builds a pack from a database row (name), a built-in table (counts) and a resource file (minimum
 * moves). The player's records are two arrays, one for each mode, that stay empty until a load or
 * a reset sizes them to the puzzle count. Until then reads give 0, and sets and saves do nothing,
 * so records must be loaded before they are changed. The Relax and Challenge methods just pick the
 * array for one shared loader and saver.
 */
#include "app/Pack.h"

#include "app/RecordFile.h"
#include "app/SqlStatement.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

struct BuiltInPack {
    unsigned puzzleCount;
    unsigned newThreshold;
    unsigned rankSlack;
};

// Indexed by pack number. Each threshold equals the pack's puzzle count, and puzzle numbers end
// one below it, so no puzzle inside these packs is new.
constexpr BuiltInPack kBuiltInPacks[Pack::kNumberOfPacks] = {
    {500, 500, 5},
    {300, 300, 10},
    {150, 150, 15},
    {50, 50, 20},
};

constexpr size_t kRecordSize = 4;

}  // namespace

Pack* Pack::PackWithPackNumber(int pack, sqlite3* db)
{
    Pack* object = new Pack;
    return engine::createAutoreleased(object, object->initWithPackNumber(pack, db));
}

unsigned Pack::builtInPuzzleCount(unsigned pack)
{
    return pack < kNumberOfPacks ? kBuiltInPacks[pack].puzzleCount : 0;
}

unsigned Pack::rankSlack(unsigned pack)
{
    return pack < kNumberOfPacks ? kBuiltInPacks[pack].rankSlack : 0;
}

bool Pack::initWithPackNumber(int pack, sqlite3* db)
{
    // Must come before the built-in table is indexed with the number.
    if (pack < 0 || static_cast<unsigned>(pack) >= kNumberOfPacks) {
        engine::log("ERROR: There is no pack %d.", pack);
        return false;
    }
    db_ = db;
    packNumber_ = pack;
    subPacks_.clear();

    // The name is not essential: without a row or a statement it stays as it was and the pack
    // still initialises.
    if (Statement select = prepareStatement(db_, "SELECT name,puzzles FROM packs WHERE pack=?")) {
        sqlite3_bind_int(select.get(), 1, pack);
        if (sqlite3_step(select.get()) == SQLITE_ROW) {
            if (const unsigned char* name = sqlite3_column_text(select.get(), 0))
                name_ = reinterpret_cast<const char*>(name);
        }
    } else {
        engine::log("ERROR: Failed to prepare statement with message '%s'.", databaseMessage(db_));
    }
    puzzleCount_ = kBuiltInPacks[pack].puzzleCount;
    isNew_ = isNewPuzzle(puzzleCount_);

    char resource[32];
    std::snprintf(resource, sizeof resource, "database/minmoves%03d.dat", pack);
    std::optional<std::vector<uint8_t>> table = engine::FileUtils::shared().getFileData(resource);
    // One byte for each puzzle. Zeros go in first, so a table of 120 bytes for 150 puzzles leaves
    // the last 30 at 0; bytes beyond the count are ignored.
    minimumMoves_.assign(puzzleCount_, 0);
    if (table)
        std::copy_n(table->begin(), std::min<size_t>(table->size(), puzzleCount_), minimumMoves_.begin());
    return true;
}

bool Pack::isNewPuzzle(unsigned puzzle) const
{
    return puzzle > kBuiltInPacks[packNumber_].newThreshold;
}

unsigned Pack::minimumMovesForPuzzle(unsigned puzzle) const
{
    return puzzle < minimumMoves_.size() ? minimumMoves_[puzzle] : 0;
}

int Pack::movesForPuzzle(unsigned puzzle, unsigned mode) const
{
    const std::vector<int32_t>& records = recordsOf(mode);
    // The size check also covers records not loaded yet, whose array is empty.
    return puzzle < records.size() ? records[puzzle] : 0;
}

void Pack::setMovesForPuzzle(unsigned puzzle, unsigned mode, int moves)
{
    std::vector<int32_t>& records = recordsOf(mode);
    if (puzzle < records.size())
        records[puzzle] = moves;
}

void Pack::resetStatistics()
{
    // Assigning also sizes an array that was never loaded, so a save after a reset has something
    // to write.
    relaxMoves_.assign(puzzleCount_, 0);
    challengeMoves_.assign(puzzleCount_, 0);
}

void Pack::initRelaxStatsWithFile(const std::string& path)
{
    loadRecords(relaxMoves_, path);
}

void Pack::initChallengeStatsWithFile(const std::string& path)
{
    loadRecords(challengeMoves_, path);
}

bool Pack::saveRelaxStatsToFile(const std::string& path) const
{
    return saveRecords(relaxMoves_, path);
}

bool Pack::saveChallengeStatsToFile(const std::string& path) const
{
    return saveRecords(challengeMoves_, path);
}

void Pack::loadRecords(std::vector<int32_t>& records, const std::string& path)
{
    // Sized on the first load only, so a later load that cannot read its file keeps the records
    // held.
    if (records.empty())
        records.assign(puzzleCount_, 0);
    // The limit is one full set: 500 * 4 = 2000 bytes for pack 0.
    std::optional<std::vector<uint8_t>> bytes = readFileHead(path, size_t(puzzleCount_) * kRecordSize);
    if (!bytes)
        return;
    std::vector<int32_t> stored = decodeRecords(*bytes, puzzleCount_);
    int negative = 0;
    for (int32_t& record : stored) {
        // A negative best could never be beaten, as lower counts win; as 0 it gives way to the
        // next record.
        if (record < 0) {
            record = 0;
            ++negative;
        }
    }
    if (negative > 0)
        engine::log("WARNING: %s holds %d negative records; they read as no record.", path.c_str(), negative);
    std::copy(stored.begin(), stored.end(), records.begin());
}

bool Pack::saveRecords(const std::vector<int32_t>& records, const std::string& path) const
{
    // Empty means never loaded; writing it out would replace the player's stored records with
    // nothing.
    if (records.empty())
        return false;
    return replaceFileAtomically(path, encodeRecords(records));
}
