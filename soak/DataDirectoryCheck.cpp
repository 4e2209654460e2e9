/*
 * Judges a data directory whose game may have been killed, and keeps a snapshot of it for the next
 * check to compare with. checkDataDirectory runs the small checks in a fixed order, because they
 * pass results on through one DirectoryCheck: users.db gives statistics and journaled solves, the
 * record files give records, and the counts are then held against both. Faults are collected as
 * text instead of ending the check, so one damaged file does not hide another. The puzzle tables
 * must be loaded first, as they give each pack's size and minimum moves.
 */
#include "soak/DataDirectoryCheck.h"

#include "app/Pack.h"
#include "app/PuzzleSnapshotFile.h"
#include "app/SolveJournal.h"
#include "app/SqlStatement.h"
#include "desktop/DataDirectoryLock.h"
#include "soak/HeadlessGame.h"
#include "soak/SoakChecks.h"
#include "engine/platform/FileUtils.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

namespace soak {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsersDb = "users.db";
// SQLite finds these files by the database's full name plus the ending, so the copies must keep
// the same names.
constexpr std::string_view kJournalSuffixes[] = {"-journal", "-wal", "-shm"};
// A damaged record file is told by this many of its records at most.
constexpr int kNamedRecords = 3;

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// Null with `problem` set on failure; on success `problem` is left as it was.
Database openDatabase(const std::string& path, int flags, std::string& problem)
{
    sqlite3* raw = nullptr;
    int opened = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // SQLite can hand back a handle even when opening fails, and that one must be closed too, so
    // it gets its owner before the result is looked at. The message is read through the handle,
    // hence before the reset.
    Database db(raw, &sqlite3_close);
    if (opened != SQLITE_OK) {
        problem = "cannot be opened: " + std::string(databaseMessage(db.get()));
        db.reset();
    }
    return db;
}

// Empty when SQLite's integrity check says "ok", otherwise its first complaint.
std::string integrityProblem(sqlite3* db)
{
    Statement check = prepareStatement(db, "PRAGMA integrity_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
        return "the integrity check does not run: " + std::string(databaseMessage(db));
    // A sound database answers with the single row "ok", a damaged one with a row for each
    // complaint, so the first row is enough. Its text belongs to the statement and is copied
    // before the statement goes away.
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    std::string text = verdict ? reinterpret_cast<const char*>(verdict) : "no answer";
    return text == "ok" ? std::string() : "the integrity check says " + text;
}

// The table's rows, or -1 when it cannot be counted.
long long rowCount(sqlite3* db, const std::string& table)
{
    Statement count = prepareStatement(db, ("SELECT count(*) FROM " + table).c_str());
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(count.get(), 0);
}

void checkPuzzlesDb(const std::string& dataDir, std::vector<std::string>& faults)
{
    std::string problem;
    // Read-only, so a missing file is an error and not a new empty database. SQLite may open a
    // damaged file without complaint, which is why the integrity check follows.
    Database db = openDatabase(dataDir + "/puzzles.db", SQLITE_OPEN_READONLY, problem);
    if (db)
        problem = integrityProblem(db.get());
    if (!problem.empty())
        faults.push_back("puzzles.db " + problem);
}

// Copies users.db and its journals to `scratch`, where the copy may be opened for writing.
bool copyUsersDb(const std::string& dataDir, const fs::path& scratch, std::string& problem)
{
    std::error_code error;
    fs::copy_file(fs::path(dataDir) / kUsersDb, scratch / kUsersDb, error);
    // A missing journal is no error. After a failed copy `error` stays set and the remaining
    // suffixes are skipped, which keeps that first message for the report.
    for (std::string_view suffix : kJournalSuffixes) {
        std::string name = kUsersDb + std::string(suffix);
        if (!error && fs::exists(fs::path(dataDir) / name, error))
            fs::copy_file(fs::path(dataDir) / name, scratch / name, error);
    }
    if (error)
        problem = "cannot be copied for its check: " + error.message();
    return !error;
}

void checkUsersDb(const std::string& dataDir, DirectoryCheck& check, std::vector<JournaledRecord>& journal)
{
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "tarnix-kills-check-XXXXXX").string();
    // mkdtemp replaces the six X in place, so `pattern` holds the real directory name afterwards.
    if (!mkdtemp(pattern.data())) {
        check.faults.push_back("no scratch directory for the users.db check");
        return;
    }
    fs::path scratch = pattern;
    std::string copy = (scratch / kUsersDb).string();
    std::string problem;
    if (copyUsersDb(dataDir, scratch, problem)) {
        // The handle lives as long as this block, so it is closed before readStatistics opens the
        // same copy below.
        if (Database db = openDatabase(copy, SQLITE_OPEN_READWRITE, problem)) {
            problem = integrityProblem(db.get());
            for (const char* table : {"config", "profiles", "statistics"}) {
                // A table that cannot be counted gives -1 and an empty one 0; both are reported
                // alike.
                if (rowCount(db.get(), table) < 1)
                    check.faults.push_back(std::string("users.db has no ") + table + " row");
            }
            if (rowCount(db.get(), "solve_records") > 0)
                journal = journaledRecords(db.get());
        }
    }
    // Statistics are read only from a copy that opened and passed its check. Otherwise they stay
    // empty, and the later count comparisons stand aside instead of adding a fault for each pack.
    if (!problem.empty())
        check.faults.push_back("users.db " + problem);
    else
        check.snapshot.statistics = readStatistics(copy);
    fs::remove_all(scratch, error);
}

void checkRecordFile(const std::string& dataDir, const PuzzleTables& tables, unsigned mode, unsigned pack,
                     DirectoryCheck& check)
{
    std::string path = recordFilePath(dataDir, mode, pack);
    std::string name = fs::path(path).filename().string();
    std::error_code error;
    bool exists = fs::exists(path, error);
    // Pushed before the early return, so each call adds one entry. The index matches the pack
    // because checkDataDirectory goes through the packs in rising order for each mode.
    check.snapshot.recordFileExists[mode].push_back(exists);
    if (!exists)
        return;
    size_t count = tables.puzzleCounts[pack];
    uintmax_t size = fs::file_size(path, error);
    // A file of the wrong size is reported once and its records are not judged. A pack of 150
    // puzzles needs 600 bytes.
    if (error || size != count * 4) {
        check.faults.push_back(name + " holds " + (error ? error.message() : std::to_string(size) + " bytes") +
                               ", not " + std::to_string(count * 4));
        return;
    }
    int damaged = 0;
    std::string named;
    const std::vector<int32_t>& records = check.snapshot.records[mode][pack];
    for (size_t puzzle = 0; puzzle < count; ++puzzle) {
        int32_t record = records[puzzle];
        // 0 means no record. With a minimum of 12, a record of 12 passes, while 11 or a negative
        // number is damaged.
        if (record == 0 || record >= static_cast<int32_t>(tables.minimumMoves[pack][puzzle]))
            continue;
        // Counting goes on after the naming stops: five damaged records give three by name, then
        // ", ..." and "(5 records)".
        if (damaged++ < kNamedRecords)
            named += (named.empty() ? "" : ", ") + std::string("puzzle ") + std::to_string(puzzle) + " holds " +
                     std::to_string(record) + " below its minimum " +
                     std::to_string(tables.minimumMoves[pack][puzzle]);
    }
    if (damaged > 0)
        check.faults.push_back(name + ": " + named + (damaged > kNamedRecords ? ", ..." : "") + " (" +
                               std::to_string(damaged) + " records)");
}

void checkVersionFile(const std::string& dataDir, DirectoryCheck& check)
{
    std::error_code error;
    fs::path path = fs::path(dataDir) / "version.dat";
    check.snapshot.versionFileExists = fs::exists(path, error);
    if (!check.snapshot.versionFileExists)
        return;
    uintmax_t size = fs::file_size(path, error);
    if (error)
        check.faults.push_back("version.dat: " + error.message());
    else if (size != 4)
        check.faults.push_back("version.dat holds " + std::to_string(size) + " bytes, not 4");
}

void checkLockFile(const std::string& dataDir, std::vector<std::string>& faults)
{
    fs::path path = fs::path(dataDir) / desktop::kDataDirectoryLockName;
    std::error_code error;
    if (!fs::exists(path, error))
        return;
    std::ifstream in(path);
    std::string header;
    std::getline(in, header);
    if (header != desktop::kDataDirectoryLockHeader)
        faults.push_back(std::string(desktop::kDataDirectoryLockName) + " starts with \"" + header + "\"");
}

void checkPuzzleSnapshot(const std::string& dataDir, DirectoryCheck& check)
{
    PuzzleSnapshotRead read = readPuzzleSnapshot((fs::path(dataDir) / kPuzzleSnapshotName).string());
    // An absent file is no fault; one that is present but gives no snapshot is.
    if (read.present && !read.snapshot)
        check.faults.push_back(std::string(kPuzzleSnapshotName) + ": " + read.fault);
    check.snapshot.inProgress = std::move(read.snapshot);
}

// The journaled records go into the snapshot's records as the next launch puts them into the files.
void foldJournal(const std::vector<JournaledRecord>& journal, Records& records)
{
    for (const JournaledRecord& record : journal) {
        // Mode, pack and puzzle are tested in this order because each later test indexes with the
        // values already passed. A row that fails is skipped here, though it still counts in
        // journaledRecords.
        if (record.mode > 1 || record.pack >= records[record.mode].size() ||
            record.puzzle >= records[record.mode][record.pack].size() || record.moves <= 0)
            continue;
        int32_t& held = records[record.mode][record.pack][record.puzzle];
        // The lower move count wins: a held 14 becomes 12 when the journal says 12 and stays 14
        // when it says 16.
        if (held == 0 || record.moves < held)
            held = record.moves;
    }
}

void checkCountsAgainstRecords(const PuzzleTables& tables, DirectoryCheck& check)
{
    const DataSnapshot& now = check.snapshot;
    if (now.statistics.empty())
        return;
    // A statistic that is not stored counts as 0, which agrees with a pack that has no records.
    auto stored = [&](const std::string& name) {
        auto found = now.statistics.find(name);
        return found == now.statistics.end() ? 0.0 : found->second;
    };
    auto compare = [&](const std::string& name, size_t records, const char* what) {
        if (stored(name) != static_cast<double>(records))
            check.faults.push_back("\"" + name + "\" is " + std::to_string(static_cast<long long>(stored(name))) +
                                   ", but " + std::to_string(records) + " " + what);
    };
    size_t threeStars = 0;
    for (unsigned mode : {0u, 1u}) {
        for (unsigned pack = 0; pack < now.records[mode].size(); ++pack) {
            size_t held = 0;
            for (size_t puzzle = 0; puzzle < now.records[mode][pack].size(); ++puzzle) {
                int32_t record = now.records[mode][pack][puzzle];
                held += record != 0 ? 1 : 0;
                // Stars count in mode 1, Challenge, alone: with a minimum of 9, a record of 9 adds
                // one and a record of 10 does not.
                if (mode == 1 && record != 0 && record <= static_cast<int32_t>(tables.minimumMoves[pack][puzzle]))
                    ++threeStars;
            }
            compare(levelCountName(mode, pack), held, "records are kept in that pack");
        }
    }
    compare(kPuzzleMasterCount, threeStars, "Challenge records have three stars");
}

// Sorts the directory's other files: a write cut short, a users database given up, or a stranger.
void checkLeftovers(const std::string& dataDir, DirectoryCheck& check)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, error)) {
        std::string name = entry.path().filename().string();
        // Tested first, since a ".tmp" name or a journal would otherwise end up among the unknown
        // files.
        if (name.ends_with(".tmp") || name.starts_with(std::string(kUsersDb) + "-"))
            check.inFlight.push_back(name);
        else if (name.starts_with(std::string(kUsersDb) + ".broken-"))
            check.faults.push_back("the users database was given up as " + name);
        else if (name != kUsersDb && name != "puzzles.db" && name != "version.dat" && name != "soak.log" &&
                 name != desktop::kDataDirectoryLockName && name != kPuzzleSnapshotName && !name.ends_with(".mvs"))
            check.faults.push_back("an unknown file " + name);
    }
    if (error)
        check.faults.push_back("the data directory cannot be listed: " + error.message());
}

