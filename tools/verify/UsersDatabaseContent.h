#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tools {

// The users database the game ships: its tables at the newest schema (the config columns that
// older versions lacked carry the defaults their schema update adds them with) and its first rows.
struct ColumnDefinition {
    std::string_view name;
    std::string_view type;
    // The declared default as SQL text, empty for none.
    std::string_view defaultValue;
    bool primaryKey = false;
};

struct TableDefinition {
    std::string_view name;
    std::span<const ColumnDefinition> columns;
};

inline constexpr ColumnDefinition kConfigColumns[] = {
    {"music", "INTEGER", ""},
    {"sound", "INTEGER", ""},
    {"theme", "INTEGER", ""},
    {"tutorial_hint", "INTEGER", "1"},
    {"tutorial_undo", "INTEGER", "1"},
    {"theme_count", "INTEGER", "3"},
};
inline constexpr ColumnDefinition kProfileColumns[] = {
    {"pk", "INTEGER", "", true},
    {"name", "TEXT", ""},
    {"mode", "INTEGER", ""},
    {"pack1", "INTEGER", ""},
    {"puzzle1", "INTEGER", ""},
    {"pack2", "INTEGER", ""},
    {"puzzle2", "INTEGER", ""},
    {"hintpoint", "INTEGER", ""},
};
inline constexpr ColumnDefinition kStatisticsColumns[] = {{"name", "TEXT", ""}, {"value", "REAL", ""}};

inline constexpr TableDefinition kConfigTable = {"config", kConfigColumns};
inline constexpr TableDefinition kProfilesTable = {"profiles", kProfileColumns};
inline constexpr TableDefinition kStatisticsTable = {"statistics", kStatisticsColumns};

// The config row: music, sound, theme, tutorial_hint, tutorial_undo, theme_count.
inline constexpr std::array<int, 6> kConfigRow = {1, 1, 0, 1, 1, 3};

// The player's profile: pk 1, in Relax mode at the first puzzle of both modes, with 10 hint points.
inline constexpr int kProfileKey = 1;
inline constexpr std::string_view kProfileName = "Player";
// mode, pack1, puzzle1, pack2, puzzle2, hintpoint.
inline constexpr std::array<int, 6> kProfileValues = {0, 0, 0, 0, 0, 10};

// Every statistic the game counts, each shipped with the value 0.
inline constexpr std::array<std::string_view, 22> kStatisticNames = {
    "relax.beginner.count",
    "relax.intermediate.count",
    "relax.advanced.count",
    "relax.expert.count",
    "challenge.beginner.count",
    "challenge.intermediate.count",
    "challenge.advanced.count",
    "challenge.expert.count",
    "puzzlemaster.count",
    "relax.total.count",
    "challenge.total.count",
    "relax.total.time",
    "challenge.total.time",
    "moves.count",
    "relax.beginner.last.count",
    "relax.intermediate.last.count",
    "relax.advanced.last.count",
    "relax.expert.last.count",
    "challenge.beginner.last.count",
    "challenge.intermediate.last.count",
    "challenge.advanced.last.count",
    "challenge.expert.last.count",
};

// "CREATE TABLE name(column type [PRIMARY KEY] [DEFAULT value], ...)".
std::string createTableSql(const TableDefinition& table);

}  // namespace tools
