/*
 * Checks the puzzle thumbnails from three sides: the pixels of the sheets the build drew, fresh
 * drawings made from the same database, and databases the command has to refuse. The fixture reads
 * the shipped puzzles once for the whole suite and decodes a sheet the first time a test asks for
 * it. Expected boards come from the database, and lookOf turns sampled pixels into the same Look
 * values, so the two can be compared cell by cell. The fixture's tests need the build's sheets to
 * lie under assetsDir() before they run.
 */
#include "support/TempDirectory.h"
#include "tools/art/ThumbnailLayout.h"
#include "tools/art/ThumbnailSheets.h"
#include "tools/verify/SqliteFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using tools::art::Bitmap;
using tools::art::PixelRect;
using tools::art::PuzzleStart;
using tools::art::ThumbnailPlace;

const std::string kDatabase = TARNIX_SOURCE_DIR "/assets/root/database/puzzles.db";

// A set TARNIX_ASSETS takes precedence over the build tree, so the tests can be pointed at sheets
// kept elsewhere.
std::string assetsDir()
{
    const char* assets = std::getenv("TARNIX_ASSETS");
    return assets ? assets : TARNIX_BINARY_DIR "/assets";
}

// Reads raw bytes; binary mode keeps line-ending translation out of the comparison. A file that
// cannot be opened gives an empty string, so two missing files would compare equal unless the
// caller checks for emptiness first.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class Look { Empty, Block, Red, Other };

// What a pixel of a thumbnail shows, by colour: the cream board, a grey-blue block or the red one.
Look lookOf(uint32_t pixel)
{
    // The shift binds tighter than the mask, so red is bits 16 to 23, green 8 to 15 and blue 0 to
    // 7: 0xC82828 gives 200, 40, 40, which counts as Red.
    int r = pixel >> 16 & 255, g = pixel >> 8 & 255, b = pixel & 255;
    if (r > 230 && g > 220 && b > 190)
        return Look::Empty;
    if (r > 170 && g < 90 && b < 90)
        return Look::Red;
    // Blue must lead red by more than 20, so a neutral grey such as 130, 130, 130 ends as Other.
    if (b > r + 20 && b > 120)
        return Look::Block;
    return Look::Other;
}

// The shipped puzzles and the sheets the build drew from them, read once.
class ShippedThumbnails : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so what the tests share has to be
    // static and filled here. The assertion returns before the empty optional could be
    // dereferenced.
    static void SetUpTestSuite()
    {
        std::string error;
        std::optional<std::vector<PuzzleStart>> read = tools::art::readPuzzleStarts(kDatabase, error);
        ASSERT_TRUE(read) << error;
        puzzles_ = std::move(*read);
    }

    static const std::vector<PuzzleStart>& puzzles() { return puzzles_; }

    static const PuzzleStart& puzzle(int pack, int number)
    {
        for (const PuzzleStart& start : puzzles_)
            if (start.pack == pack && start.puzzle == number)
                return start;
        // The failure is not fatal, because ASSERT macros cannot be used in a function that
        // returns a value. The first puzzle stands in so that the reference is valid, which needs
        // a list that is not empty.
        ADD_FAILURE() << "no puzzle " << number << " in pack " << pack;
        return puzzles_.front();
    }

    // A built sheet, or an empty bitmap (with a failure) when it is missing.
    static const Bitmap& builtSheet(int sheet)
    {
        // The map lives as long as the process, and its elements stay where they are when others
        // are added, so returned references remain valid across later calls.
        static std::map<int, Bitmap> sheets;
        auto [it, added] = sheets.try_emplace(sheet);
        // Only the first request for a sheet reads the file. A failed read leaves the empty bitmap
        // in the map, so the error is reported once and later callers have to notice the emptiness
        // themselves.
        if (added) {
            std::string error;
            std::optional<Bitmap> read =
                Bitmap::readPng(assetsDir() + "/" + tools::art::thumbnailSheetFileName(sheet), error);
            if (read)
                it->second = std::move(*read);
            else
                ADD_FAILURE() << error;
        }
        return it->second;
    }

private:
    static std::vector<PuzzleStart> puzzles_;
};

std::vector<PuzzleStart> ShippedThumbnails::puzzles_;

struct PlaceCase {
    int pack;
    int puzzle;
    // In the order sheet, column, row.
    ThumbnailPlace place;
    const char* file;
};

