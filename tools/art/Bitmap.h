#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tools::art {

// A rectangle of pixels, from the top-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// A picture in memory: cairo's 32-bit ARGB with premultiplied alpha, rows from the top. Owns its
// surface; moves, never copies.
class Bitmap {
public:
    // A transparent picture; an empty bitmap when the size is not positive or cairo refuses it.
    static Bitmap blank(int width, int height);
    // Takes over a surface cairo made (one reference); an empty bitmap when the surface failed.
    static Bitmap adopt(cairo_surface_t* surface);
    // A PNG file; nullopt with the reason in `error` when it cannot be read.
    static std::optional<Bitmap> readPng(const std::string& path, std::string& error);

    Bitmap() = default;

    bool empty() const { return !surface_; }
    int width() const;
    int height() const;
    cairo_surface_t* surface() const { return surface_.get(); }

    // Premultiplied 0xAARRGGBB of a pixel inside the picture.
    uint32_t pixel(int x, int y) const;
    uint8_t alpha(int x, int y) const { return static_cast<uint8_t>(pixel(x, y) >> 24); }

    // The smallest rectangle holding every pixel that is not fully transparent; empty (zero size)
    // when there is none.
    PixelRect opaqueBounds() const;
    // A copy of a rectangle inside the picture.
    Bitmap crop(const PixelRect& rect) const;
    // Puts a whole picture at (x, y), replacing what lies beneath it.
    void place(const Bitmap& picture, int x, int y);

    // False with the reason in `error` when the file cannot be written.
    bool writePng(const std::string& path, std::string& error) const;

private:
    struct Release {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };

    std::unique_ptr<cairo_surface_t, Release> surface_;
};

}  // namespace tools::art
