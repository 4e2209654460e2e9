#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scroll/ScrollView.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

// Page 11, the statistics page, reached from the options page (its Statistics row, and the reset
// question's "See Statistics"): the navigation bar titled "Statistics" over a scroll view of the
// page's column (StatisticsContent), built afresh each time the page comes on stage so that it
// shows the latest records. Back slides back to the options page. Theme page "statistics-menu":
// its page number "margin" is the column's margin on each side (default 16), and "columns" 2 puts
// the achievements in a second column beside the rest.
class StatisticsMenu : public MenuLayer, public NavigationBarDelegate {
public:
    static constexpr float kDefaultMargin = 16;
    static constexpr float kBottomGap = 8;

    static StatisticsMenu* create();
    // Off screen on the right.
    bool init() override;
    // The navigation bar and the scroll view under it, down to the window's bottom.
    void initMenus() override;
    // Slides in with a new column, from its top.
    void onEnter() override;

    void switchToOptionsMenu();
    void keyBackClicked() override;
    void backButtonPressed(NavigationBar* bar) override;

    NavigationBar* getNavigationBar() const { return bar_.get(); }
    engine::ScrollView* getScrollView() const { return scroll_.get(); }
    // The column shown; null before the page first comes on stage.
    engine::Node* getColumn() const { return column_.get(); }

protected:
    StatisticsMenu() = default;

private:
    void showColumn();

    engine::RefPtr<NavigationBar> bar_;
    engine::RefPtr<engine::ScrollView> scroll_;
    engine::RefPtr<engine::Node> column_;
};
