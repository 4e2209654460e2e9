/*
 * Turns the puzzle database into PNG sheets of small boards. runThumbsCommand reads the options
 * and hands over to writeThumbnailSheets, which reads and checks every row, creates the output
 * directory, draws all the sheets in memory and then writes them out one by one. A bad row
 * therefore stops the command before any directory or image is made. Failures travel up as text in
 * the caller's error string, which is printed once at the end.
 */
#include "tools/art/ThumbnailSheets.h"

#include "tools/art/ThumbnailLayout.h"
#include "tools/art/ThumbnailPainter.h"
#include "tools/cli/RequiredOptions.h"
#include "tools/verify/SqliteFile.h"

#include <charconv>
#include <filesystem>
#include <ostream>
#include <set>
#include <utility>

namespace tools::art {

namespace {

// The whole text must be a number from 0 to last: "12a", " 12", an empty text and a value too
// large for int all give nullopt.
std::optional<int> numberIn(const std::string& text, int last)
{
    int value = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || value < 0 || value > last)
        return std::nullopt;
    return value;
}

// Takes the numbers as the database's own text, so that a message can also quote a value that is
// no number.
std::string nameOf(const std::string& pack, const std::string& puzzle)
{
    return "puzzle " + puzzle + " of pack " + pack;
}

}  // namespace

std::optional<std::vector<PuzzleStart>> readPuzzleStarts(const std::string& path, std::string& error)
{
    SqliteFile database = SqliteFile::openReadOnly(path, error);
    if (!database.isOpen())
        return std::nullopt;
    std::optional<Rows> rows = database.rows("SELECT pack,puzzle,board FROM puzzles ORDER BY pack,puzzle", error);
    if (!rows) {
        error = path + ": " + error;
        return std::nullopt;
    }
    std::vector<PuzzleStart> puzzles;
    std::set<std::pair<int, int>> listed;
    for (const std::vector<std::string>& row : *rows) {
        // Both numbers are checked here because renderThumbnailSheets passes them to
        // thumbnailPlaceOf without looking at them again.
        std::optional<int> pack = numberIn(row[0], kLastThumbnailPack);
        std::optional<int> puzzle = numberIn(row[1], kLastThumbnailPuzzle);
        if (!pack || !puzzle) {
            error = path + ": " + nameOf(row[0], row[1]) + " has no thumbnail place (packs 0 to " +
                    std::to_string(kLastThumbnailPack) + ", puzzles 0 to " + std::to_string(kLastThumbnailPuzzle) +
                    ")";
            return std::nullopt;
        }
        std::string reason;
        std::optional<BlockList> blocks = blocksOfBoardString(row[2], reason);
        if (!blocks) {
            error = path + ": " + nameOf(row[0], row[1]) + ": " + reason;
            return std::nullopt;
        }
        // The set holds parsed numbers, not text, so "7" and "07" count as the same puzzle. A
        // second entry would be painted over the first one's place.
        if (!listed.emplace(*pack, *puzzle).second) {
            error = path + ": " + nameOf(row[0], row[1]) + " is listed twice";
            return std::nullopt;
        }
        puzzles.push_back(PuzzleStart{*pack, *puzzle, std::move(*blocks)});
    }
    return puzzles;
}

std::map<int, Bitmap> renderThumbnailSheets(const std::vector<PuzzleStart>& puzzles)
{
    std::map<int, Bitmap> sheets;
    for (const PuzzleStart& start : puzzles) {
        ThumbnailPlace place = thumbnailPlaceOf(start.pack, start.puzzle);
        // try_emplace leaves a sheet that already exists untouched. The blank bitmap is made only
        // when a sheet number first turns up, so later puzzles join the boards already drawn on
        // it.
        auto [sheet, added] = sheets.try_emplace(place.sheet);
        if (added)
            sheet->second = Bitmap::blank(kThumbnailSheetSide, kThumbnailSheetSide);
        // Each board gets its own context, so no colour, path or clip carries over from the one
        // before.
        cairo_t* cr = cairo_create(sheet->second.surface());
        PixelRect rect = thumbnailRectOf(place);
        paintThumbnail(cr, rect.x, rect.y, start.blocks);
        cairo_destroy(cr);
    }
    return sheets;
}

bool writeThumbnailSheets(const std::string& databasePath, const std::string& outDir, std::ostream& out,
                          std::string& error)
{
    std::optional<std::vector<PuzzleStart>> puzzles = readPuzzleStarts(databasePath, error);
    if (!puzzles)
        return false;
    std::error_code failure;
    std::filesystem::create_directories(outDir, failure);
    if (failure) {
        error = "cannot create '" + outDir + "': " + failure.message();
        return false;
    }
    // The map gives the sheets in ascending number, and a file's line is printed only after that
    // file was written.
    for (const auto& [number, sheet] : renderThumbnailSheets(*puzzles)) {
        std::string name = thumbnailSheetFileName(number);
        if (!sheet.writePng((std::filesystem::path(outDir) / name).string(), error))
            return false;
        out << name << ": " << sheet.width() << " x " << sheet.height() << " pixels\n";
    }
    return true;
}

int runThumbsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::optional<std::vector<std::string>> values = readRequiredOptions(
        "tarnix-art thumbs", args, {"--db", "--out"}, "usage: tarnix-art thumbs --db FILE --out DIR\n", err);
    if (!values)
        return 2;
    // The values come back in the order the names were passed: --db first, then --out.
    const std::string& databasePath = (*values)[0];
    const std::string& outDir = (*values)[1];
    std::string error;
    if (!writeThumbnailSheets(databasePath, outDir, out, error)) {
        err << "tarnix-art thumbs: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tools::art
