#pragma once

#include "app/PuzzleSnapshot.h"

#include <string>

class Puzzle;

// Brings a puzzle just loaded to the position of a snapshot taken on it, by the board's own rules:
// every move of the history is made again from the start (each starting where its block stands and
// sliding along the block's axis over empty cells), after which every block must stand on the
// snapshot's cell and the red block must not be at the exit; the undone moves must be redoable in
// turn from there; a guide must name a block of the puzzle and a step of its solution. The moves go
// to the puzzle's history and redo list, a guide is shown again on its block. False, with `fault`
// telling what does not hold, as soon as something does not: the puzzle's blocks and histories are
// then in no state to play and it must be loaded again. Counters, sounds and statistics are not
// touched.
bool replaySnapshot(Puzzle& puzzle, const PuzzleSnapshot& snapshot, std::string& fault);