void compareWithPrevious(const DataSnapshot& previous, DirectoryCheck& check)
{
    const DataSnapshot& now = check.snapshot;
    if (previous.versionFileExists && !now.versionFileExists)
        check.faults.push_back("version.dat is gone");
    for (unsigned mode : {0u, 1u}) {
        for (unsigned pack = 0; pack < previous.records[mode].size() && pack < now.records[mode].size(); ++pack) {
            std::string file = fs::path(recordFilePath("", mode, pack)).filename().string();
            if (previous.recordFileExists[mode][pack] && !now.recordFileExists[mode][pack])
                check.faults.push_back(file + " is gone");
            int lost = 0;
            // Both sides have their journaled records folded in, so a record that moved from
            // solve_records into its file between the checks is not taken for a loss.
            for (size_t puzzle = 0; puzzle < previous.records[mode][pack].size(); ++puzzle) {
                int32_t before = previous.records[mode][pack][puzzle];
                int32_t after = now.records[mode][pack][puzzle];
                // Lower is better: 14 turning into 12 is progress, into 16 or 0 a loss. lost++
                // stands last in the condition, so it counts losses alone, and just the first one
                // of a pack is described.
                if (before != 0 && (after == 0 || after > before) && lost++ == 0)
                    check.faults.push_back(file + ": puzzle " + std::to_string(puzzle) + " held " +
                                           std::to_string(before) + ", now " + std::to_string(after));
            }
            if (lost > 1)
                check.faults.push_back(file + ": " + std::to_string(lost) + " records lost or worse in all");
        }
    }
    // With no statistics at all, each count known before would look gone.
    if (now.statistics.empty())
        return;
    for (const std::string& name : progressCountNames()) {
        auto before = previous.statistics.find(name);
        auto after = now.statistics.find(name);
        if (before == previous.statistics.end())
            continue;
        if (after == now.statistics.end())
            check.faults.push_back("the statistic \"" + name + "\" is gone");
        else if (after->second < before->second)
            check.faults.push_back("\"" + name + "\" went down from " + std::to_string(before->second) + " to " +
                                   std::to_string(after->second));
    }
}

}  // namespace

