/*
 * Turns a frame's pixel size into a design area and a scaling policy, then gives both to the
 * director. forFrame() only calculates; applyScreenShape() is the step that changes the director.
 */
#include "app/ScreenShape.h"

#include "engine/base/Log.h"

#include <algorithm>

ScreenShape ScreenShape::forFrame(const engine::Size& frame)
{
    ScreenShape shape;
    // A frame without a size would divide by zero below, so it gets 320 x 480 and the default
    // policy.
    if (frame.width <= 0 || frame.height <= 0) {
        shape.design = engine::Size(kDesignWidth, kLandscapeHeight);
        return shape;
    }
    float aspect = frame.width / frame.height;
    float shown = std::clamp(aspect, 1 / kMostElongated, kMostElongated);
    // clamp() returns a value within the range unchanged, so the exact comparison holds.
    shape.letterboxed = shown != aspect;
    shape.policy = shape.letterboxed ? engine::ResolutionPolicy::ShowAll : engine::ResolutionPolicy::NoBorder;
    shape.landscape = shown > 1;
    // Examples: 1080 x 1920 gives about 320 x 569; 1920 x 1080 gives about 853 x 480; 1200 x 1000
    // is below 4:3 and gives about 640 x 533.
    if (!shape.landscape)
        shape.design = engine::Size(kDesignWidth, kDesignWidth / shown);
    else if (shown >= kLandscapeWidth / kLandscapeHeight)
        shape.design = engine::Size(kLandscapeHeight * shown, kLandscapeHeight);
    else
        shape.design = engine::Size(kLandscapeWidth, kLandscapeWidth / shown);
    // The two ratios differ only when letterboxed, and the smaller one fits: 1000 x 3000 gets 320
    // x 736 and 3.125 pixels per point.
    shape.pixelsPerPoint = std::min(frame.width / shape.design.width, frame.height / shape.design.height);
    return shape;
}

ScreenShape applyScreenShape()
{
    engine::Director* director = engine::Director::shared();
    engine::Size frame = director->getFrameSize();
    ScreenShape shape = ScreenShape::forFrame(frame);
    director->setDesignResolutionSize(shape.design.width, shape.design.height, shape.policy);
    if (shape.letterboxed)
        engine::log("Screen: a %.0f x %.0f frame is more elongated than %.1f:1; it shows a %.0f x %.0f design area "
                    "letterboxed",
                    static_cast<double>(frame.width), static_cast<double>(frame.height),
                    static_cast<double>(ScreenShape::kMostElongated), static_cast<double>(shape.design.width),
                    static_cast<double>(shape.design.height));
    return shape;
}

bool isLandscapeWindow()
{
    engine::Size win = engine::Director::shared()->getWinSize();
    // A square counts as portrait, as in forFrame().
    return win.width > win.height;
}
