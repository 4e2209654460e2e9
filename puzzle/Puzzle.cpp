/*
 * Places blocks from board-string descriptors, writes the position out as text for the solver, and
 * steps blocks back and forth through two histories of move records. A placed block lives in two
 * places, as a child node and as occupied cells on the board, so loading and restarting empty the
 * board before the blocks are set up. Undo takes a record from the move history and leaves one in
 * the redo history, which redo then consumes. Searches for blocks walk the children with a cast,
 * because the waiting panel is a child too.
 */
#include "puzzle/Puzzle.h"

#include "engine/base/Log.h"
#include "puzzle/Block.h"
#include "puzzle/rules/BoardString.h"

#include <cstdlib>

namespace {

char stateCharacter(const Block* block)
{
    // Red is tested first, so a red block is written as "X" whatever its direction or length. In
    // the other cases a length other than 3 is written as 2.
    if (block->isRed())
        return 'X';
    if (block->isHorizontal())
        return block->getLength() == 3 ? '3' : '2';
    return block->getLength() == 3 ? 'C' : 'B';
}

const char* yesNo(bool value) { return value ? "true" : "false"; }

}  // namespace

Puzzle* Puzzle::createWithGame(PuzzleListener* game, Board* board, PuzzleServices* services)
{
    Puzzle* puzzle = new Puzzle();
    return engine::createAutoreleased(puzzle, puzzle->initWithGame(game, board, services));
}

Puzzle::~Puzzle() = default;

bool Puzzle::initWithGame(PuzzleListener* game, Board* board, PuzzleServices* services)
{
    if (!Node::init())
        return false;
    if (!board || !services) {
        engine::log("Puzzle: cannot start without a board and services");
        return false;
    }
    game_ = game;
    board_ = board;
    services_ = services;
    solver_ = BasicSolver::create();
    blocksEnabled_ = false;
    hintActive_ = false;
    return solver_ != nullptr;
}

bool Puzzle::loadPuzzle(int puzzle, int pack)
{
    moveHistory_.clear();
    redoHistory_.clear();
    std::optional<StoredPuzzle> stored = services_->storedPuzzle(puzzle, pack);
    if (!stored)
        return false;
    // The numbers are set before the blocks are placed because the messages about skipped blocks
    // print them.
    puzzleNumber_ = puzzle;
    packNumber_ = pack;
    placeBlocks(decodeBoardString(stored->board), stored->minimumMoves);
    return true;
}

void Puzzle::loadBlocks(const std::vector<uint32_t>& descriptors, int minimum)
{
    moveHistory_.clear();
    redoHistory_.clear();
    puzzleNumber_ = -1;
    packNumber_ = -1;
    placeBlocks(descriptors, minimum);
}

void Puzzle::placeBlocks(const std::vector<uint32_t>& descriptors, int minimum)
{
    minimumMoves_ = minimum;
    // Tags are counted from here, so each load starts again at 2000. Blocks left over from an
    // earlier puzzle would share tags with the new ones, and blockWithTag could find the wrong
    // one.
    blockCount_ = 0;
    board_->clear();
    for (uint32_t descriptor : descriptors)
        placeBlock(descriptor);
    solved_ = false;
}

void Puzzle::placeBlock(uint32_t descriptor)
{
    Block* block = Block::create(board_, descriptor);
    if (!block) {
        engine::log("Puzzle: block %u of puzzle %d of pack %d skipped: no sprite frame '%s'", descriptor,
                    puzzleNumber_, packNumber_, Block::frameNameForDescriptor(descriptor).c_str());
        return;
    }
    if (!board_->canPutBlock(block->placement())) {
        engine::log("Puzzle: block %u of puzzle %d of pack %d skipped: its cells are not free on the board",
                    descriptor, puzzleNumber_, packNumber_);
        return;
    }
    // The count rises only for a block that was placed: if the second of three descriptors is
    // skipped, the other two get tags 2000 and 2001.
    block->setTag(kFirstBlockTag + blockCount_);
    addBlock(block);
    ++blockCount_;
}

void Puzzle::addBlock(Block* block)
{
    addChild(block, 0);
    board_->putBlock(block->placement());
}

