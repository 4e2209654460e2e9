#pragma once

// Registers the makers of every scene kind with the scene router: the menu scene and the game scene.
void registerSceneKinds();
