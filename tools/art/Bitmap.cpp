/*
 * Wraps a cairo image surface as an owned picture with reading, cropping, placing and writing of
 * PNG files. Every surface that is kept enters through adopt, so a non-empty bitmap holds one that
 * cairo reported as good, and failures show up as an empty bitmap. Drawing goes through
 * short-lived cairo contexts with the SOURCE operator, which copies pixels with their alpha
 * instead of blending; direct pixel reads flush the surface first.
 */
#include "tools/art/Bitmap.h"

#include <algorithm>

namespace tools::art {

Bitmap Bitmap::blank(int width, int height)
{
    if (width <= 0 || height <= 0)
        return Bitmap();
    // A new image surface is cleared to transparent black.
    return adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

// Ownership passes in every case: a good surface is kept, a failed one is destroyed here, and null
// gives an empty bitmap. The caller must not destroy the surface afterwards.
Bitmap Bitmap::adopt(cairo_surface_t* surface)
{
    Bitmap bitmap;
    if (surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        bitmap.surface_.reset(surface);
    else if (surface)
        cairo_surface_destroy(surface);
    return bitmap;
}

std::optional<Bitmap> Bitmap::readPng(const std::string& path, std::string& error)
{
    // cairo returns a surface object even when reading fails, so the status tells success, and the
    // object must be destroyed on each path out.
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        error = "cannot read '" + path + "': " + cairo_status_to_string(cairo_surface_status(png));
        cairo_surface_destroy(png);
        return std::nullopt;
    }
    // Pictures without alpha come in another format; redraw them into ARGB32.
    Bitmap bitmap = blank(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
    if (bitmap.empty()) {
        error = "cannot hold '" + path + "' in memory";
        cairo_surface_destroy(png);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(bitmap.surface());
    cairo_set_source_surface(cr, png, 0, 0);
    // SOURCE replaces the cleared target outright, so translucent pixels arrive unchanged.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return bitmap;
}

int Bitmap::width() const
{
    return surface_ ? cairo_image_surface_get_width(surface_.get()) : 0;
}

int Bitmap::height() const
{
    return surface_ ? cairo_image_surface_get_height(surface_.get()) : 0;
}

// The bitmap must not be empty and (x, y) must lie inside it; nothing is checked here.
uint32_t Bitmap::pixel(int x, int y) const
{
    cairo_surface_flush(surface_.get());
    // The stride is in bytes and may exceed width * 4, so the row is found in bytes before the
    // pointer is read as 32-bit pixels.
    const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                               static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_.get());
    return reinterpret_cast<const uint32_t*>(row)[x];
}

PixelRect Bitmap::opaqueBounds() const
{
    if (empty())
        return PixelRect();
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    int stride = cairo_image_surface_get_stride(surface_.get());
    // The limits start inverted, so the first visible pixel sets all four, and maxX still at -1
    // after the loop means there was none.
    int minX = width(), minY = height(), maxX = -1, maxY = -1;
    for (int y = 0; y < height(); ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width(); ++x) {
            if ((row[x] >> 24) == 0)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0)
        return PixelRect();
    // Both limits are inclusive, hence the + 1: visible columns 3 to 7 give x = 3 and width 5.
    return PixelRect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Bitmap Bitmap::crop(const PixelRect& rect) const
{
    Bitmap part = blank(rect.width, rect.height);
    if (part.empty() || empty())
        return part;
    cairo_t* cr = cairo_create(part.surface());
    // The negative offset moves pixel (rect.x, rect.y) to (0, 0) of the new picture. Parts of the
    // rectangle outside this picture stay transparent.
    cairo_set_source_surface(cr, surface_.get(), -rect.x, -rect.y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return part;
}

void Bitmap::place(const Bitmap& picture, int x, int y)
{
    if (empty() || picture.empty())
        return;
    cairo_t* cr = cairo_create(surface_.get());
    // The clip is essential: with SOURCE, painting also writes the transparent surroundings of the
    // picture, which would erase the rest of the target.
    cairo_rectangle(cr, x, y, picture.width(), picture.height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, picture.surface(), x, y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
}

bool Bitmap::writePng(const std::string& path, std::string& error) const
{
    if (empty()) {
        error = "no picture to write to '" + path + "'";
        return false;
    }
    cairo_status_t status = cairo_surface_write_to_png(surface_.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write '" + path + "': " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace tools::art
