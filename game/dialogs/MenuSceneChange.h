#pragma once

// Leaves the game scene for the menu scene, which opens on the page AppGlobals keeps in
// menuPageToShow (and browses the mode in browseMode).
void openMenuScene();
