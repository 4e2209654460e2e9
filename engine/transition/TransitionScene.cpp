#include "engine/transition/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include <cmath>

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* scene)
{
    if (!scene) {
        log("TransitionScene: no scene to go to");
        return false;
    }
    if (!std::isfinite(duration) || duration < 0) {
        log("TransitionScene: bad duration %g", duration);
        return false;
    }
    Director* director = Director::shared();
    if (scene == director->getRunningScene()) {
        log("TransitionScene: the scene to go to is already running");
        return false;
    }
    if (!Scene::init())
        return false;
    duration_ = duration;
    inScene_ = scene;
    outScene_ = director->getRunningScene();
    if (!outScene_)
        outScene_ = Scene::create();
    return true;
}

void TransitionScene::draw(Renderer& renderer, const DrawState& self)
{
    outScene_->visit(renderer, self);
    inScene_->visit(renderer, self);
}

void TransitionScene::finish()
{
    // A transition that was itself replaced, or one that has handed over already, stays quiet.
    Director* director = Director::shared();
    if (finished_ || director->getRunningScene() != this)
        return;
    finished_ = true;
    for (Scene* scene : {inScene_.get(), outScene_.get()}) {
        scene->setPosition(0, 0);
        scene->setScale(1);
        scene->setRotation(0);
    }
    inScene_->setVisible(true);
    director->replaceScene(inScene_.get());
    // The director shows the in scene from this frame on; the out scene is shown again as it was.
    outScene_->setVisible(true);
}

void TransitionScene::hideOutShowIn()
{
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    Director* director = Director::shared();
    cleanupOutScene_ = director->isSendCleanupToScene();
    director->setInputDispatch(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit()
{
    Scene::onExit();
    Director::shared()->setInputDispatch(true);
    outScene_->onExit();
    if (finished_) {
        // The director does not enter the in scene again when it takes over from a transition.
        inScene_->onEnterTransitionDidFinish();
    } else {
        // Replaced before the end: the in scene goes with the transition.
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (cleanupOutScene_)
        outScene_->cleanup();
    if (!finished_)
        inScene_->cleanup();
}

}  // namespace engine
