/*
 * Writes a puzzle set as a SQLite database, one file of move counts per pack and a property list
 * of sub-packs, and separately the users database. The databases and move files are built under a
 * temporary name beside their target and renamed over it as the last step, so a failure before
 * that leaves an earlier file at the target untouched. Every function returns false at the first
 * failure and passes the reason up through `error`. Packs and puzzles are numbered by their
 * position in the arrays, from 0, in all the puzzle files.
 */
#include "tools/generate/PuzzleFilesWriter.h"

#include "engine/platform/PropertyList.h"
#include "tools/verify/SqliteFile.h"
#include "tools/verify/UsersDatabaseContent.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tools {

namespace {

// The name a file is written under before it is put in place.
std::string aside(const std::string& path)
{
    // The name stays in the target's own directory, so the later rename does not have to cross
    // file systems.
    return path + ".partial";
}

bool putInPlace(const std::string& path, std::string& error)
{
    std::error_code failure;
    // Replaces a file that already exists at `path`. The overload with an error code reports
    // failure through it instead of throwing.
    std::filesystem::rename(aside(path), path, failure);
    if (failure)
        error = "cannot put " + path + " in place: " + failure.message();
    return !failure;
}

// Runs a prepared insert for one row. The numbers go to parameters 1, 2 and so on, and the text,
// if there is one, to the parameter after them: {number, size} with a name fills parameters 1 and
// 2, then 3. Each SQL statement used here must therefore put its text parameter last.
bool bindAndStep(sqlite3_stmt* statement, std::initializer_list<int> numbers, const std::string* text, sqlite3* db,
    std::string& error)
{
    int index = 1;
    for (int number : numbers)
        sqlite3_bind_int(statement, index++, number);
    if (text)
        sqlite3_bind_text(statement, index, text->c_str(), -1, SQLITE_TRANSIENT);
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done)
        error = sqlite3_errmsg(db);
    // The statement has to be reset before it can be bound and stepped for the next row. The error
    // message is read before this, while it still describes the failed step.
    sqlite3_reset(statement);
    return done;
}

bool writePuzzlesDatabase(const PackPuzzles& packs, const std::string& path, std::string& error)
{
    {
        // The inner block ends the lifetime of the statements and then of the file before
        // putInPlace renames it; the statements are declared after the file, so they are destroyed
        // first.
        SqliteFile file = SqliteFile::create(aside(path), error);
        if (!file.isOpen())
            return false;
        // The tables and all rows share one transaction, which spares a commit for each insert.
        if (!file.exec("BEGIN;"
                       "CREATE TABLE packs(pack INTEGER PRIMARY KEY, name TEXT, puzzles INTEGER);"
                       "CREATE TABLE puzzles(pack INTEGER, puzzle INTEGER, minmove INTEGER, board TEXT);"
                       "CREATE UNIQUE INDEX puzzles_by_pack_and_puzzle ON puzzles(pack, puzzle);",
                error))
            return false;
        // The columns are named in a different order from the table's, so that the text comes last
        // as bindAndStep needs.
        Statement pack = file.prepare("INSERT INTO packs(pack, puzzles, name) VALUES(?, ?, ?)", error);
        Statement puzzle = file.prepare("INSERT INTO puzzles(pack, puzzle, minmove, board) VALUES(?, ?, ?, ?)", error);
        if (!pack || !puzzle)
            return false;
        for (int number = 0; number < kPackCount; ++number) {
            const std::vector<Candidate>& puzzles = packs[static_cast<size_t>(number)];
            std::string name(kPackNames[static_cast<size_t>(number)]);
            if (!bindAndStep(pack.get(), {number, static_cast<int>(puzzles.size())}, &name, file.handle(), error))
                return false;
            for (size_t index = 0; index < puzzles.size(); ++index) {
                std::string board = boardStringOf(puzzles[index].blocks);
                if (!bindAndStep(puzzle.get(), {number, static_cast<int>(index), puzzles[index].moves}, &board,
                        file.handle(), error))
                    return false;
            }
        }
        if (!file.exec("COMMIT;", error))
            return false;
    }
    return putInPlace(path, error);
}

