#pragma once

#include "engine/touch/Finger.h"

#include <SDL.h>

namespace web {

class WebHost;

// The game's frames in the page: the browser calls frame() once per display refresh (no loop of
// our own, which a page cannot have). Mouse and the first finger on the canvas are the game's
// finger; Escape, the page's back button and the history's back gesture are the back key, which
// reaches the game only while no alert of the host is open. A hidden page sends the game to the
// background; shown again, it comes back.
class WebLoop {
public:
    explicit WebLoop(const WebHost& host) : host_(host) {}

    // Hands the frames to the browser; returns at once.
    void start();
    void back();
    void setVisible(bool visible);

private:
    static void frameOf(void* loop) { static_cast<WebLoop*>(loop)->frame(); }
    void frame();
    void handle(const SDL_Event& event);
    void end();

    const WebHost& host_;
    engine::Finger finger_;
    double lastFrame_ = 0;
    bool inBackground_ = false;
};

}  // namespace web
