/*
 * Drives the program frame by frame: step() runs the scheduler, switches to a queued scene, draws
 * if something asked for it, and then frees what the frame left over. Scene changes are only
 * queued by replaceScene() and take place inside step(). Changes to the view set a redraw flag
 * that drawIfNeeded() clears, and secondsUntilNextStep() tells the caller how long it may wait.
 * The same design-to-frame transform serves drawing, the visible area and the conversion of
 * points.
 */
#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/transition/TransitionScene.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>

namespace engine {

Director* Director::shared()
{
    // Never destroyed: nodes may still be released while the process exits.
    static Director* director = new Director();
    return director;
}

Director::Director()
{
    actionManager_ = ActionManager::create();
    // Passive: the manager's actions ask for steps through secondsUntilNextStep().
    scheduler_.scheduleUpdate(actionManager_.get(), INT_MIN, [manager = actionManager_.get()](float dt) { manager->update(dt); },
                              false, UpdateKind::Passive);
}

Director::~Director() = default;

void Director::setBackend(std::unique_ptr<RenderBackend> backend)
{
    // Textures and renderer go before the backend they depend on is replaced. With a null backend
    // there is no renderer, and steps run without drawing.
    textureCache_.removeAllTextures();
    renderer_.reset();
    backend_ = std::move(backend);
    if (backend_)
        renderer_ = backend_->createRenderer();
    setNeedsDraw();
}

void Director::setContentScaleFactor(float scale)
{
    contentScale_ = scale;
    setNeedsDraw();
}

void Director::setClearColor(Color4B color)
{
    clearColor_ = color;
    setNeedsDraw();
}

Size Director::getFrameSize() const
{
    return backend_ ? backend_->frameSize() : designSize_;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // designToFrameTransform() divides by both sides, so zero must not get in.
    if (width <= 0 || height <= 0) {
        log("Director: ignoring design resolution %gx%g", width, height);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    setNeedsDraw();
}

// Scales the design area to the frame, centres it and flips y, which points up in the design and
// down in the frame. For a 480x320 design in a 960x720 frame the ratios are 2 and 2.25. ShowAll
// takes 2 and leaves bars of 40 above and below, so design y = 0 lands at 680 and y = 320 at 40.
// NoBorder takes 2.25 and cuts 60 frame units off the left and right.
AffineTransform Director::designToFrameTransform() const
{
    Size frame = getFrameSize();
    float sx = frame.width / designSize_.width;
    float sy = frame.height / designSize_.height;
    switch (policy_) {
    case ResolutionPolicy::NoBorder: sx = sy = std::max(sx, sy); break;
    case ResolutionPolicy::ShowAll: sx = sy = std::min(sx, sy); break;
    case ResolutionPolicy::ExactFit: break;
    }
    float offX = (frame.width - designSize_.width * sx) / 2;
    float offY = (frame.height - designSize_.height * sy) / 2;
    return {sx, 0, 0, -sy, offX, frame.height - offY};
}

Size Director::getVisibleSize() const
{
    AffineTransform t = designToFrameTransform();
    Size frame = getFrameSize();
    // The part of the design inside the frame. In the NoBorder case above that is 960 / 2.25,
    // about 426.7, by 320; bars never count, as the design size is the upper limit. t.d is
    // negative because of the flip.
    return Size(std::min(designSize_.width, frame.width / t.a), std::min(designSize_.height, frame.height / -t.d));
}

Point Director::getVisibleOrigin() const
{
    Size visible = getVisibleSize();
    return Point((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
}

Point Director::convertToGL(const Point& framePoint) const
{
    return designToFrameTransform().inverse().apply(framePoint);
}

Point Director::convertToUI(const Point& designPoint) const
{
    return designToFrameTransform().apply(designPoint);
}

void Director::runWithScene(Scene* scene)
{
    if (runningScene_) {
        log("Director::runWithScene: a scene is already running; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceScene: scene is null");
        return;
    }
    // Only queues the scene, so a running scene can call this from its own callbacks. Of several
    // calls before the switch the last one wins.
    sendCleanupToScene_ = true;
    nextScene_ = scene;
}

void Director::setNextScene()
{
    // A transition hands over to its own new scene, which it has already put on the stage; a scene
    // that replaces a transition midway is entered like any other.
    auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get());
    bool runningIsTransition = transition && transition->getInScene() == nextScene_.get();
    bool nextIsTransition = nextScene_->isTransition();
    // A transition takes the old scene in hand; otherwise it leaves the stage now.
    if (runningScene_ && !nextIsTransition) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        if (sendCleanupToScene_)
            runningScene_->cleanup();
    }
    runningScene_ = nextScene_;
    // Cleared before onEnter(), so that a scene which asks for another one while entering keeps
    // its request for the next step.
    nextScene_.reset();
    // At a transition's handover its new scene has been entered already, and entering it again
    // would run its setup twice.
    if (!runningIsTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::step(float dt)
{
    totalTime_ += dt;
    // Runs before the switch, so callbacks finish while the old scene is still in place.
    scheduler_.update(dt);
    bool sceneChanged = static_cast<bool>(nextScene_);
    if (sceneChanged) {
        setNextScene();
        setNeedsDraw();
    }
    // Makes secondsUntilNextStep() return 0 once more, so that another step follows directly after
    // a change; that step clears the flag unless it changes the scene too.
    sceneJustChanged_ = sceneChanged;
    drawIfNeeded();
    ++totalFrames_;
    // Must come before the texture cleanup below, since objects waiting for release may still hold
    // textures of the old scene.
    AutoreleasePool::shared().drain();
    // The scene left behind has let go of its pictures: the ones nothing else holds (a previous
    // theme's sheets, the last page's previews) leave the cache instead of staying for good, and
    // the renderer lets go of what it kept for drawing them.
    if (sceneChanged) {
        textureCache_.removeUnusedTextures();
        if (renderer_)
            renderer_->sceneChanged();
    }
}

void Director::drawIfNeeded()
{
    // Without a renderer the request is still cleared, otherwise secondsUntilNextStep() would keep
    // returning 0.
    if (!needsDraw_)
        return;
    drawScene();
    // Whatever the drawing itself settled (a label's text made on first sight) is on this frame.
    needsDraw_ = false;
    if (renderer_)
        ++drawnFrames_;
}

void Director::drawScene()
{
    if (!renderer_)
        return;
    renderer_->setViewTransform(designToFrameTransform());
    renderer_->clear(clearColor_);
    if (runningScene_) {
        DrawState root;
        runningScene_->visit(*renderer_, root);
    }
    renderer_->flush();
    backend_->present();
}

double Director::secondsUntilNextStep() const
{
    // Running actions are asked for here because their update is scheduled as passive.
    if (needsDraw_ || nextScene_ || sceneJustChanged_ || actionManager_->hasActiveActions())
        return 0;
    return scheduler_.secondsUntilDue();
}

SDL_Surface* Director::readFrame()
{
    if (!renderer_)
        return nullptr;
    // Draws a pending change first, so the pixels show the current state. The caller owns the
    // surface and frees it, as saveFrame() does.
    drawIfNeeded();
    return renderer_->readPixels();
}

bool Director::saveFrame(const std::string& path)
{
    SDL_Surface* surface = readFrame();
    if (!surface)
        return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        log("Director: cannot write '%s': %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

void Director::setInputDispatch(bool on)
{
    touchDispatcher_.setDispatchEvents(on);
    keypadDispatcher_.setDispatchEvents(on);
    keyDispatcher_.setDispatchEvents(on);
}

// Returns to an empty stage but keeps the backend, the renderer and the design resolution. The
// scheduler is not emptied either: it holds the entry from the constructor that drives the
// actions.
void Director::reset()
{
    // The scene leaves first, while the dispatchers, actions and caches its exit code may use are
    // still filled.
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    runningScene_.reset();
    nextScene_.reset();
    touchDispatcher_.removeAllDelegates();
    setInputDispatch(true);
    keypadDispatcher_.removeAllDelegates();
    keyDispatcher_.removeAllDelegates();
    keyDispatcher_.getFocus().clear();
    actionManager_->removeAllActions();
    // Drained before the caches are emptied, so that objects awaiting release let go of their
    // frames and textures first.
    AutoreleasePool::shared().drain();
    AnimationCache::shared().removeAllAnimations();
    SpriteFrameCache::shared().removeSpriteFrames();
    textureCache_.removeAllTextures();
    ended_ = false;
    animating_ = true;
    totalFrames_ = 0;
    drawnFrames_ = 0;
    totalTime_ = 0;
    needsDraw_ = true;
    sceneJustChanged_ = false;
    clearColor_ = Color4B(0, 0, 0, 255);
}

}  // namespace engine
