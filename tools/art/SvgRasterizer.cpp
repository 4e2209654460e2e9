/*
 * Loads an SVG with librsvg, checks its size and renders it through cairo into a Bitmap. The
 * handle is released on each way out once it exists, and the caller gets either a complete picture
 * or a message in `error`.
 */
#include "tools/art/SvgRasterizer.h"

#include <librsvg/rsvg.h>

#include <cmath>

namespace tools::art {

namespace {

// Takes ownership of the error: the text is copied out before the GError is freed. Null is
// accepted.
std::string takeMessage(GError* gerror)
{
    std::string message = gerror ? gerror->message : "unknown error";
    if (gerror)
        g_error_free(gerror);
    return message;
}

}  // namespace

std::optional<Bitmap> rasterizeSvg(const std::string& path, int scale, std::string& error)
{
    if (scale <= 0) {
        error = "scale " + std::to_string(scale) + " for '" + path + "' is not positive";
        return std::nullopt;
    }
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        error = "cannot read '" + path + "': " + takeMessage(gerror);
        return std::nullopt;
    }
    // Set before the size is asked for: at 96 dpi a width of 1in counts as 96 pixels.
    rsvg_handle_set_dpi(handle, 96.0);
    double width = 0, height = 0;
    bool sized = rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
    if (!sized || width < 1 || height < 1 || width != std::floor(width) || height != std::floor(height)) {
        error = "'" + path + "' does not give its width and height in whole points";
        g_object_unref(handle);
        return std::nullopt;
    }
    Bitmap bitmap = Bitmap::blank(static_cast<int>(width) * scale, static_cast<int>(height) * scale);
    if (bitmap.empty()) {
        error = "cannot hold '" + path + "' at " + std::to_string(scale) + "x in memory";
        g_object_unref(handle);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(bitmap.surface());
    // The larger viewport scales the vectors themselves: 24 x 24 points at scale 2 are drawn as 48
    // x 48 pixels.
    RsvgRectangle viewport{0, 0, width * scale, height * scale};
    bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn) {
        error = "cannot draw '" + path + "': " + takeMessage(gerror);
        return std::nullopt;
    }
    cairo_surface_mark_dirty(bitmap.surface());
    return bitmap;
}

}  // namespace tools::art
