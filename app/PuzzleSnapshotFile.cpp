/*
 * Keeps the snapshot of one puzzle as a text file and looks up a puzzle's board in the puzzle
 * database. Writing encodes the snapshot and hands the bytes to replaceFileAtomically(); reading
 * goes back through readFileHead() and PuzzleSnapshot::decode(). Nothing is cached here, so each
 * call works on the file or database it is given.
 */
#include "app/PuzzleSnapshotFile.h"

#include "app/RecordFile.h"
#include "app/SqlStatement.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// A snapshot of the longest history a player could make stays well below this; a longer file is none.
constexpr size_t kMostBytes = 2 * 1024 * 1024;

}  // namespace

std::string puzzleSnapshotPath()
{
    return engine::FileUtils::shared().getWritablePath() + kPuzzleSnapshotName;
}

PuzzleSnapshotRead readPuzzleSnapshot(const std::string& path)
{
    PuzzleSnapshotRead read;
    if (::access(path.c_str(), F_OK) != 0)
        return read;
    // Set before the read, so a file that exists but cannot be read or decoded still counts as
    // present.
    read.present = true;
    // Asks for one byte over the limit: a file of exactly 2097152 bytes is still decoded, while a
    // longer one fills all 2097153 and is refused.
    std::optional<std::vector<uint8_t>> bytes = readFileHead(path, kMostBytes + 1);
    if (!bytes)
        read.fault = std::string("it cannot be read: ") + std::strerror(errno);
    else if (bytes->size() > kMostBytes)
        read.fault = "it is longer than " + std::to_string(kMostBytes) + " bytes";
    else
        read.snapshot = PuzzleSnapshot::decode(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), read.fault);
    return read;
}

bool writePuzzleSnapshot(const std::string& path, const PuzzleSnapshot& snapshot)
{
    // Held in a local because the span passed on only points into it.
    std::string text = snapshot.encode();
    return replaceFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void removePuzzleSnapshot(const std::string& path)
{
    // A temporary file a kill left beside it goes too.
    for (const std::string& file : {path, path + ".tmp"})
        if (::unlink(file.c_str()) != 0 && errno != ENOENT)
            engine::log("PuzzleSnapshot: cannot remove %s: %s", file.c_str(), std::strerror(errno));
}

std::optional<std::string> puzzleBoardString(sqlite3* db, unsigned pack, unsigned puzzle)
{
    Statement query = prepareStatement(db, "SELECT board FROM puzzles WHERE pack=? AND puzzle=?");
    if (!query) {
        engine::log("ERROR: Failed to prepare statement with message '%s'.", databaseMessage(db));
        return std::nullopt;
    }
    sqlite3_bind_int(query.get(), 1, static_cast<int>(pack));
    sqlite3_bind_int(query.get(), 2, static_cast<int>(puzzle));
    int result = sqlite3_step(query.get());
    if (result != SQLITE_ROW) {
        // SQLITE_DONE means no such row, an ordinary answer that is not logged.
        if (result != SQLITE_DONE)
            engine::log("ERROR: Failed to read puzzle %u of pack %u with message '%s'.", puzzle, pack,
                        databaseMessage(db));
        return std::nullopt;
    }
    const unsigned char* text = sqlite3_column_text(query.get(), 0);
    // A NULL board gives an empty string, which leaves nullopt for a missing row or a failure.
    if (!text)
        return std::string();
    // Copied here because the text belongs to the statement, which is finalized on return.
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(query.get(), 0)));
}
