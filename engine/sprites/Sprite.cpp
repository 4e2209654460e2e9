/*
 * Shows a rectangle of a texture as one quad. The create methods run an init method that ends, for
 * a sprite with a picture, in setTextureRect or setDisplayFrame; these set the rectangle, its
 * offset and the content size, which draw turns into texture coordinates. rect_ is in points,
 * while frame_ also carries the pixel rectangle, so whatever changes the texture or the rectangle
 * must replace or clear frame_.
 */
#include "engine/sprites/Sprite.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace engine {

namespace {
// The callers write new Sprite() themselves because the constructor is protected and out of reach
// for this free function.
template <class Init>
Sprite* build(Sprite* sprite, Init init)
{
    return createAutoreleased(sprite, init(sprite));
}
}  // namespace

Sprite* Sprite::create()
{
    return build(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    return build(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return build(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::create(const std::string& imageFile)
{
    return build(new Sprite(), [&](Sprite* s) { return s->initWithFile(imageFile); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return build(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectInPoints)
{
    return build(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rectInPoints); });
}

bool Sprite::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(frameName);
    // Nothing is logged here, unlike in the other init methods.
    if (!frame)
        return false;
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("Sprite: no sprite frame to show");
        return false;
    }
    if (!init())
        return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile)
{
    Texture2D* texture = Director::shared()->getTextureCache().addImage(imageFile);
    if (!texture) {
        log("Sprite: image '%s' not found", imageFile.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture) {
        log("Sprite: no texture to show");
        return false;
    }
    // The default rectangle is the whole texture, in points.
    return initWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPoints)
{
    if (!texture) {
        log("Sprite: no texture to show");
        return false;
    }
    if (!init())
        return false;
    texture_ = texture;
    setTextureRect(rectInPoints);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    texture_ = texture;
    // The old frame belongs to the previous texture, and draw would go on using its pixel
    // rectangle. The rectangle and content size stay as they were.
    frame_.reset();
    changed();
}

void Sprite::setTextureRect(const Rect& rectInPoints)
{
    rect_ = rectInPoints;
    // A plain rectangle fills the content, so an offset left by a trimmed frame must go.
    quadOffset_ = Point();
    frame_.reset();
    setContentSize(rectInPoints.size);
    changed();
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    // Null leaves the current picture in place.
    if (!frame)
        return;
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    const Size& original = frame->getOriginalSize();
    // Centres the trimmed rectangle in the original size, then shifts it by the frame's offset: a
    // 60 x 40 rectangle of a 100 x 80 original with offset (5, -10) sits at (25, 10).
    quadOffset_ = Point((original.width - rect_.size.width) / 2 + frame->getOffset().x,
                        (original.height - rect_.size.height) / 2 + frame->getOffset().y);
    // The content takes the untrimmed size, so frames trimmed differently keep their place when
    // they follow one another.
    setContentSize(original);
    frame_ = frame;
    changed();
}

SpriteFrame* Sprite::getDisplayFrame()
{
    if (!frame_ && texture_) {
        float scale = Director::shared()->getContentScaleFactor();
        // SpriteFrame::create expects pixels, so points are scaled up first. The frame is kept,
        // and later calls return the same one until the texture or rectangle changes.
        frame_ = SpriteFrame::create(texture_.get(), Rect(rect_.origin * scale, rect_.size * scale));
    }
    return frame_.get();
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    // Compares texture and rectangle instead of pointers, so another frame object for the same
    // region also matches.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::draw(Renderer& renderer, const DrawState& self)
{
    if (!texture_)
        return;
    Size pixels = texture_->getContentSizeInPixels();
    float scale = Director::shared()->getContentScaleFactor();
    // At a scale of 2, a rectangle from x 32 to 64 in a texture 256 pixels wide gives u from 0.25
    // to 0.5.
    float u0 = rect_.minX() * scale / pixels.width, u1 = rect_.maxX() * scale / pixels.width;
    float v0 = rect_.minY() * scale / pixels.height, v1 = rect_.maxY() * scale / pixels.height;
    // The frame's own pixel rectangle saves the way through points and back, with its rounding.
    if (frame_) {
        const Rect& px = frame_->getRectInPixels();
        u0 = px.minX() / pixels.width;
        u1 = px.maxX() / pixels.width;
        v0 = px.minY() / pixels.height;
        v1 = px.maxY() / pixels.height;
    }
    // A flip swaps texture coordinates only; the quad stays where it is.
    if (flipX_)
        std::swap(u0, u1);
    if (flipY_)
        std::swap(v0, v1);
    Color4B color(self.color.r, self.color.g, self.color.b, static_cast<uint8_t>(self.opacity));
    renderer.drawTexture(texture_.get(), Rect(quadOffset_, rect_.size), self.nodeToWorld, u0, v0, u1, v1, color, blend_);
}

}  // namespace engine