std::string Puzzle::puzzleString() const
{
    int columns = board_->getColumns();
    int rows = board_->getRows();
    std::string state(static_cast<size_t>(board_->getGridSize()), '.');
    for (const auto& child : getChildren()) {
        const Block* block = dynamic_cast<const Block*>(child.get());
        if (!block)
            continue;
        char character = stateCharacter(block);
        int x = static_cast<int>(block->getGridPos().x);
        int y = static_cast<int>(block->getGridPos().y);
        for (int i = 0; i < block->getLength(); ++i) {
            int cx = block->isHorizontal() ? x + i : x;
            int cy = block->isHorizontal() ? y : y + i;
            // A block may reach past the edge of the board; only its cells on the board are
            // written. With 6 columns, a horizontal block of length 2 at (2, 1) fills indexes 8
            // and 9, a vertical one 8 and 14.
            if (cx >= 0 && cx < columns && cy >= 0 && cy < rows)
                state[static_cast<size_t>(cx + columns * cy)] = character;
        }
    }
    return state;
}

void Puzzle::restartPuzzle()
{
    board_->clear();
    moveHistory_.clear();
    redoHistory_.clear();
    for (const auto& child : getChildren())
        if (Block* block = dynamic_cast<Block*>(child.get()))
            block->resetPosition();
}

std::string Puzzle::moveRecord(int tag, const engine::Point& gridPos)
{
    // Tag 2003 at (4, 2) gives 512768 + 64 + 2 = 512834; dividing by 256 returns 2003, dividing by
    // 16 modulo 16 returns 4, and modulo 16 returns 2. Both coordinates must lie in 0 to 15, or
    // they would run into the digits beside them.
    return std::to_string(tag * 256 + static_cast<int>(gridPos.x) * 16 + static_cast<int>(gridPos.y));
}

Block* Puzzle::blockWithTag(int tag) const
{
    // The cast also gives null for a child that is not a block.
    return dynamic_cast<Block*>(getChildByTag(tag));
}

void Puzzle::undoMove()
{
    if (isBlockMoving() || moveHistory_.empty())
        return;
    int record = std::atoi(moveHistory_.back().c_str());
    Block* block = blockWithTag(record / 256);
    if (!block)
        return;
    // The present position has to be recorded before the block moves back, since it is the place a
    // redo must return to.
    redoHistory_.push_back(moveRecord(block->getTag(), block->getGridPos()));
    block->undoMoveWithPosition(record / 16 % 16, record % 16);
    moveHistory_.pop_back();
    // The guide compares the block's position with the hint target, so it follows only after the
    // block has moved back.
    if (hintActive_)
        followUndoWithHintGuide(*block);
    if (game_) {
        game_->setMoveCount(game_->moveCount() - 1);
        game_->updateMoveCount();
    }
    services_->playSound("sound/touched.mp3");
}

void Puzzle::redoMove()
{
    if (isBlockMoving() || redoHistory_.empty())
        return;
    int record = std::atoi(redoHistory_.back().c_str());
    // The record is removed before the move is tried. If the block is gone or refuses the move,
    // the older records go too, because they continue from a position that was not reached.
    redoHistory_.pop_back();
    Block* block = blockWithTag(record / 256);
    if (!block || !block->redoMove(record / 16 % 16, record % 16))
        redoHistory_.clear();
}

bool Puzzle::isBlockMoving() const
{
    for (const auto& child : getChildren())
        if (const Block* block = dynamic_cast<const Block*>(child.get()); block && block->isBlockMoving())
            return true;
    return false;
}

void Puzzle::setIsTouchEnabled(bool enabled)
{
    engine::log("Puzzle::setIsTouchEnabled(%s)", yesNo(enabled));
    // With a hint active blocksEnabled_ keeps its value, so it does not tell whether the hint
    // block can be dragged.
    if (hintActive_) {
        if (Block* block = blockWithTag(hintBlockTag_))
            block->setIsTouchEnabled(enabled);
        return;
    }
    if (enabled == blocksEnabled_)
        return;
    blocksEnabled_ = enabled;
    for (const auto& child : getChildren()) {
        if (Block* block = dynamic_cast<Block*>(child.get())) {
            block->setIsTouchEnabled(enabled);
            engine::log("Block: %d enabled: %s", block->getTag(), yesNo(block->isTouchEnabled()));
        }
    }
}

void Puzzle::cleanup()
{
    // A pending solve is dropped first, so its result is not taken up by a puzzle that has left
    // the tree.
    stopSolving();
    Node::cleanup();
    // Taken out of the tree for good: the puzzle tells its scene nothing more.
    game_ = nullptr;
}
