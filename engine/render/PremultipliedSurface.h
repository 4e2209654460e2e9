#pragma once

#include "engine/base/SdlForward.h"

namespace engine {

// Premultiplies a 32-bit surface in place, each colour channel c of alpha a becoming
// (c * a + 128) / 256 and those of opaque pixels staying as they are. The pixels are ARGB8888, or
// with fromRgba RGBA bytes (ABGR8888 words) that come out as ARGB8888 (the surface keeps its format
// field; the caller wraps the pixels anew).
void premultiplySurface(SDL_Surface* surface, bool fromRgba);

// Takes the surface (straight alpha, any format) and returns its pixels as an ARGB8888 surface with
// premultiplied alpha. A 32-bit RGBA or ARGB surface, as a decoded PNG with alpha is, is turned
// round in place and keeps its pixels; any other is converted into a new one. The surface passed
// in is freed either way; null (with SDL's error set) when the conversion fails.
SDL_Surface* takePremultipliedArgb(SDL_Surface* surface);

}  // namespace engine