TEST_F(ShippedThumbnails, EachPuzzleShowsItsOwnBoardInItsCell)
{
    // The cases sit on the edges of the numbering: puzzle 99 of pack 1 fills the last cell of
    // sheet 100, puzzle 100 opens sheet 101, and puzzle 5 of pack 0 shows that the column counts
    // up before the row.
    const PlaceCase cases[] = {
        {1, 99, {100, 9, 9}, "thumb0100.png"},
        {1, 100, {101, 0, 0}, "thumb0101.png"},
        {0, 5, {0, 5, 0}, "thumb0000.png"},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE("puzzle " + std::to_string(c.puzzle) + " of pack " + std::to_string(c.pack));
        ThumbnailPlace place = tools::art::thumbnailPlaceOf(c.pack, c.puzzle);
        EXPECT_EQ(place, c.place);
        EXPECT_EQ(tools::art::thumbnailSheetFileName(place.sheet), c.file);
        const Bitmap& sheet = builtSheet(place.sheet);
        ASSERT_FALSE(sheet.empty());
        ASSERT_EQ(sheet.width(), 440);
        ASSERT_EQ(sheet.height(), 440);

        // Every cell of the board shows in its middle what the database puts there.
        std::array<Look, tools::kBoardSize * tools::kBoardSize> expected;
        // Cells no block covers must show the board, so everything starts as Empty and the blocks
        // are written over it.
        expected.fill(Look::Empty);
        for (const tools::PlacedBlock& block : puzzle(c.pack, c.puzzle).blocks)
            for (int cell = 0; cell < block.length; ++cell) {
                // A block's position is its left or top cell, and it extends right or down from
                // there: a vertical block at (5,1) of length 3 covers (5,1), (5,2) and (5,3).
                int x = block.horizontal ? block.x + cell : block.x;
                int y = block.horizontal ? block.y : block.y + cell;
                expected[static_cast<size_t>(y * tools::kBoardSize + x)] = block.red ? Look::Red : Look::Block;
            }
        // The board's cells lie 6 pixels apart, the middle of the top-left one 6 pixels in.
        PixelRect thumbnail = tools::art::thumbnailRectOf(place);
        for (int y = 0; y < tools::kBoardSize; ++y)
            for (int x = 0; x < tools::kBoardSize; ++x) {
                uint32_t pixel = sheet.pixel(thumbnail.x + 6 + 6 * x, thumbnail.y + 6 + 6 * y);
                EXPECT_EQ(lookOf(pixel), expected[static_cast<size_t>(y * tools::kBoardSize + x)])
                    << "cell " << x << "," << y << " pixel " << std::hex << pixel;
            }
        // The exit: the red row runs through the right rim, the rows beside it do not.
        EXPECT_EQ(lookOf(sheet.pixel(thumbnail.x + 42, thumbnail.y + 6 + 6 * tools::kRedRow)), Look::Empty);
        // 42 is one step of 6 past the last column's middle at 36, so it lies on the rim. The two
        // heights are the middles of the rows above and below the red one: for row 2 they are 12
        // and 24, around 18.
        EXPECT_NE(lookOf(sheet.pixel(thumbnail.x + 42, thumbnail.y + 6 * tools::kRedRow)), Look::Empty);
        EXPECT_NE(lookOf(sheet.pixel(thumbnail.x + 42, thumbnail.y + 12 + 6 * tools::kRedRow)), Look::Empty);
    }
}

TEST_F(ShippedThumbnails, EveryPuzzleHasItsThumbnailAndNothingElseIsDrawn)
{
    // Pairs of sheet and cell index, with cells numbered row by row as in the loop below; column 9
    // of row 9 is index 99 with ten columns.
    std::set<std::pair<int, int>> drawn;
    std::set<int> sheetNumbers;
    for (const PuzzleStart& start : puzzles()) {
        ThumbnailPlace place = tools::art::thumbnailPlaceOf(start.pack, start.puzzle);
        drawn.emplace(place.sheet, place.row * tools::art::kThumbnailColumns + place.column);
        sheetNumbers.insert(place.sheet);
    }
    // Each pack starts at a sheet number of its own, 0, 100, 200 and 300. Without this check a
    // pack absent from the database would go unnoticed, since the loop below visits only sheets
    // that have puzzles.
    for (int pack = 0; pack < 4; ++pack)
        EXPECT_TRUE(sheetNumbers.count(pack * 100)) << "pack " << pack;
    for (int number : sheetNumbers) {
        const Bitmap& sheet = builtSheet(number);
        ASSERT_FALSE(sheet.empty());
        for (int index = 0; index < tools::art::kThumbnailsPerSheet; ++index) {
            PixelRect rect =
                tools::art::thumbnailRectOf({number, index % tools::art::kThumbnailColumns,
                                             index / tools::art::kThumbnailColumns});
            // Cropping first makes the bounds relative to the cell, so one expected rectangle
            // serves all positions on the sheet.
            PixelRect bounds = sheet.crop(rect).opaqueBounds();
            if (drawn.count({number, index})) {
                // The tray fills the square but for its rounded corners.
                EXPECT_EQ(bounds, (PixelRect{0, 0, 44, 44})) << "sheet " << number << " cell " << index;
                // The bounds would also match a hollow frame, so the middle is checked as well.
                EXPECT_EQ(sheet.alpha(rect.x + 22, rect.y + 22), 255) << "sheet " << number << " cell " << index;
            } else {
                EXPECT_EQ(bounds, PixelRect()) << "sheet " << number << " cell " << index << " has no puzzle";
            }
        }
    }
}

