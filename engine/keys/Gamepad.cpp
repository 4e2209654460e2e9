/*
 * Turns SDL controller events into key presses for deliverKey. D-pad buttons and changes of the
 * left stick's direction go through hold and letGo, while A, B and Start go straight to press. The
 * D-pad and the stick, on whichever controller, share one held direction, held_, and one scheduled
 * repeat, so the newest direction replaces the one before. stick_ keeps the stick's own last
 * direction, so that axis acts on a change and not on every movement.
 */
#include "engine/keys/Gamepad.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/keys/KeyDelivery.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {

const std::string kRepeatKey = "gamepad-repeat";

// None while both axes are inside the zone. The longer axis wins and a tie goes to the horizontal:
// x -20000, y 9000 with a zone of 16000 gives Left. SDL's y grows downwards, so a negative y is
// Up.
std::optional<Key> stickDirection(int x, int y, int zone)
{
    if (std::abs(x) < zone && std::abs(y) < zone)
        return std::nullopt;
    if (std::abs(x) >= std::abs(y))
        return x < 0 ? Key::Left : Key::Right;
    return y < 0 ? Key::Up : Key::Down;
}

}  // namespace

Gamepad* Gamepad::create(InputFront& front)
{
    auto* gamepad = new Gamepad(front);
    return createAutoreleased(gamepad, gamepad->init());
}

bool Gamepad::init()
{
    // A failed start still leaves a usable object, and started_ keeps the destructor from quitting
    // a subsystem that did not start.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_)
        log("Gamepad: no game controller support (%s); the keyboard and the mouse still play", SDL_GetError());
    return true;
}

Gamepad::~Gamepad()
{
    // The repeat callback captures this, so it must be gone before the object is. The controllers
    // are then closed while their subsystem still runs.
    Director::shared()->getScheduler().unscheduleAllForTarget(this);
    for (const auto& [instance, controller] : controllers_)
        SDL_GameControllerClose(controller);
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepad::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: added(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: removed(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN: button(event.cbutton.button, true); break;
    case SDL_CONTROLLERBUTTONUP: button(event.cbutton.button, false); break;
    case SDL_CONTROLLERAXISMOTION: axis(event.caxis.axis, event.caxis.value); break;
    default: break;
    }
}

void Gamepad::added(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log("Gamepad: cannot open controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts opens: opening a controller again returns the same one, so this close drops the
    // extra count and leaves the stored one open.
    if (controllers_.count(instance)) {
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_[instance] = controller;
    const char* name = SDL_GameControllerName(controller);
    log("Gamepad: \"%s\" plugged in", name ? name : "controller");
}

void Gamepad::removed(SDL_JoystickID instance)
{
    auto found = controllers_.find(instance);
    if (found == controllers_.end())
        return;
    SDL_GameControllerClose(found->second);
    controllers_.erase(found);
    log("Gamepad: a controller was unplugged");
    // Whatever it held is let go.
    if (held_)
        letGo(*held_);
    // With stick_ empty, the next lean is measured against kDeadZone again, not kReleaseZone.
    stick_.reset();
    stickX_ = stickY_ = 0;
}

void Gamepad::button(uint8_t button, bool down)
{
    std::optional<Key> key;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = Key::Left; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = Key::Right; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: key = Key::Up; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = Key::Down; break;
    case SDL_CONTROLLER_BUTTON_A: key = Key::Return; break;
    case SDL_CONTROLLER_BUTTON_B: key = Key::Back; break;
    case SDL_CONTROLLER_BUTTON_START: key = Key::Pause; break;
    default: return;
    }
    const bool direction = *key == Key::Left || *key == Key::Right || *key == Key::Up || *key == Key::Down;
    if (direction)
        down ? hold(*key) : letGo(*key);
    else if (down)
        press(*key, false);
}

void Gamepad::axis(uint8_t axis, int16_t value)
{
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        stickX_ = value;
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
        stickY_ = value;
    else
        return;
    // Once the stick has a direction the smaller zone applies: with the other axis at rest, a lean
    // of 16500 starts it, 13000 keeps it and 11900 ends it.
    std::optional<Key> now = stickDirection(stickX_, stickY_, stick_ ? kReleaseZone : kDeadZone);
    if (now == stick_)
        return;
    if (stick_)
        letGo(*stick_);
    stick_ = now;
    if (now)
        hold(*now);
}

void Gamepad::hold(Key key)
{
    Scheduler& scheduler = Director::shared()->getScheduler();
    // The repeat of an earlier direction stops first, so the new one waits the full kRepeatDelay.
    scheduler.unscheduleCallback(this, kRepeatKey);
    held_ = key;
    press(key, false);
    scheduler.scheduleCallback(
        this, kRepeatKey, [this](float) { if (held_) press(*held_, true); }, kRepeatInterval,
        kRepeatForever, kRepeatDelay, false);
}

// Releasing a direction that a newer one has replaced changes nothing: with Left held, then Right,
// letting go of Left leaves Right repeating.
void Gamepad::letGo(Key key)
{
    if (held_ != key)
        return;
    held_.reset();
    Director::shared()->getScheduler().unscheduleCallback(this, kRepeatKey);
}

void Gamepad::press(Key key, bool repeat)
{
    KeyPress press;
    press.key = key;
    press.repeat = repeat;
    deliverKey(press, front_);
}

}  // namespace engine
