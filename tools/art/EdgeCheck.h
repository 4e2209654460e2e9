#pragma once

#include "tools/art/SheetWriter.h"

#include <string>

namespace tools::art {

// Pictures of things (icons, mascots, help pictures) are drawn whole inside their canvas: one whose
// pixels reach an edge of the canvas is likely cut off there. Backgrounds, panels and bars are
// meant to reach their edges and are not checked.
bool isObjectPicture(const std::string& frameName);

// The edges ("left", "top", "right", "bottom", comma-separated) that the frame's visible pixels
// touch; empty when none does.
std::string touchedEdges(const PreparedFrame& frame);

// Pictures known to touch an edge, left alone for now: "<sheet>/<frame>".
bool isEdgeCheckExempt(const std::string& sheet, const std::string& frameName);

}  // namespace tools::art
