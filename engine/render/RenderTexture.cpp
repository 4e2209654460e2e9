/*
 * Draws nodes into a texture by making it the renderer's current target, and shows the result
 * through a sprite child. A successful begin switches the target, render visits nodes into it, and
 * end switches back and asks for a redraw. The rendering_ flag ties these together: it keeps the
 * texture from being begun twice and makes render and end do nothing outside a session.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

RenderTexture* RenderTexture::create(float widthPoints, float heightPoints)
{
    auto* texture = new RenderTexture();
    return createAutoreleased(texture, texture->initWithSize(widthPoints, heightPoints));
}

bool RenderTexture::initWithSize(float widthPoints, float heightPoints)
{
    if (!Node::init())
        return false;
    if (!(widthPoints > 0 && heightPoints > 0)) {
        log("RenderTexture: cannot make a %gx%g texture", widthPoints, heightPoints);
        return false;
    }
    float scale = Director::shared()->getContentScaleFactor();
    // Rounds to whole pixels but keeps at least one: 100.4 points at scale 2 give 201, while 0.2
    // points at scale 1 would round to 0 and become 1.
    int width = std::max(1, static_cast<int>(std::lround(widthPoints * scale)));
    int height = std::max(1, static_cast<int>(std::lround(heightPoints * scale)));
    texture_ = Texture2D::createTarget(width, height);
    if (!texture_)
        return false;
    sprite_ = Sprite::createWithTexture(texture_.get());
    addChild(sprite_.get());
    return true;
}

bool RenderTexture::begin()
{
    Renderer* renderer = Director::shared()->getRenderer();
    // beginTarget comes last because it changes the renderer's target; the cheaper refusals must
    // leave that alone.
    if (rendering_ || !renderer || !renderer->beginTarget(texture_.get())) {
        log("RenderTexture: cannot begin rendering%s", rendering_ ? ": already rendering" : "");
        return false;
    }
    rendering_ = true;
    return true;
}

bool RenderTexture::beginWithClear(const Color4B& color)
{
    if (!begin())
        return false;
    clear(color);
    return true;
}

void RenderTexture::render(Node* node)
{
    Renderer* renderer = Director::shared()->getRenderer();
    if (rendering_ && node && renderer)
        node->visit(*renderer, DrawState());
}

void RenderTexture::end()
{
    Renderer* renderer = Director::shared()->getRenderer();
    if (!rendering_ || !renderer)
        return;
    // This closes the renderer's innermost target, so nested render textures must end in the
    // reverse order of their begins.
    renderer->endTarget();
    rendering_ = false;
    // The sprite shows the new picture from the next frame on.
    Director::shared()->setNeedsDraw();
}

void RenderTexture::clear(const Color4B& color)
{
    if (rendering_) {
        Director::shared()->getRenderer()->clear(color);
        return;
    }
    // Opens a session just for this fill; if begin refuses, the texture keeps its pixels.
    if (begin()) {
        Director::shared()->getRenderer()->clear(color);
        end();
    }
}

SDL_Surface* RenderTexture::readPixels()
{
    Renderer* renderer = Director::shared()->getRenderer();
    // Switches the target directly instead of through begin, since reading changes no pixels and
    // needs no redraw.
    if (rendering_ || !renderer || !renderer->beginTarget(texture_.get()))
        return nullptr;
    SDL_Surface* pixels = renderer->readPixels();
    renderer->endTarget();
    return pixels;
}

}  // namespace engine