bool writeMinimumMoves(const std::vector<Candidate>& puzzles, const std::string& path, std::string& error)
{
    {
        std::ofstream out(aside(path), std::ios::binary | std::ios::trunc);
        // A puzzle's byte offset is its index in the pack, matching the puzzle column of the
        // database. One byte holds move counts up to 255.
        for (const Candidate& puzzle : puzzles)
            out.put(static_cast<char>(puzzle.moves));
        // Closing flushes the buffered bytes, so the check after it also catches a write that
        // fails only at that point.
        out.close();
        if (!out) {
            error = "cannot write " + aside(path);
            return false;
        }
    }
    return putInPlace(path, error);
}

}  // namespace

bool writeSubPackList(const SubPackPlan& plan, const std::string& path, std::string& error)
{
    engine::PlistValue root = engine::PlistValue::array();
    for (const std::vector<SubPackRange>& pack : plan) {
        engine::PlistValue list = engine::PlistValue::array();
        for (const SubPackRange& range : pack) {
            engine::PlistValue entry = engine::PlistValue::dictionary();
            entry.mutableDictionary()["name"] = engine::PlistValue::string(range.name);
            // Both bounds are stored as strings of decimal digits, not as plist integers, and
            // `end` is inclusive as in SubPackRange.
            entry.mutableDictionary()["start"] = engine::PlistValue::string(std::to_string(range.start));
            entry.mutableDictionary()["end"] = engine::PlistValue::string(std::to_string(range.end));
            list.mutableArray().push_back(std::move(entry));
        }
        root.mutableArray().push_back(std::move(list));
    }
    if (!engine::writePropertyListFile(root, path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Stops at the first file that fails; those already put in place before it remain.
bool writePuzzleFiles(
    const PackPuzzles& packs, const SubPackPlan& subPacks, const std::string& directory, std::string& error)
{
    if (!writePuzzlesDatabase(packs, directory + "/puzzles.db", error))
        return false;
    for (int pack = 0; pack < kPackCount; ++pack) {
        char name[32];
        std::snprintf(name, sizeof name, "/minmoves%03d.dat", pack);
        if (!writeMinimumMoves(packs[static_cast<size_t>(pack)], directory + name, error))
            return false;
    }
    return writeSubPackList(subPacks, directory + "/subpacks.plist", error);
}

bool writeUsersDatabase(const std::string& path, std::string& error)
{
    {
        SqliteFile file = SqliteFile::create(aside(path), error);
        if (!file.isOpen())
            return false;
        std::string sql = "BEGIN;" + createTableSql(kConfigTable) + ";" + createTableSql(kProfilesTable) + ";"
            + createTableSql(kStatisticsTable) + ";";
        if (!file.exec(sql, error))
            return false;
        // No columns are named, so the six values of kConfigRow must follow the column order of
        // kConfigTable.
        Statement config = file.prepare("INSERT INTO config VALUES(?, ?, ?, ?, ?, ?)", error);
        Statement profile
            = file.prepare("INSERT INTO profiles(pk, mode, pack1, puzzle1, pack2, puzzle2, hintpoint, name)"
                           " VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                error);
        // Each statistic starts at 0.0. Only the name is bound, so the empty number list below
        // makes it parameter 1.
        Statement statistic = file.prepare("INSERT INTO statistics(value, name) VALUES(0.0, ?)", error);
        if (!config || !profile || !statistic)
            return false;
        const auto& c = kConfigRow;
        const auto& p = kProfileValues;
        std::string name(kProfileName);
        if (!bindAndStep(config.get(), {c[0], c[1], c[2], c[3], c[4], c[5]}, nullptr, file.handle(), error)
            || !bindAndStep(
                profile.get(), {kProfileKey, p[0], p[1], p[2], p[3], p[4], p[5]}, &name, file.handle(), error))
            return false;
        for (std::string_view statisticName : kStatisticNames) {
            std::string text(statisticName);
            if (!bindAndStep(statistic.get(), {}, &text, file.handle(), error))
                return false;
        }
        if (!file.exec("COMMIT;", error))
            return false;
    }
    return putInPlace(path, error);
}

}  // namespace tools
