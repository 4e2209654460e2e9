/*
 * Keeps a list of overlays in which the last entry is the interactive one, and keeps them parented
 * to the running scene. push and remove change the list and pass interactivity to the new last
 * entry. keepOnRunningScene runs on each push and again from the scheduler, so an overlay that
 * could not be placed during a transition is attached by a later update.
 */
#include "desktop/alert/AlertStage.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

#include <algorithm>

namespace desktop {

using engine::Director;

AlertStage* AlertStage::create()
{
    return engine::createAutoreleased(new AlertStage(), true);
}

AlertStage::AlertStage()
{
    // Passive: a scene change, the only thing it waits for, brings a step of its own.
    Director::shared()->getScheduler().scheduleUpdate(this, 0, [this](float) { keepOnRunningScene(); }, false,
                                                      engine::UpdateKind::Passive);
}

AlertStage::~AlertStage()
{
    // The scheduled callback captures this, so it has to be gone before the object is.
    Director::shared()->getScheduler().unscheduleUpdate(this);
    for (const engine::RefPtr<AlertOverlay>& overlay : overlays_)
        overlay->removeFromParent();
}

void AlertStage::push(AlertOverlay* overlay)
{
    if (!overlay)
        return;
    if (!overlays_.empty())
        overlays_.back()->setInteractive(false);
    overlays_.emplace_back(overlay);
    keepOnRunningScene();
}

void AlertStage::remove(AlertOverlay* overlay)
{
    auto found = std::find_if(overlays_.begin(), overlays_.end(),
                              [overlay](const engine::RefPtr<AlertOverlay>& shown) { return shown.get() == overlay; });
    if (found == overlays_.end())
        return;
    // This reference keeps the overlay alive once erase has dropped the one in the list, so it can
    // still be detached below.
    engine::RefPtr<AlertOverlay> removed = *found;
    overlays_.erase(found);
    removed->removeFromParent();
    if (!overlays_.empty())
        overlays_.back()->setInteractive(true);
}

void AlertStage::keepOnRunningScene()
{
    engine::Scene* scene = Director::shared()->getRunningScene();
    if (!scene || scene->isTransition())
        return;
    for (size_t i = 0; i < overlays_.size(); ++i) {
        AlertOverlay* overlay = overlays_[i].get();
        if (overlay->getParent() == scene)
            continue;
        // Detached without cleanup because it is added again at once; the list's reference holds
        // it while it has no parent.
        if (overlay->getParent())
            overlay->removeFromParentAndCleanup(false);
        scene->addChild(overlay, kZOrder + static_cast<int>(i));
    }
}

}  // namespace desktop
