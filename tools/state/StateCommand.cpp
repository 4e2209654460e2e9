/*
 * Looks up one puzzle's board text in an SQLite database and converts it to a state string. The
 * text becomes a list of blocks, the blocks are checked against the board rules, and the packed
 * position is then written out as characters. The stages share one `error` string and pass failure
 * on as an empty optional, so a single message at the end reports whichever stage failed.
 */
#include "tools/state/StateCommand.h"

#include "tools/verify/BoardLayout.h"
#include "tools/verify/CommandArguments.h"
#include "tools/verify/SqliteFile.h"

#include <sqlite3.h>

#include <filesystem>
#include <ostream>
#include <system_error>

namespace tools {

namespace {

// The shipped puzzle database among the resources beside the program: build/assets in a build
// tree, share/tarnix/assets under an installation prefix.
std::string shippedDatabase()
{
    std::error_code error;
    // On Linux this link names the running executable, so the lookup does not depend on the
    // working directory. With the error_code overload a failed read gives an empty path instead of
    // an exception.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::filesystem::path bin = program.parent_path();
    // For a program at /opt/t/bin/p the candidates are /opt/t/assets and then
    // /opt/t/share/tarnix/assets.
    for (const std::filesystem::path& assets : {bin.parent_path() / "assets", bin.parent_path() / "share/tarnix/assets"}) {
        std::filesystem::path database = assets / "database" / "puzzles.db";
        if (std::filesystem::is_regular_file(database, error))
            return database.string();
    }
    // With neither file present a path is still returned, so the message about the failed open can
    // name it.
    return (bin.parent_path() / "assets" / "database" / "puzzles.db").string();
}

// The board string of one puzzle; nullopt with `error` set when there is none.
std::optional<std::string> boardOf(SqliteFile& database, uint64_t pack, uint64_t puzzle, std::string& error)
{
    Statement query = database.prepare(
        "SELECT board FROM puzzles WHERE pack = ?1 AND puzzle = ?2", error);
    if (!query)
        return std::nullopt;
    sqlite3_bind_int64(query.get(), 1, static_cast<sqlite3_int64>(pack));
    sqlite3_bind_int64(query.get(), 2, static_cast<sqlite3_int64>(puzzle));
    int step = sqlite3_step(query.get());
    if (step != SQLITE_ROW) {
        // SQLITE_DONE means the query ran and matched nothing; other codes are database errors
        // that SQLite describes itself.
        error = step == SQLITE_DONE ? "no puzzle " + std::to_string(puzzle) + " in pack " + std::to_string(pack)
                                    : sqlite3_errmsg(database.handle());
        return std::nullopt;
    }
    const unsigned char* text = sqlite3_column_text(query.get(), 0);
    // The text is copied because SQLite's pointer does not outlive the statement. A NULL column
    // gives a null pointer, which std::string must not be built from.
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace

int runStateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CommandArguments arguments("state", args, {"--db"}, err);
    if (!arguments.ok())
        return 2;
    const std::vector<std::string>& positional = arguments.positional();
    auto number = [](const std::string& text) -> std::optional<uint64_t> {
        // Nine digits at most keep stoull from overflowing, and the digit test refuses the signs
        // and leading spaces it would accept.
        if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoull(text);
    };
    std::optional<uint64_t> pack = positional.size() == 2 ? number(positional[0]) : std::nullopt;
    std::optional<uint64_t> puzzle = positional.size() == 2 ? number(positional[1]) : std::nullopt;
    if (!pack || !puzzle) {
        err << "tarnix-puzzles state: expected PACK and PUZZLE, two numbers from 0\n"
            << "usage: tarnix-puzzles state [--db FILE] PACK PUZZLE\n";
        return 2;
    }

    std::string path = arguments.text("--db").value_or(shippedDatabase());
    std::string error;
    SqliteFile database = SqliteFile::openReadOnly(path, error);
    if (!database.isOpen()) {
        err << "tarnix-puzzles state: cannot read '" << path << "': " << error << "\n";
        return 2;
    }
    std::optional<std::string> board = boardOf(database, *pack, *puzzle, error);
    std::optional<BlockList> blocks = board ? blocksOfBoardString(*board, error) : std::nullopt;
    // This has to come before positionOf, which writes cells without checking bounds.
    if (blocks && !isLegalLayout(*blocks, error))
        blocks.reset();
    if (!blocks) {
        err << "tarnix-puzzles state: " << path << ": " << error << "\n";
        return 2;
    }
    out << stateStringOf(positionOf(*blocks)) << "\n";
    return 0;
}

}  // namespace tools
