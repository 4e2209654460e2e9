#pragma once

namespace desktop {

// Paints the demonstration scene's pictures into one texture at the content scale and adds
// them to the sprite-frame cache as "demo-block-h.png", "demo-block-v.png", "demo-red.png",
// "demo-gem.png" and "demo-cell.png". False (logged) when the texture cannot be made.
bool addDemoFrames();

}  // namespace desktop
