#pragma once

#include "app/SceneRouter.h"

#include <string>

class HostBridge;
struct CustomPosition;

// Starts what every front end needs before it shows a frame: SDL's timer and events and the
// picture decoders. False, with `error` set, when SDL cannot start.
bool startPlatform(std::string& error);
// Stops what startPlatform started.
void stopPlatform();

// The scene a player's launch opens on: the splash, which leads to the main menu.
engine::Scene* splashScene();
// The scene a launch on a position of the player's own opens on: the game playing it.
engine::Scene* positionScene(const CustomPosition& position);

// The launch, run once the host has finished launching and the director draws on the host's frame:
// `host` becomes the shared host, every scene kind is registered with the router, then the launch
// head, the launch sequence, the theme manager of the configured theme, the scores of the
// achievements front, and the scene `firstScene` makes is run, with the alert that progress will
// not be kept above it when the users database could not be kept on disk. It returns as soon as the first
// scene runs and leaves the frames to the caller, so a front end that is called once per frame
// steps the director on its own. True when the first scene runs, which is the success reported to
// the host; false (logged) when there is none.
bool launchGame(HostBridge& host, const SceneMaker& firstScene);

// The game leaves: the director drops its scenes and its frame, and no host is shared any more.
void endGame();