bool loadPuzzleTables(PuzzleTables& tables, std::string& error)
{
    if (!useResourcesBesideProgram(error))
        return false;
    engine::FileUtils& files = engine::FileUtils::shared();
    for (unsigned pack = 0; pack < Pack::kNumberOfPacks; ++pack) {
        char name[40];
        std::snprintf(name, sizeof name, "database/minmoves%03u.dat", pack);
        std::optional<std::vector<uint8_t>> table = files.getFileData(name);
        size_t count = Pack::builtInPuzzleCount(pack);
        if (!table || table->size() < count) {
            error = std::string("the minimum-move table ") + name + " is missing or short";
            return false;
        }
        // Bytes past the pack's puzzle count are cut off, so the table has one minimum for each
        // puzzle. Both lists grow together, which keeps the pack number a valid index into either.
        table->resize(count);
        tables.puzzleCounts.push_back(count);
        tables.minimumMoves.push_back(std::move(*table));
    }
    return true;
}

DirectoryCheck checkDataDirectory(const std::string& dataDir, const PuzzleTables& tables,
                                  const DataSnapshot* previous)
{
    DirectoryCheck check;
    checkPuzzlesDb(dataDir, check.faults);
    std::vector<JournaledRecord> journal;
    checkUsersDb(dataDir, check, journal);
    // Must come before checkRecordFile, which judges the values in the snapshot and asks the disk
    // just for the file's presence and size.
    check.snapshot.records = readRecords(dataDir, tables.puzzleCounts);
    for (unsigned mode : {0u, 1u})
        for (unsigned pack = 0; pack < tables.puzzleCounts.size(); ++pack)
            checkRecordFile(dataDir, tables, mode, pack, check);
    check.journaledRecords = journal.size();
    // Folding comes after the record files are judged, so those checks see what the files
    // themselves hold. It comes before the counts are compared, because a committed solve is in
    // the counts even while its record still waits in the journal.
    foldJournal(journal, check.snapshot.records);
    checkCountsAgainstRecords(tables, check);
    checkVersionFile(dataDir, check);
    checkLockFile(dataDir, check.faults);
    checkPuzzleSnapshot(dataDir, check);
    checkLeftovers(dataDir, check);
    if (previous)
        compareWithPrevious(*previous, check);
    return check;
}

}  // namespace soak
