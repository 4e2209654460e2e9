#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"

#include <string>

namespace engine {

// A node that shows a rectangle of a texture, tinted by its colour and opacity. Its anchor is
// its centre.
class Sprite : public Node {
public:
    static Sprite* create();
    // Null (logged) when the frame, file or texture is missing.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rectInPoints);

    bool init() override;
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithFile(const std::string& imageFile);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rectInPoints);

    bool carriesColor() const override { return true; }

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);
    // The shown rectangle of the texture in points; the content size follows it.
    void setTextureRect(const Rect& rectInPoints);
    const Rect& getTextureRect() const { return rect_; }
    void setDisplayFrame(SpriteFrame* frame);
    // The frame shown now (made on the spot for a sprite set up from a texture).
    SpriteFrame* getDisplayFrame();
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipX(bool flip) { change(flipX_, flip); }
    void setFlipY(bool flip) { change(flipY_, flip); }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { change(blend_, mode); }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const DrawState& self) override;

protected:
    Sprite() = default;

private:
    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;          // points
    Point quadOffset_;   // where the drawn rectangle sits inside the content, points
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
