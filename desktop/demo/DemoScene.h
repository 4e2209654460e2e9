#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"

namespace desktop {

// What the program shows until the game's own scenes take over: a board of cells with blocks
// that a finger drags along their axis and that snap to the nearest cell, and sparkles that
// turn, pulse and change colour.
class DemoScene : public engine::Scene {
public:
    static constexpr int kBoardTag = 1;
    static constexpr int kFirstBlockTag = 100;
    static constexpr int kFirstSparkleTag = 200;
    static constexpr float kCell = 50;

    static DemoScene* create();
    bool init() override;

private:
    DemoScene() = default;
};

// The board: cells, blocks, and the finger that drags them.
class DemoBoard : public engine::Layer {
public:
    static DemoBoard* create();
    bool init() override;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }
    // The back key leaves the demonstration, as it leaves a game's first screen.
    void keyBackClicked() override;

private:
    DemoBoard() = default;
    void addBlock(const char* frame, int column, int row, bool horizontal, int tag);
    void snap(engine::Sprite* block);

    engine::RefPtr<engine::Sprite> dragged_;
    engine::Point grabOffset_;
};

}  // namespace desktop
