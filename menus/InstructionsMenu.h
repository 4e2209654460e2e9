#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scroll/ScrollView.h"
#include "engine/sprites/Sprite.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

// Page 9, the rules of the game, reached from the options page: five sections (a title, a
// paragraph and, for the first four, a picture) in a vertically scrolling view inset 20 points in
// a dialog picture under the navigation bar. The page opens at the top of its content and keeps
// its scroll position while the menu scene lasts. Back slides back to the options page.
class InstructionsMenu : public MenuLayer, public NavigationBarDelegate, public engine::ScrollViewDelegate {
public:
    static constexpr float kContentHeight = 1350;
    // Between the dialog's edges and the scroll view.
    static constexpr float kInset = 20;
    // Below the navigation bar: on windows lower than kLowWindowHeight, and on the others.
    static constexpr float kLowWindowGap = 30;
    static constexpr float kWindowGap = 50;
    static constexpr float kLowWindowHeight = 480;
    // The least room the panel keeps below it.
    static constexpr float kBottomMargin = 2;
    // The first title's bottom edge below the content's top edge.
    static constexpr float kTopMargin = 24;
    static constexpr float kMargin = 8;
    static constexpr float kTitleHeight = 16;
    static constexpr float kPictureGap = 48;
    static constexpr float kParagraphWidth = 240;
    static constexpr int kSectionCount = 6;

    static InstructionsMenu* create();
    // Off screen on the right.
    bool init() override;
    // The navigation bar titled "Instructions", the dialog and the scroll view with the sections.
    void initMenus() override;
    // Section k (1 to 5), from the top: its title (tag 2k - 1) sits on a line, its paragraph (tag
    // 2k) hangs from kTitleHeight below that line, and its picture, centred, hangs from the
    // paragraph's box; the next title's line lies kPictureGap below the picture.
    void initInstructionElement();

    void switchToPreviousMenu();

    void keyBackClicked() override;
    void backButtonPressed(NavigationBar* bar) override;

    NavigationBar* getNavigationBar() const { return bar_.get(); }
    engine::Sprite* getDialog() const { return dialog_.get(); }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }

protected:
    InstructionsMenu() = default;

private:
    engine::RefPtr<NavigationBar> bar_;
    engine::RefPtr<engine::Sprite> dialog_;
    engine::RefPtr<engine::ScrollView> scrollView_;
};
