/*
 * Draws text as a sprite whose texture is rendered from the label's settings. The setters store a
 * value and rebuild the texture at once; the shadow calls can instead mark the label dirty, and
 * visit then rebuilds it. updateTexture does the work: it finds the font, scales points to pixels,
 * renders the image and sets the texture, with its sizes turned back into points.
 */
#include "engine/label/LabelTTF.h"

#include "engine/director/Director.h"
#include "engine/label/FontCache.h"
#include "engine/label/FontCatalog.h"
#include "engine/label/TextImage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds to whole pixels but keeps a positive size at 1 or more: 0.2 points at scale 2 is 0.4 and
// gives 1. Zero and negative sizes give 0.
int toPixels(float points, float scale)
{
    return points > 0 ? std::max(1, static_cast<int>(std::lround(points * scale))) : 0;
}

}  // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size(), TextAlignment::Center, VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment alignment, VerticalTextAlignment verticalAlignment)
{
    auto* label = new LabelTTF();
    return createAutoreleased(label,
                              label->initWithString(text, fontName, fontSize, dimensions, alignment, verticalAlignment));
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment alignment, VerticalTextAlignment verticalAlignment)
{
    if (!Sprite::init())
        return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    verticalAlignment_ = verticalAlignment;
    // Comes last because it reads the fields set above.
    updateTexture();
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    text_ = text;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    fontName_ = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float size)
{
    fontSize_ = size;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    dimensions_ = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment)
{
    verticalAlignment_ = alignment;
    updateTexture();
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur, bool updateNow)
{
    shadowEnabled_ = true;
    shadowOffset_ = offset;
    shadowOpacity_ = std::clamp(opacity, 0.0f, 1.0f);
    shadowBlur_ = std::max(0.0f, blur);
    // With updateNow false, several changes can share one rendering, done at the next visit or by
    // the next setter.
    if (updateNow)
        updateTexture();
    else
        dirty_ = true;
}

void LabelTTF::disableShadow(bool updateNow)
{
    if (!shadowEnabled_)
        return;
    shadowEnabled_ = false;
    if (updateNow)
        updateTexture();
    else
        dirty_ = true;
}

void LabelTTF::visit(Renderer& renderer, const DrawState& parent)
{
    // Done before the sprite is visited, so that this frame already shows the new texture.
    if (dirty_)
        updateTexture();
    Sprite::visit(renderer, parent);
}

void LabelTTF::updateTexture()
{
    dirty_ = false;
    float scale = Director::shared()->getContentScaleFactor();
    TextImageRequest request;
    request.text = text_;
    std::string path = FontCatalog::shared().pathForFont(fontName_);
    int pixelSize = toPixels(fontSize_, scale);
    request.font = path.empty() || pixelSize <= 0 ? nullptr : FontCache::shared().font(path, pixelSize);
    request.boxWidth = toPixels(dimensions_.width, scale);
    request.boxHeight = toPixels(dimensions_.height, scale);
    request.alignment = alignment_;
    request.verticalAlignment = verticalAlignment_;
    // The offset's height points up while image rows run down, hence the minus: (2, -3) at scale 2
    // becomes 4 right and 6 down.
    if (shadowEnabled_)
        request.shadow = TextShadow{static_cast<int>(std::lround(shadowOffset_.width * scale)),
                                    static_cast<int>(std::lround(-shadowOffset_.height * scale)), shadowOpacity_,
                                    shadowBlur_ * scale};
    TextImage image = renderTextImage(request);

    Texture2D* texture = nullptr;
    // Without a renderer, or with an empty image, the sprite gets a null texture, but its
    // rectangle is still updated below.
    if (image.width > 0 && image.height > 0 && Director::shared()->getRenderer()) {
        // The surface borrows image.pixels without copying, so image must stay alive until the
        // surface is freed.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                                  image.width * 4, SDL_PIXELFORMAT_ARGB8888);
        texture = Texture2D::createWithSurface(surface);
        SDL_FreeSurface(surface);
    }
    setTexture(texture);
    setTextureRect(Rect(0, 0, image.width / scale, image.height / scale));
    // Flips y from the image's top to the label's bottom: an image height of 100, textY 10 and
    // textHeight 60 at scale 2 give 15 points.
    textRect_ = Rect(image.textX / scale, (image.height - image.textY - image.textHeight) / scale,
                     image.textWidth / scale, image.textHeight / scale);
    textureChanged();
}

}  // namespace engine
