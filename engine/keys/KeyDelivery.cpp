/*
 * Routes key presses and wheel turns: an open overlay comes first, then the director's key
 * dispatcher and, for some presses left unused, the keypad dispatcher.
 */
#include "engine/keys/KeyDelivery.h"

#include "engine/director/Director.h"

#include <SDL_clipboard.h>
#include <SDL_stdinc.h>

#include <string>

namespace engine {

namespace {

// The clipboard's text, or "" when it holds none.
std::string clipboardText()
{
    char* text = SDL_GetClipboardText();
    std::string pasted = text ? text : "";
    // SDL allocates the text, so it is freed here once the string has its copy.
    SDL_free(text);
    return pasted;
}

}  // namespace

void deliverKey(const KeyPress& press, InputFront& front)
{
    if (front.hasOverlay()) {
        front.overlayKeyPressed(press);
        return;
    }
    Director* director = Director::shared();
    // A repeat is dispatched before it stops here, so delegates hear a held Escape again but it
    // gives one back click at most.
    if (director->getKeyDispatcher().dispatchKey(press) || press.repeat)
        return;
    if (press.key == Key::Back)
        director->getKeypadDispatcher().dispatchBackClicked();
    else if (press.control && !press.shift && press.isCharacter('v'))
        director->getKeypadDispatcher().dispatchTextPasted(clipboardText());
}

void deliverWheel(Point framePixel, float notches, const InputFront& front)
{
    if (front.hasOverlay())
        return;
    Director* director = Director::shared();
    director->getKeyDispatcher().dispatchWheel(director->convertToGL(framePixel), notches);
}

}  // namespace engine
