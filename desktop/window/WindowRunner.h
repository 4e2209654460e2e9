#pragma once

namespace desktop {

class DesktopHost;
class GameWindow;

// Plays in a window until it is closed or the game ends. The first scene must already be set on
// the director; the window backend must be the director's. Minimizing the window sends the game
// to the background and restoring it brings it back. The back key (Escape, Backspace) reaches the
// game only while no alert of the host is open: an alert closes by an answer alone. Returns the
// process exit code. The window takes its full-screen keys first, and is remembered when the
// loop ends.
int runWindowLoop(DesktopHost& host, GameWindow& window);

}  // namespace desktop
