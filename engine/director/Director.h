#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/director/RenderBackend.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/keys/KeyDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/KeypadDispatcher.h"
#include "engine/touch/TouchDispatcher.h"

#include <memory>
#include <string>

namespace engine {

class ActionManager;
class Scene;

enum class ResolutionPolicy {
    NoBorder,  // scale to cover the frame; what overflows is cropped
    ShowAll,   // scale to fit inside the frame; the rest stays empty
    ExactFit,  // stretch each axis to the frame
};

// Runs the scenes: owns the backend and renderer, maps the frame to the design resolution,
// and steps one frame at a time (actions, updates and timers, scene change, drawing, then the
// autorelease pool).
//
// A step draws only when the screen may have changed since the last drawing: nodes, textures and
// input say so through setNeedsDraw(), a scene change does too. Between changes the frame loop
// need not step at all: secondsUntilNextStep() says how long nothing will happen.
class Director : public Ref {
public:
    static Director* shared();

    // Replaces the backend; textures made for the previous one are dropped.
    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* getBackend() const { return backend_.get(); }
    Renderer* getRenderer() const { return renderer_.get(); }

    Size getFrameSize() const;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    // Pixels per point of the loaded art (2 for the double-density sheets).
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScale_; }
    // The window in design points, and the part of it that shows on the frame.
    Size getWinSize() const { return designSize_; }
    Size getWinSizeInPixels() const { return designSize_ * contentScale_; }
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Frame pixels from the top-left to design points from the bottom-left, and back.
    Point convertToGL(const Point& framePoint) const;
    Point convertToUI(const Point& designPoint) const;
    AffineTransform designToFrameTransform() const;

    Scene* getRunningScene() const { return runningScene_.get(); }
    void runWithScene(Scene* scene);
    // The new scene takes over at the start of the next frame's drawing; at the end of that frame
    // the textures that nothing but the cache holds are dropped from it.
    void replaceScene(Scene* scene);
    // Whether the scene being left is cleaned up (false while a transition keeps it).
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // The frame loop: the host steps frames only while animating.
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // One frame with an explicit time step.
    void step(float dt);
    // Steps run, and the frames of them that were drawn.
    uint64_t getTotalFrames() const { return totalFrames_; }
    uint64_t getDrawnFrames() const { return drawnFrames_; }
    // The director's clock: the seconds of every step so far, however the steps were spaced.
    double getTotalTime() const { return totalTime_; }
    void setClearColor(Color4B color);

    // Something on the screen may have changed: the next step draws.
    void setNeedsDraw() { needsDraw_ = true; }
    bool needsDraw() const { return needsDraw_; }
    // Seconds the frame loop may wait (for input) before the next step: 0 while something needs
    // every step (a drawing due, a scene change, an action, an active update), the time to the
    // next scheduled callback otherwise, Scheduler::kNeverDue when nothing will happen by itself.
    double secondsUntilNextStep() const;

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    KeypadDispatcher& getKeypadDispatcher() { return keypadDispatcher_; }
    KeyDispatcher& getKeyDispatcher() { return keyDispatcher_; }
    // Touches, keys and the back key on or off together; off while a scene transition runs.
    void setInputDispatch(bool on);
    TextureCache& getTextureCache() { return textureCache_; }

    // Writes the frame as the screen shows it now as a PNG file: drawn first when something changed
    // since the last drawing.
    bool saveFrame(const std::string& path);
    // The same frame as an ARGB8888 surface the caller frees; null without a backend.
    SDL_Surface* readFrame();

    // Ends the running scene and clears every cache: the state of a fresh process.
    void reset();

private:
    Director();
    ~Director() override;
    void setNextScene();
    void drawIfNeeded();
    void drawScene();

    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<Renderer> renderer_;
    Size designSize_{320, 480};
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    float contentScale_ = 1.0f;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    bool sendCleanupToScene_ = false;
    bool animating_ = true;
    bool ended_ = false;
    double animationInterval_ = 1.0 / 60;
    uint64_t totalFrames_ = 0;
    uint64_t drawnFrames_ = 0;
    double totalTime_ = 0;
    bool needsDraw_ = true;
    // The step after a scene change runs whatever waits for the new scene to be on the stage.
    bool sceneJustChanged_ = false;
    Color4B clearColor_{0, 0, 0, 255};

    Scheduler scheduler_;
    RefPtr<ActionManager> actionManager_;
    TouchDispatcher touchDispatcher_;
    KeypadDispatcher keypadDispatcher_;
    KeyDispatcher keyDispatcher_;
    TextureCache textureCache_;
};

}  // namespace engine
