#pragma once

#include "engine/keys/PlayerInput.h"

#include <SDL.h>

#include <string>

namespace web {

class WebHost;

// The game's frames in the page: the browser calls frame() once per display refresh (no loop of
// our own, which a page cannot have). The mouse and the first finger on the canvas are the game's
// finger, the keyboard and gamepads play as in the desktop's window (PlayerInput); Escape, the
// page's back button and the history's back gesture are the back key, which reaches the game only
// while no alert of the host is open. The frame takes the canvas's pixels whenever the page
// changes size or turns, and the game lays itself out for that shape. A hidden page sends the game
// to the background; shown again, it comes back.
class WebLoop {
public:
    explicit WebLoop(WebHost& host);

    // Hands the frames to the browser; returns at once.
    void start();
    void back();
    // Text the page pasted (its paste event), for the game while no alert is open.
    void paste(const std::string& text);
    void setVisible(bool visible);

private:
    static void frameOf(void* loop) { static_cast<WebLoop*>(loop)->frame(); }
    void frame();
    void handle(const SDL_Event& event);
    void followCanvasSize();
    void end();

    WebHost& host_;
    engine::PlayerInput input_;
    double lastFrame_ = 0;
    bool inBackground_ = false;
};

}  // namespace web
