#pragma once

#include "engine/director/Director.h"
#include "engine/math/Geometry.h"

// The design area a frame of pixels is laid out in, chosen by the frame's shape:
// - portrait (no wider than tall): 320 points wide, as tall as the frame's shape makes it;
// - landscape (wider than tall): at least 640 x 480 points, wide or tall as the shape makes it, so
//   every portrait layout of 320 x 480 fits in its middle with room beside it;
// - shapes narrower than 1:2.3 or wider than 2.3:1 are shown as the nearest of those, letterboxed
//   inside the frame.
// Every design area of one shape keeps the same size whatever the frame's pixels.
struct ScreenShape {
    static constexpr float kDesignWidth = 320;
    static constexpr float kLandscapeWidth = 640;
    static constexpr float kLandscapeHeight = 480;
    // The longest side may be this many times the shortest one before the frame letterboxes.
    static constexpr float kMostElongated = 2.3f;

    engine::Size design;
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::NoBorder;
    bool landscape = false;
    bool letterboxed = false;
    // Frame pixels per design point.
    float pixelsPerPoint = 1;

    static ScreenShape forFrame(const engine::Size& frame);
};

// Sets the director's design resolution for its frame's shape; a letterboxed shape is logged.
// Returns the shape it set.
ScreenShape applyScreenShape();

// Whether the director's design area is a landscape one.
bool isLandscapeWindow();
