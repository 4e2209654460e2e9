#pragma once

#include "engine/keys/InputFront.h"
#include "engine/keys/KeyPress.h"
#include "engine/math/Geometry.h"

namespace engine {

// Hands a press to the front's open overlay, which takes every key while it is open; without one to
// the director's key dispatcher. What nobody there used goes on to the keypad dispatcher: the back
// key as the back key, Ctrl+V as the clipboard's text pasted. A repeat of a held key goes no
// further than the key dispatcher.
void deliverKey(const KeyPress& press, InputFront& front);

// The mouse wheel over a frame pixel (from the top-left): `notches` above 0 turn towards the
// content's end, as SDL's wheel with y below 0 does. Nothing scrolls behind an open overlay.
void deliverWheel(Point framePixel, float notches, const InputFront& front);

}  // namespace engine
