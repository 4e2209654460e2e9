#include "engine/label/TextImage.h"

#include "engine/base/Log.h"
#include "engine/label/AlphaBlur.h"
#include "engine/label/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A coverage image, values 0..1, row-major.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float& at(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
    float at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

// One line drawn in white; null for an empty line or a line the face cannot draw (logged).
SurfacePtr renderLine(TTF_Font* font, const std::string& line)
{
    SurfacePtr none(nullptr, SDL_FreeSurface);
    if (line.empty())
        return none;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) {
        log("TextImage: cannot draw text: %s", TTF_GetError());
        return none;
    }
    if (drawn->format->format == SDL_PIXELFORMAT_ARGB8888)
        return SurfacePtr(drawn, SDL_FreeSurface);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    return SurfacePtr(converted, SDL_FreeSurface);
}

// The lines of the text, each drawn on its own, and the block they make.
struct Lines {
    std::vector<SurfacePtr> drawn;
    int width = 0;
    int height = 0;
    int skip = 0;
};

Lines drawLines(const TextImageRequest& request)
{
    TTF_Font* font = request.font;
    TextMeasure measure = [font](std::string_view text) {
        int w = 0, h = 0;
        std::string terminated(text);
        TTF_SizeUTF8(font, terminated.c_str(), &w, &h);
        return w;
    };
    Lines lines;
    for (const std::string& line : layOutLines(request.text, request.boxWidth, measure)) {
        lines.drawn.push_back(renderLine(font, line));
        if (lines.drawn.back())
            lines.width = std::max(lines.width, lines.drawn.back()->w);
    }
    lines.skip = TTF_FontLineSkip(font);
    // Text with nothing to draw and no box takes no room.
    if (lines.width > 0 || request.boxWidth > 0 || request.boxHeight > 0)
        lines.height = static_cast<int>(lines.drawn.size() - 1) * lines.skip + TTF_FontHeight(font);
    return lines;
}

// Where an axis of the picture starts and ends, relative to the text block from 0 to `text`:
// the box when there is one, else the text and as much of the shadow as reaches past it.
struct Span {
    int begin = 0;
    int end = 0;
};

Span spanFor(int text, int box, int shadowOffset, int shadowReach)
{
    if (box > 0)
        return {0, box};
    return {std::min(0, shadowOffset - shadowReach), std::max(text, text + shadowOffset + shadowReach)};
}

int alignedStart(int free, TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left: return 0;
    case TextAlignment::Center: return free / 2;
    case TextAlignment::Right: return free;
    }
    return 0;
}

int alignedStart(int free, VerticalTextAlignment alignment)
{
    switch (alignment) {
    case VerticalTextAlignment::Top: return 0;
    case VerticalTextAlignment::Center: return free / 2;
    case VerticalTextAlignment::Bottom: return free;
    }
    return 0;
}

// The coverage of the lines, placed by the alignment: inside the box on a boxed axis, among
// themselves on a fitted one.
void placeLines(const Lines& lines, const TextImageRequest& request, Span xs, Span ys, Coverage& text)
{
    int blockTop = request.boxHeight > 0 ? alignedStart(text.height - lines.height, request.verticalAlignment)
                                         : -ys.begin;
    for (size_t i = 0; i < lines.drawn.size(); ++i) {
        const SDL_Surface* line = lines.drawn[i].get();
        if (!line)
            continue;
        int left = request.boxWidth > 0 ? alignedStart(text.width - line->w, request.alignment)
                                        : -xs.begin + alignedStart(lines.width - line->w, request.alignment);
        int top = blockTop + static_cast<int>(i) * lines.skip;
        for (int y = std::max(0, -top); y < line->h && top + y < text.height; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(line->pixels) + y * line->pitch);
            for (int x = std::max(0, -left); x < line->w && left + x < text.width; ++x) {
                float a = (row[x] >> 24) / 255.0f;
                float& cell = text.at(left + x, top + y);
                cell = a + cell * (1 - a);
            }
        }
    }
}

// The text's coverage moved by the offset, blurred and faded by the opacity.
Coverage castShadow(const Coverage& text, const TextShadow& shadow)
{
    Coverage shade{text.width, text.height, std::vector<float>(text.values.size(), 0.0f)};
    for (int y = std::max(0, shadow.offsetY); y < text.height && y - shadow.offsetY < text.height; ++y)
        for (int x = std::max(0, shadow.offsetX); x < text.width && x - shadow.offsetX < text.width; ++x)
            shade.at(x, y) = text.at(x - shadow.offsetX, y - shadow.offsetY);
    blurAlpha(shade.values, shade.width, shade.height, shadow.blurRadius);
    float opacity = std::clamp(shadow.opacity, 0.0f, 1.0f);
    // The sliding sums of the blur may leave a trace below zero.
    for (float& value : shade.values)
        value = std::max(0.0f, value) * opacity;
    return shade;
}

// A clear picture of the box (nothing at all without one).
TextImage emptyImage(const TextImageRequest& request)
{
    TextImage image;
    image.width = std::max(0, request.boxWidth);
    image.height = std::max(0, request.boxHeight);
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    image.textWidth = image.width;
    image.textHeight = image.height;
    return image;
}

}  // namespace

TextImage renderTextImage(const TextImageRequest& request)
{
    if (!request.font)
        return emptyImage(request);
    Lines lines = drawLines(request);
    bool hasShadow = request.shadow && request.shadow->opacity > 0 && lines.width > 0;
    TextShadow shadow = hasShadow ? *request.shadow : TextShadow();
    int reach = blurReach(shadow.blurRadius);
    Span xs = spanFor(lines.width, request.boxWidth, shadow.offsetX, hasShadow ? reach : 0);
    Span ys = spanFor(lines.height, request.boxHeight, shadow.offsetY, hasShadow ? reach : 0);
    Coverage text{xs.end - xs.begin, ys.end - ys.begin, {}};
    if (text.width <= 0 || text.height <= 0)
        return emptyImage(request);
    text.values.assign(static_cast<size_t>(text.width) * text.height, 0.0f);
    placeLines(lines, request, xs, ys, text);
    Coverage shade = hasShadow ? castShadow(text, shadow) : Coverage();

    // White text over its black shadow.
    TextImage image{text.width, text.height, std::vector<uint32_t>(text.values.size())};
    image.textX = -xs.begin;
    image.textY = -ys.begin;
    image.textWidth = request.boxWidth > 0 ? request.boxWidth : lines.width;
    image.textHeight = request.boxHeight > 0 ? request.boxHeight : lines.height;
    for (size_t i = 0; i < text.values.size(); ++i) {
        float front = text.values[i];
        float back = hasShadow ? shade.values[i] : 0.0f;
        float alpha = front + back * (1 - front);
        auto a = static_cast<uint32_t>(alpha * 255 + 0.5f);
        uint32_t white = alpha > 0 ? static_cast<uint32_t>(255 * front / alpha + 0.5f) : 255;
        image.pixels[i] = (a << 24) | (white << 16) | (white << 8) | white;
    }
    return image;
}

}  // namespace engine
