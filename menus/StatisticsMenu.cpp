/*
 * Keeps a fixed frame of navigation bar and scroll view, and swaps the column inside it. initMenus
 * makes the frame once; each onEnter then runs showColumn, which drops the old column and builds a
 * new one to the theme's margin and column count. Without a scroll view the page still works, but
 * shows no column. Both back paths meet in keyBackClicked, which slides the page out and hands
 * over to switchToOptionsMenu.
 */
#include "menus/StatisticsMenu.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menus/MenuPages.h"
#include "menus/PageLook.h"
#include "menus/PageNavigation.h"
#include "menus/StatisticsContent.h"
#include "theme/ThemeManager.h"

#include <algorithm>

StatisticsMenu* StatisticsMenu::create()
{
    auto* page = new StatisticsMenu();
    return engine::createAutoreleased(page, page->init());
}

bool StatisticsMenu::init()
{
    if (!MenuLayer::init())
        return false;
    setPosition(engine::Director::shared()->getWinSize().width, getPositionY());
    return true;
}

void StatisticsMenu::initMenus()
{
    if (!isMenusInitialised()) {
        bar_ = addNavigationBar(this, this, 276, "Statistics", 1);
        engine::Size win = engine::Director::shared()->getWinSize();
        float barHeight = bar_ ? bar_->getContentSize().height : 0;
        // With a window 480 high and a bar of 44 the view gets 480 - 44 - 8 = 428; the max keeps
        // it from turning negative.
        engine::Size view(win.width, std::max(0.0f, win.height - barHeight - kBottomGap));
        scroll_ = engine::ScrollView::create(view);
        if (scroll_) {
            scroll_->setDirection(engine::ScrollViewDirection::Vertical);
            scroll_->setPosition(0, kBottomGap);
            addChild(scroll_.get());
        } else {
            engine::log("StatisticsMenu: no scroll view of %.0f x %.0f", view.width, view.height);
        }
    }
    MenuLayer::initMenus();
}

void StatisticsMenu::onEnter()
{
    MenuLayer::onEnter();
    showColumn();
}

void StatisticsMenu::showColumn()
{
    if (!scroll_)
        return;
    // The old column has to leave the scroll view before column_ is reassigned, or both would stay
    // on show.
    if (column_)
        column_->removeFromParent();
    ThemeManager* theme = currentTheme();
    float margin = theme ? theme->getPageNumber(StatisticsContent::kThemePage, "margin", kDefaultMargin) : kDefaultMargin;
    float columns = theme ? theme->getPageNumber(StatisticsContent::kThemePage, "columns", 1) : 1;
    float width = scroll_->getViewSize().width;
    column_ = StatisticsContent::build(std::max(0.0f, width - 2 * margin), columns >= 2 ? 2 : 1);
    column_->setAnchorPoint({0, 0});
    column_->setPosition(margin, 0);
    scroll_->addChild(column_.get());
    scroll_->setContentSize({width, column_->getContentSize().height});
    // Needs the content size set just above, since the lowest offset depends on the column's
    // height.
    scroll_->setContentOffset(scroll_->minContainerOffset());
}

void StatisticsMenu::switchToOptionsMenu()
{
    switchPage(this, kOptionsMenuPage);
}

void StatisticsMenu::keyBackClicked()
{
    moveOutToRightAndCall(&StatisticsMenu::switchToOptionsMenu);
}

void StatisticsMenu::backButtonPressed(NavigationBar*)
{
    keyBackClicked();
}
