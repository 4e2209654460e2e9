/*
 * Describes a region of a texture, given in pixels and also stored in points for placing sprites.
 */
#include "engine/sprites/SpriteFrame.h"

#include "engine/director/Director.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, const Point& offsetInPixels,
                                 const Size& originalSizeInPixels)
{
    auto* frame = new SpriteFrame();
    return createAutoreleased(frame, frame->init(texture, rectInPixels, offsetInPixels, originalSizeInPixels));
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels)
{
    // An untrimmed frame: its original size is the rectangle's, so a sprite draws it without an
    // offset.
    return create(texture, rectInPixels, Point(), rectInPixels.size);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPixels, const Point& offsetInPixels,
                       const Size& originalSizeInPixels)
{
    if (!texture)
        return false;
    // The scale is read once, at creation; the point values don't follow a later change. At a
    // scale of 2, 128 x 64 pixels become 64 x 32 points.
    float scale = Director::shared()->getContentScaleFactor();
    texture_ = texture;
    rectInPixels_ = rectInPixels;
    rect_ = Rect(rectInPixels.origin * (1 / scale), rectInPixels.size * (1 / scale));
    offset_ = offsetInPixels * (1 / scale);
    originalSize_ = originalSizeInPixels * (1 / scale);
    return true;
}

}  // namespace engine
