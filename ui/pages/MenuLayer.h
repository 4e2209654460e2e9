#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"

#include <concepts>

// A menu page. It slides in when it enters the stage and offers slide-outs that end by calling
// one of the page's own operations, usually a switch to another page. Its depth counts the slides
// forward (out to the left, in from the right) minus those backward: a page that last left to the
// left (depth > 0) comes back from the left, any other comes in from the right. While the
// application's first menu entrance is pending (AppGlobals::isFirstMenuShow) a page entering the
// stage stays where it is. The page's own touch handling is off while it slides; menus on it keep
// theirs. The back key reaches the page (keyBackClicked).
class MenuLayer : public engine::Layer {
public:
    static constexpr float kSlideDuration = 0.2f;
    static constexpr int kSlideInTag = 0x5d1e;
    static constexpr int kSlideOutTag = 0x5d1f;

    static MenuLayer* create();
    // Depth -1, content not built, back key on.
    bool init() override;
    // Builds the page's content; pages override it and pass on to this one, which notes it.
    virtual void initMenus();
    bool isMenusInitialised() const { return menusInitialised_; }
    int getDepth() const { return depth_; }
    // A page made again for a new theme or window shape continues the page it replaces: its next
    // entrances slide from the same sides. `inPlace` (the page on show while the window changes
    // shape) makes its coming entrance put it straight on stage, as it never left it. Pages that
    // keep more of their twin's state extend it.
    virtual void continueFrom(const MenuLayer& replaced, bool inPlace);

    // Sliding out: the page is on its way to another, and a choice made on it is already taken.
    bool isLeaving() const { return getActionByTag(kSlideOutTag) != nullptr; }

    // The page's own touch handling off, and on again.
    void menuWillMove();
    void menuDidMove();

    // From (window width, y) or (-window width, y) to (0, y) in 0.2 s; depth + 1 or - 1. Replaces any
    // slide under way.
    void moveInFromRight();
    void moveInFromLeft();
    // To (-window width, y) or (window width, y) in 0.2 s, then `step` on this page; depth + 1 or
    // - 1. A page already sliding out is leaving: a second slide-out is ignored, so the step runs
    // once and the depth moves once. Any other slide under way is replaced by the new one.
    template <class Page>
        requires std::derived_from<Page, MenuLayer>
    void moveOutToLeftAndCall(void (Page::*step)())
    {
        moveOut(-1, callOnThisPage(step));
    }
    template <class Page>
        requires std::derived_from<Page, MenuLayer>
    void moveOutToRightAndCall(void (Page::*step)())
    {
        moveOut(+1, callOnThisPage(step));
    }

    // Slides in as the depth says, unless the first menu entrance is pending.
    void onEnter() override;

protected:
    MenuLayer() = default;
    // Counts an entrance the page made in its own way as a slide in from the right: depth + 1.
    void countEntranceFromRight() { ++depth_; }

private:
    template <class Page>
    engine::CallFunc* callOnThisPage(void (Page::*step)())
    {
        auto* page = dynamic_cast<Page*>(this);
        if (!page) {
            engine::log("MenuLayer: the operation to call after the slide is not one of this page's");
            return nullptr;
        }
        return engine::CallFunc::create(page, step);
    }
    // `side` is -1 for the left edge, +1 for the right one.
    void moveIn(int side);
    // Without `then` the page only slides.
    void moveOut(int side, engine::CallFunc* then);
    void stopSlides();

    int depth_ = -1;
    bool menusInitialised_ = false;
    bool enterInPlace_ = false;
};
