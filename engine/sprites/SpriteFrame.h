#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture that a sprite shows. Sheets may trim transparent margins: the frame
// then keeps the untrimmed size and where the trimmed rectangle sits inside it.
class SpriteFrame : public Ref {
public:
    // rectInPixels within the texture; offset (pixels, y up) of the trimmed rectangle's centre from
    // the untrimmed centre; originalSizeInPixels the untrimmed size.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, const Point& offsetInPixels,
                               const Size& originalSizeInPixels);
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    // The same in points, at the content scale factor in force when the frame was made.
    const Rect& getRect() const { return rect_; }
    const Point& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rectInPixels, const Point& offsetInPixels, const Size& originalSizeInPixels);

    RefPtr<Texture2D> texture_;
    Rect rectInPixels_;
    Rect rect_;
    Point offset_;
    Size originalSize_;
};

}  // namespace engine
