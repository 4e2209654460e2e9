/*
 * Slides menu pages in and out sideways, with touches off during the move. onEnter chooses the
 * side from depth_, which moveIn and moveOut adjust with each slide, and both switch touches
 * through menuWillMove and menuDidMove. continueFrom has to be called before the page enters,
 * since onEnter reads what it sets.
 */
#include "ui/pages/MenuLayer.h"

#include "app/AppGlobals.h"
#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"

#include <utility>

using engine::CallFunc;
using engine::MoveTo;
using engine::Point;
using engine::Sequence;

MenuLayer* MenuLayer::create()
{
    auto* page = new MenuLayer();
    return engine::createAutoreleased(page, page->init());
}

bool MenuLayer::init()
{
    if (!Layer::init())
        return false;
    depth_ = -1;
    menusInitialised_ = false;
    setKeypadEnabled(true);
    return true;
}

void MenuLayer::initMenus()
{
    menusInitialised_ = true;
}

void MenuLayer::continueFrom(const MenuLayer& replaced, bool inPlace)
{
    depth_ = replaced.depth_;
    enterInPlace_ = inPlace;
}

void MenuLayer::menuWillMove()
{
    setTouchEnabled(false);
}

void MenuLayer::menuDidMove()
{
    setTouchEnabled(true);
}

void MenuLayer::moveInFromRight()
{
    moveIn(+1);
}

void MenuLayer::moveInFromLeft()
{
    moveIn(-1);
}

void MenuLayer::stopSlides()
{
    stopActionByTag(kSlideInTag);
    stopActionByTag(kSlideOutTag);
}

void MenuLayer::moveIn(int side)
{
    // A stopped slide never reaches its menuDidMove, so touches stay off until the new slide ends.
    stopSlides();
    float width = engine::Director::shared()->getWinSize().width;
    float y = getPositionY();
    depth_ += side > 0 ? 1 : -1;
    menuWillMove();
    setPosition(side * width, y);
    engine::Action* slide = runAction(Sequence::create(
        {MoveTo::create(kSlideDuration, Point(0, y)), CallFunc::create(this, &MenuLayer::menuDidMove)}));
    slide->setTag(kSlideInTag);
}

void MenuLayer::moveOut(int side, CallFunc* then)
{
    // A second call during a slide out is dropped together with its `then`, so depth_ changes once
    // per slide.
    if (getActionByTag(kSlideOutTag))
        return;
    stopSlides();
    float width = engine::Director::shared()->getWinSize().width;
    depth_ += side < 0 ? 1 : -1;
    menuWillMove();
    Point edge(side * width, getPositionY());
    engine::Action* slide = runAction(Sequence::create(
        {MoveTo::create(kSlideDuration, edge), CallFunc::create(this, &MenuLayer::menuDidMove), then}));
    slide->setTag(kSlideOutTag);
}

void MenuLayer::onEnter()
{
    Layer::onEnter();
    // The exchange clears the flag, so it holds for one entry only; depth_ stays as it was.
    if (std::exchange(enterInPlace_, false)) {
        setPosition(0, getPositionY());
        return;
    }
    if (AppGlobals::sharedAppGlobals()->isFirstMenuShow())
        return;
    // A new page has depth -1, enters from the right and gets 0. Leaving to the left makes it 1,
    // so it returns from the left and is at 0 again; leaving to the right makes it -1, and it next
    // enters from the right.
    if (depth_ <= 0)
        moveInFromRight();
    else
        moveInFromLeft();
}
