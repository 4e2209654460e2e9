#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScaledPictures.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Draws into ARGB8888 surfaces with the engine's own rasterizer: the offscreen frame and the
// pictures of render textures. Needs no display and gives the same pixels on every machine.
// Clears and draws are queued and run on flush, the target split into horizontal strips that the
// band workers take in turn; each pixel is still drawn by one thread in the order the draws were
// issued. A frame draws only the rows that differ from the frame before it (see FrameDamage). A
// quad that keeps its scaled size from one step to the next is drawn from a picture resampled once
// (see ScaledPictures).
class SoftwareRenderer : public Renderer {
public:
    // The frame must be ARGB8888; it stays the caller's.
    explicit SoftwareRenderer(SDL_Surface* frame);

    void clear(Color4B color) override;
    void drawTexture(Texture2D* texture, const Rect& local, const AffineTransform& nodeToWorld, float u0, float v0,
                     float u1, float v1, Color4B color, BlendMode blend) override;
    void fillRect(const Rect& local, const AffineTransform& nodeToWorld, Color4B color, BlendMode blend) override;
    bool uploadTexture(Texture2D& texture, SDL_Surface* surface) override;
    bool adoptTexture(Texture2D& texture, SDL_Surface* surface) override;
    bool adoptMappedPicture(Texture2D& texture, MappedPicture& picture) override;
    bool makeTargetTexture(Texture2D& texture, int width, int height) override;
    SDL_Surface* readPixels() override;
    void flush() override;
    void sceneChanged() override { scaled_.clear(); }

    // The next frame is drawn whole, every row of it.
    void redrawWholeFrame() { damage_.forget(); }
    // How many rows of the frame the last frame drew.
    int rowsDrawnInLastFrame() const { return rowsDrawn_; }
    // What the pictures of scaled quads hold.
    size_t scaledPictureBytes() const { return scaled_.bytes(); }

protected:
    void applyClip(const PixelRect* clip) override;
    bool switchTarget(Texture2D* target) override;

private:
    struct Command {
        RefPtr<Texture2D> texture;
        RefPtr<ScaledPicture> picture;
        raster::Image source;
        raster::TextureSpan span;
        AffineTransform localToPixel;
        Rect local;
        Color4B color;
        BlendMode blend;
        raster::Clip clip;
        raster::Rows rows;
    };

    static raster::Image imageOf(SDL_Surface* surface);
    void execute(const Command& command, const raster::Clip& band);
    // Clears (when a clear is queued) and draws the rows [y0, y1) of the target.
    void drawRows(int y0, int y1);
    // The same for the rows [from, to) of the runs laid end to end.
    void drawRowsOfRuns(const std::vector<raster::Rows>& runs, int from, int to);
    // Runs the queue: a whole frame (a clear of the frame and every draw after it) only where it
    // differs from the last one, anything else everywhere.
    void flushQueue(bool wholeFrame);
    std::vector<DrawnQuad> drawnQuads() const;
    // The band workers, started the first time they are needed.
    BandWorkers& workers();

    std::vector<Command> commands_;
    std::optional<uint32_t> clearPixel_;
    std::unique_ptr<BandWorkers> workers_;
    FrameDamage damage_;
    ScaledPictures scaled_;
    int rowsDrawn_ = 0;

    SDL_Surface* frame_;
    SDL_Surface* target_;
    raster::Image image_;
    raster::Clip clip_;
};

}  // namespace engine
