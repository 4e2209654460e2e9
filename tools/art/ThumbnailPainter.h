#pragma once

#include "tools/verify/BoardLayout.h"

#include <cairo.h>

namespace tools::art {

// Draws a puzzle's start position as a 44 x 44-pixel board with its top-left at (x, y): a rounded
// taupe tray around a cream board with the cell grid drawn faintly, the exit gap in the right rim
// beside the red row, and every block as a rounded bar of whole pixels, soft grey-blue (lying blocks a shade deeper
// than standing ones) and the red block bright red. Nothing is drawn outside the 44 x 44 square.
void paintThumbnail(cairo_t* cr, int x, int y, const BlockList& blocks);

}  // namespace tools::art
