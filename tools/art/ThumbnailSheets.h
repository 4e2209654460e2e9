#pragma once

#include "tools/art/Bitmap.h"
#include "tools/verify/BoardLayout.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tools::art {

// One puzzle of the puzzle database with the blocks of its start position.
struct PuzzleStart {
    int pack = 0;
    int puzzle = 0;
    BlockList blocks;
};

// Every puzzle of every pack in the database at `path`, by pack and puzzle. nullopt with the
// reason in `error` when the database cannot be read, a board string is malformed, a puzzle is
// listed twice or a pack or puzzle number has no thumbnail place (packs 0 to 99, puzzles 0 to 9999).
std::optional<std::vector<PuzzleStart>> readPuzzleStarts(const std::string& path, std::string& error);

// The thumbnail sheets of the puzzles by sheet number: 440 x 440 pixels, each puzzle's board in
// its place and transparent where no puzzle is. The puzzles must have distinct numbers inside
// the thumbnail range, as readPuzzleStarts gives them.
std::map<int, Bitmap> renderThumbnailSheets(const std::vector<PuzzleStart>& puzzles);

// Reads the database and writes outDir/thumb%04d.png for every sheet, one line per file to `out`.
// False with the reason in `error`; sheets written before the failure stay.
bool writeThumbnailSheets(const std::string& databasePath, const std::string& outDir, std::ostream& out,
                          std::string& error);

// `thumbs --db FILE --out DIR`. Returns 0 when every sheet was written, 1 when the database
// cannot be used or a sheet written, 2 for bad arguments; messages go to `err`.
int runThumbsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools::art
