#pragma once

namespace desktop {

// Plays in a window until it is closed or the game ends. The first scene must already be set on
// the director; the window backend must be the director's. Returns the process exit code.
int runWindowLoop();

}  // namespace desktop
