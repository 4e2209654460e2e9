#pragma once

#include "tools/generate/MoveCounter.h"
#include "tools/verify/BoardLayout.h"

namespace tools {

// Takes away, one at a time, every block other than the red one without which the puzzle still
// needs `moves` moves, until each remaining block is needed. Taking a block away never makes a
// puzzle longer, so the result needs `moves` moves and loses moves without any one of its blocks.
BlockList withoutIdleBlocks(BlockList blocks, int moves, MoveCounter& counter);

}  // namespace tools
