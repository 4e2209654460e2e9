/*
 * Loads the puzzles of an SQLite file into one list per pack and checks the file's structure
 * against the expected rules on the way. Faults go to the report and checking carries on, so one
 * run can show several; only a puzzles table that cannot be read ends it early. A row is stored
 * when its number is the next one in its pack, so a puzzle's index in the returned list equals its
 * number. Board text and move counts are passed on without being judged here.
 */
#include "tools/verify/PuzzleDatabaseCheck.h"

#include "tools/verify/SqliteFile.h"
#include "tools/verify/VerifyRules.h"

#include <cstdlib>

namespace tools {

namespace {

constexpr const char* kRule = verify_rule::kPuzzleDatabase;

std::string joined(const std::vector<std::string>& row)
{
    std::string text;
    for (const std::string& field : row)
        text += (text.empty() ? "" : "|") + field;
    return text;
}

void checkColumns(
    SqliteFile& file, const std::string& table, const std::vector<std::string>& expected, VerifyReport& report)
{
    std::string error;
    std::optional<Rows> columns = file.rows("SELECT name FROM pragma_table_info('" + table + "')", error);
    std::vector<std::string> names;
    for (const std::vector<std::string>& column : columns.value_or(Rows {}))
        names.push_back(column[0]);
    if (names != expected)
        report.fail(
            kRule, "table " + table + " has the columns (" + joined(names) + "), not (" + joined(expected) + ")");
}

void checkPacks(SqliteFile& file, const PuzzleSetRules& rules, VerifyReport& report)
{
    std::string error;
    std::optional<Rows> rows = file.rows("SELECT pack, name, puzzles FROM packs ORDER BY pack", error);
    // Built as text because query results arrive as strings; one comparison then finds missing,
    // extra and altered rows alike.
    Rows expected;
    for (int pack = 0; pack < kPackCount; ++pack) {
        expected.push_back({std::to_string(pack), std::string(kPackNames[static_cast<size_t>(pack)]),
            std::to_string(rules.counts[static_cast<size_t>(pack)])});
    }
    if (!rows) {
        report.fail(kRule, "the packs table cannot be read: " + error);
        return;
    }
    if (*rows != expected) {
        std::string found;
        for (const std::vector<std::string>& row : *rows)
            found += " (" + joined(row) + ")";
        report.fail(kRule, "the packs table holds" + (found.empty() ? std::string(" no rows") : found));
    }
}

void checkLookupIndex(SqliteFile& file, VerifyReport& report)
{
    std::string error;
    // This asks SQLite how it would run the lookup without running it. The last column describes
    // each step, and the terms in parentheses show what the index narrows by: an index on pack
    // alone shows "pack=?" and is not enough.
    std::optional<Rows> plan
        = file.rows("EXPLAIN QUERY PLAN SELECT minmove,board FROM puzzles WHERE pack=? AND puzzle=?", error);
    for (const std::vector<std::string>& step : plan.value_or(Rows {})) {
        const std::string& detail = step.back();
        if (detail.find("USING") != std::string::npos && detail.find("pack=? AND puzzle=?") != std::string::npos)
            return;
    }
    report.fail(kRule, "no index serves the lookup of a puzzle by pack and puzzle");
}

}  // namespace

StoredPacks readPuzzleDatabase(const std::string& path, const PuzzleSetRules& rules, VerifyReport& report)
{
    StoredPacks packs;
    std::string error;
    SqliteFile file = SqliteFile::openReadOnly(path, error);
    std::optional<Rows> rows;
    // The numbering check below depends on this order. The typeof columns keep the storage types,
    // which are lost once values are read as strings.
    if (file.isOpen())
        rows = file.rows("SELECT pack, puzzle, minmove, board, typeof(minmove), typeof(board) FROM puzzles"
                         " ORDER BY pack, puzzle",
            error);
    // Covers both a failed open and a failed query, with `error` set by whichever happened.
    if (!rows) {
        report.fail(kRule, "puzzles.db cannot be read: " + error);
        return packs;
    }
    checkColumns(file, "packs", {"pack", "name", "puzzles"}, report);
    checkColumns(file, "puzzles", {"pack", "puzzle", "minmove", "board"}, report);
    checkPacks(file, rules, report);
    checkLookupIndex(file, report);

    for (const std::vector<std::string>& row : *rows) {
        StoredPuzzle puzzle {std::atoi(row[0].c_str()), std::atoi(row[1].c_str()), std::atoi(row[2].c_str()), row[3]};
        std::string name = "pack " + row[0] + " puzzle " + row[1];
        // atoi turns text that is not a number into 0, so comparing with the original text keeps
        // such a row out of pack 0. The range test must come before `packs` is indexed.
        if (row[0] != std::to_string(puzzle.pack) || puzzle.pack < 0 || puzzle.pack >= kPackCount) {
            report.fail(kRule, name + " belongs to no pack");
            continue;
        }
        std::vector<StoredPuzzle>& pack = packs[static_cast<size_t>(puzzle.pack)];
        // The pack's size is the next number due. With rows 0, 1, 3, 4 the list stops at two
        // puzzles, so both 3 and 4 are reported as coming where 2 belongs. A repeated number is
        // refused the same way.
        if (row[1] != std::to_string(pack.size())) {
            report.fail(kRule, name + " comes where puzzle " + std::to_string(pack.size()) + " belongs");
            continue;
        }
        // The row is reported but kept; dropping it would make the later numbers of the pack look
        // wrong too.
        if (row[4] != "integer" || row[5] != "text")
            report.fail(kRule, name + " has a minmove of type " + row[4] + " and a board of type " + row[5]);
        pack.push_back(std::move(puzzle));
    }
    for (int pack = 0; pack < kPackCount; ++pack) {
        // Refused rows are not counted, so a gap in the numbering can also show up here as a short
        // pack.
        size_t count = packs[static_cast<size_t>(pack)].size();
        if (count != static_cast<size_t>(rules.counts[static_cast<size_t>(pack)])) {
            report.fail(kRule,
                "pack " + std::to_string(pack) + " holds " + std::to_string(count) + " puzzles, not "
                    + std::to_string(rules.counts[static_cast<size_t>(pack)]));
        }
    }
    return packs;
}

}  // namespace tools
