#pragma once

namespace web {

// Starts the game in the page: reads the data directory in from the browser's storage, then
// launches the game and hands its frames to the browser. Returns at once; the page runs the game
// from then on.
int startApplication();

}  // namespace web
