// Board texts as the game reads them: the input is the `board` column of a puzzle in an in-memory
// puzzle database, loaded by a puzzle onto a 6 by 6 board with the five block frames loaded. Any
// text loads; the blocks made are tagged in order without gaps, each lies on the board, no two
// share a cell, the board marks exactly their cells, and the position string covers the board.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "fuzz/support/FuzzSupport.h"
#include "puzzle/Block.h"
#include "puzzle/rules/Board.h"
#include "puzzle/Puzzle.h"
#include "puzzle/support/BlockSheet.h"
#include "puzzle/support/FakePuzzleHost.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzz_support::check;

// Bound to the minmove column on every run and expected back after the load, which ties the loaded
// puzzle to the row just written.
constexpr int kMinimumMoves = 17;

// Built once by setUp and reused for every input, so the board and the puzzle carry state from one
// run into the next. The two SQLite handles are raw pointers that stay open until the process
// ends.
struct World {
    sqlite3* database = nullptr;
    sqlite3_stmt* store = nullptr;
    engine::RefPtr<Board> board;
    engine::RefPtr<puzzle_testing::FakePuzzleHost> host;
    engine::RefPtr<Puzzle> puzzle;
};

World* world = nullptr;

// Returns false at the first step that fails, which can leave `world` null or half built. The
// content scale factor has to be set before the block sheet is written, because the sheet is made
// for that scale.
bool setUp()
{
    engine::setLogSink([](const std::string&) {});
    engine::Director* director = engine::Director::shared();
    director->setBackend(engine::SoftwareBackend::create(640, 960));
    director->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    director->setContentScaleFactor(2.0f);

    std::string folder = fuzz_support::makeScratchFolder();
    std::string sheet = puzzle_testing::writeBlockSheet(folder, director->getContentScaleFactor());
    if (sheet.empty() || !engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet))
        return false;

    world = new World;
    // The fixed rowid 1 makes each run's insert replace the row of the run before, so the table
    // never holds more than one puzzle, pack 0 puzzle 0.
    if (sqlite3_open(":memory:", &world->database) != SQLITE_OK ||
        sqlite3_exec(world->database, "CREATE TABLE puzzles (pack INTEGER, puzzle INTEGER, minmove INTEGER, board TEXT)",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(world->database, "INSERT OR REPLACE INTO puzzles (rowid, pack, puzzle, minmove, board) "
                                            "VALUES (1, 0, 0, ?, ?)", -1, &world->store, nullptr) != SQLITE_OK)
        return false;
    world->board = Board::create(6, 6);
    world->board->setContentSize(engine::Size(300, 300));
    world->host = puzzle_testing::FakePuzzleHost::create(world->board, world->database);
    world->puzzle = Puzzle::createWithGame(world->host, world->board, world->host);
    if (!world->puzzle)
        return false;
    world->puzzle->setContentSize(engine::Size(300, 300));
    engine::AutoreleasePool::shared().drain();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    check(setUp());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sqlite3_bind_int(world->store, 1, kMinimumMoves);
    // SQLITE_STATIC makes SQLite use the input's bytes in place, which is enough because the
    // statement is stepped before this call returns and bound anew before the next step.
    sqlite3_bind_text(world->store, 2, reinterpret_cast<const char*>(data), static_cast<int>(size), SQLITE_STATIC);
    check(sqlite3_step(world->store) == SQLITE_DONE);
    // Without the reset the next run's bind calls would be refused with SQLITE_MISUSE.
    sqlite3_reset(world->store);

    Puzzle& puzzle = *world->puzzle;
    Board& board = *world->board;
    // Blocks left from the previous input would otherwise come first among the children and upset
    // the tag and cell checks below.
    puzzle.removeAllChildren();
    check(puzzle.loadPuzzle(0, 0));
    check(puzzle.getMinimumMoves() == kMinimumMoves);

    // Index of the block covering each cell, or -1 for none. Cells are numbered row by row: on six
    // columns, x 2 and y 1 give 2 + 6 * 1 = 8.
    std::vector<int> owner(static_cast<size_t>(board.getGridSize()), -1);
    int blocks = 0;
    for (const auto& child : puzzle.getChildren()) {
        const Block* block = dynamic_cast<const Block*>(child.get());
        check(block && block->getTag() == Puzzle::kFirstBlockTag + blocks);
        int x = static_cast<int>(block->getGridPos().x);
        int y = static_cast<int>(block->getGridPos().y);
        // A block extends from its grid position towards higher x or y: a vertical one of length 3
        // at (2, 1) takes cells 8, 14 and 20.
        for (int i = 0; i < block->getLength(); ++i) {
            int cx = block->isHorizontal() ? x + i : x;
            int cy = block->isHorizontal() ? y : y + i;
            // Both coordinates are checked before they are combined, since x 6 in row 0 would
            // otherwise pass as cell 6, the start of row 1.
            check(cx >= 0 && cx < board.getColumns() && cy >= 0 && cy < board.getRows());
            int& cell = owner[static_cast<size_t>(cx + board.getColumns() * cy)];
            check(cell == -1);
            cell = blocks;
            check(board.cellAt(cx, cy) == Board::cellCodeFor(block->placement()));
        }
        ++blocks;
    }
    check(blocks == puzzle.getBlockCount());

    std::string state = puzzle.puzzleString();
    check(state.size() == owner.size());
    for (size_t cell = 0; cell < owner.size(); ++cell) {
        int x = static_cast<int>(cell) % board.getColumns();
        int y = static_cast<int>(cell) / board.getColumns();
        // The loop over the blocks looked only at covered cells; this also catches a cell marked
        // on the board or in the string that no block covers.
        check((owner[cell] == -1) == (board.cellAt(x, y) == Board::kEmpty));
        check((owner[cell] == -1) == (state[cell] == '.'));
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}