// Draws all sheets twice into separate directories and compares the files byte for byte, with each
// other and then with the build's. A change to the drawing code therefore needs the build's sheets
// drawn again before this passes.
TEST_F(ShippedThumbnails, DrawingIsDeterministicAndMatchesTheBuild)
{
    TempDirectory first;
    TempDirectory second;
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(tools::art::writeThumbnailSheets(kDatabase, first.path(), out, error)) << error;
    ASSERT_TRUE(tools::art::writeThumbnailSheets(kDatabase, second.path(), out, error)) << error;
    std::set<int> sheetNumbers;
    for (const PuzzleStart& start : puzzles())
        sheetNumbers.insert(tools::art::thumbnailPlaceOf(start.pack, start.puzzle).sheet);
    for (int number : sheetNumbers) {
        std::string name = tools::art::thumbnailSheetFileName(number);
        std::string bytes = contents(first.file(name));
        // Stops here if the sheet was not written, because contents() returns the same empty
        // string for any missing file.
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, contents(second.file(name))) << name;
        EXPECT_EQ(bytes, contents(assetsDir() + "/" + name)) << name << " is not what the build should have drawn";
    }
}

struct BadDatabase {
    const char* what;
    // SQL tuples of pack, puzzle and board, appended to the INSERT after a valid first row.
    const char* rows;
    const char* message;
};

TEST(ThumbnailDatabase, PuzzlesWithoutAPlaceOrABoardStopTheDrawing)
{
    // The number limits follow from the sheet names: puzzle 10000 of pack 1 would fall on sheet
    // 100 + 100 = 200, where pack 2 begins, and pack 100 would need sheet 10000, one digit more
    // than the four in a file name.
    const BadDatabase cases[] = {
        {"malformed board", "(0,7,'0,2,1,1,2 x')", "puzzle 7 of pack 0: the board string"},
        {"puzzle past the pack's sheets", "(1,10000,'0,2,1,1,2 ')", "puzzle 10000 of pack 1 has no thumbnail place"},
        {"negative puzzle", "(0,-1,'0,2,1,1,2 ')", "puzzle -1 of pack 0 has no thumbnail place"},
        {"pack past four digits", "(100,0,'0,2,1,1,2 ')", "puzzle 0 of pack 100 has no thumbnail place"},
        {"puzzle listed twice", "(2,3,'0,2,1,1,2 '),(2,3,'1,2,1,1,2 ')", "puzzle 3 of pack 2 is listed twice"},
        {"no board", "(0,1,NULL)", "puzzle 1 of pack 0: the board string 'NULL'"},
    };
    for (const BadDatabase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        std::string error;
        {
            // The inner scope destroys this object before the command opens the same file.
            tools::SqliteFile database = tools::SqliteFile::create(dir.file("puzzles.db"), error);
            ASSERT_TRUE(database.isOpen()) << error;
            // The valid puzzle 0 of pack 0 belongs on thumb0000.png. As that file must not exist
            // afterwards, the bad row has to be found before any drawing is written, not when its
            // turn comes.
            ASSERT_TRUE(database.exec("CREATE TABLE puzzles(pack INTEGER, puzzle INTEGER, minmove INTEGER, board TEXT);"
                                      "INSERT INTO puzzles(pack,puzzle,board) VALUES (0,0,'0,2,1,1,2 '),"
                                      + std::string(c.rows),
                                      error))
                << error;
        }
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(tools::art::runThumbsCommand({"--db", dir.file("puzzles.db"), "--out", dir.file("out")}, out, err), 1);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_FALSE(std::filesystem::exists(dir.file("out/thumb0000.png"))) << "nothing is written";
    }
}

}  // namespace
