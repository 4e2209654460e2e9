/*
 * Compares a users database with the constants in UsersDatabaseContent and reports each difference
 * under one rule. The file is opened read-only, its table names are listed, and then columns, the
 * config and profile rows and the statistics are checked in turn. Only an unreadable file or table
 * list ends the check early; after other faults it goes on, so one run shows them all. Values are
 * compared as the text that SqliteFile::rows returns.
 */
#include "tools/verify/UsersDatabaseCheck.h"

#include "tools/verify/SqliteFile.h"
#include "tools/verify/UsersDatabaseContent.h"
#include "tools/verify/VerifyRules.h"

#include <algorithm>
#include <set>

namespace tools {

namespace {

constexpr const char* kRule = verify_rule::kUsersDatabase;

// Each row becomes a bracketed list with a space before it, so the text can follow a word
// directly: the row 1, Player gives " (1, Player)".
std::string described(const Rows& rows)
{
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        text += " (";
        for (size_t index = 0; index < row.size(); ++index)
            text += (index > 0 ? ", " : "") + row[index];
        text += ")";
    }
    return text.empty() ? " no rows" : text;
}

void checkTable(SqliteFile& file, const TableDefinition& table, VerifyReport& report)
{
    std::string error;
    // coalesce turns a missing default into empty text, which matches an empty defaultValue;
    // otherwise rows would give "NULL". A table that does not exist yields no rows here, not an
    // error.
    std::optional<Rows> columns = file.rows(
        "SELECT name, type, coalesce(dflt_value, ''), pk FROM pragma_table_info('" + std::string(table.name) + "')",
        error);
    Rows expected;
    for (const ColumnDefinition& column : table.columns) {
        // SQLite gives pk as 0 for a column outside the primary key, and 1 for the only column of
        // a key.
        expected.push_back({std::string(column.name), std::string(column.type), std::string(column.defaultValue),
            column.primaryKey ? "1" : "0"});
    }
    if (!columns || *columns != expected)
        report.fail(
            kRule, "table " + std::string(table.name) + " has the columns" + described(columns.value_or(Rows {})));
}

void checkRows(
    SqliteFile& file, const std::string& query, const Rows& expected, const std::string& what, VerifyReport& report)
{
    std::string error;
    std::optional<Rows> rows = file.rows(query, error);
    // The comparison covers the number of rows, their order and each text, so an extra row is a
    // fault too.
    if (!rows)
        report.fail(kRule, what + " cannot be read: " + error);
    else if (*rows != expected)
        report.fail(kRule, what + " holds" + described(*rows) + " instead of" + described(expected));
}

void checkStatistics(SqliteFile& file, VerifyReport& report)
{
    std::string error;
    // SQLite does the comparison with 0, so a good row reads name, "1", "real" however a zero
    // would print. A null value gives "NULL" for the comparison and fails.
    std::optional<Rows> rows = file.rows("SELECT name, value = 0, typeof(value) FROM statistics", error);
    if (!rows) {
        report.fail(kRule, "the statistics cannot be read: " + error);
        return;
    }
    std::set<std::string> wanted(kStatisticNames.begin(), kStatisticNames.end());
    std::set<std::string> seen;
    for (const std::vector<std::string>& row : *rows) {
        // Only wanted names enter seen, and a second insert of the same name fails, which reveals
        // the duplicate.
        if (!wanted.count(row[0]))
            report.fail(kRule, "the statistics hold an unknown name '" + row[0] + "'");
        else if (!seen.insert(row[0]).second)
            report.fail(kRule, "the statistics hold '" + row[0] + "' twice");
        if (row[1] != "1" || row[2] != "real")
            report.fail(kRule, "the statistic '" + row[0] + "' does not start at 0 as a number");
    }
    for (const std::string& name : wanted) {
        if (!seen.count(name))
            report.fail(kRule, "the statistics have no row for '" + name + "'");
    }
}

}  // namespace

void checkUsersDatabase(const std::string& path, VerifyReport& report)
{
    std::string error;
    SqliteFile file = SqliteFile::openReadOnly(path, error);
    std::optional<Rows> tables;
    if (file.isOpen())
        tables = file.rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", error);
    // Covers both a failed open, where tables was never filled, and a failed query; error holds
    // the message of whichever happened.
    if (!tables) {
        report.fail(kRule, "users.db cannot be read: " + error);
        return;
    }
    // The query sorts by name, so the order in which the tables were created does not matter.
    if (*tables != Rows {{"config"}, {"profiles"}, {"statistics"}})
        report.fail(kRule, "users.db holds the tables" + described(*tables));
    for (const TableDefinition& table : {kConfigTable, kProfilesTable, kStatisticsTable})
        checkTable(file, table, report);

    // One row of text in the order of the SELECT below: kConfigRow becomes "1", "1", "0", "1",
    // "1", "3". The array and the column list must change together.
    Rows config(1);
    for (int value : kConfigRow)
        config[0].push_back(std::to_string(value));
    checkRows(file, "SELECT music, sound, theme, tutorial_hint, tutorial_undo, theme_count FROM config", config,
        "the config table", report);
    // The key and name come first, then the six numbers: "1", "Player", five times "0" and "10".
    Rows profile = {{std::to_string(kProfileKey), std::string(kProfileName)}};
    for (int value : kProfileValues)
        profile[0].push_back(std::to_string(value));
    checkRows(file, "SELECT pk, name, mode, pack1, puzzle1, pack2, puzzle2, hintpoint FROM profiles", profile,
        "the profiles table", report);
    checkStatistics(file, report);
}

}  // namespace tools
