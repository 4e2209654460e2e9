#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scroll/ScrollView.h"
#include "engine/sprites/Sprite.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

// Page 9, the rules of the game, reached from the options page: six sections (a title, a
// paragraph and, for the first four, a picture) in a vertically scrolling view inset 20 points in
// a dialog picture under the navigation bar. The page opens at the top of its content and keeps
// its scroll position while the menu scene lasts; made again for a new window shape, it opens on
// the section its twin showed at the top. Theme page "instructionmenu": "title" (the titles'
// colour); page numbers "gap" (below the bar) and "columns": 2 puts each picture beside its text
// in the wide panel, and two sections without pictures side by side.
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
    // Between the text and the picture beside it.
    static constexpr float kColumnGap = 16;
    struct Section;

    static InstructionsMenu* create();
    // Off screen on the right.
    bool init() override;
    // The navigation bar titled "Instructions", the dialog and the scroll view with the sections.
    void initMenus() override;
    // Section k (1 to 5), from the top: its title (tag 2k - 1) sits on a line, its paragraph (tag
    // 2k) hangs from kTitleHeight below that line, and its picture, centred, hangs from the
    // paragraph's box; the next title's line lies kPictureGap below the picture.
    void initInstructionElement();

    // The section whose title is at the top of the view, or the last one above it.
    unsigned sectionOnTop() const;
    void continueFrom(const MenuLayer& replaced, bool inPlace) override;

    void switchToPreviousMenu();

    void keyBackClicked() override;
    void backButtonPressed(NavigationBar* bar) override;

    NavigationBar* getNavigationBar() const { return bar_.get(); }
    engine::Sprite* getDialog() const { return dialog_.get(); }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }

protected:
    InstructionsMenu() = default;

private:
    // The section's title on the line `y` at `x`, its paragraph below it and its picture; returns
    // the lowest point it reaches.
    float addSection(const Section& section, int tag, float x, float y);
    // Whether the section and the next one have no picture.
    static bool pairsWithNext(unsigned index);
    // The content's height with the pictures beside the texts.
    static float sideBySideHeight();
    // Scrolls the view so that the section's title is at the top, as far as the content goes.
    void showSection(unsigned section);

    bool sideBySide_ = false;
    unsigned sectionOnTop_ = 0;
    engine::RefPtr<NavigationBar> bar_;
    engine::RefPtr<engine::Sprite> dialog_;
    engine::RefPtr<engine::ScrollView> scrollView_;
};
