#pragma once

// Follows a frame that has taken another size (a resized window, a browser page turned
// sideways): the design area of its shape (ScreenShape), the tall-screen flag, the theme's screen
// and its property files of that shape, then the running scene lays itself out again
// (engine::Node::designSizeChanged). The game's state stays as it is. Main thread only.
void followFrameShape();
