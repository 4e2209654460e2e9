#pragma once

#include "app/LocalizedString.h"
#include "engine/base/RefPtr.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/scroll/TableView.h"
#include "engine/sprites/Sprite.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

#include <array>
#include <vector>

// Page 7, the themes page: a dialog picture holding a table of three theme cells, in the order
// theme 2, theme 0, theme 1, each with the theme's picture, icon, character name and theme name,
// and a selection frame on the theme in use. Touching a cell switches the game to that theme at
// once: the configuration changes and is saved, and the theme engine moves to the theme's files,
// properties and sounds; nodes made before keep their look, everything made afterwards has the new
// one. The theme may put the cards side by side (page number "columns" 3), in the wide panel; a
// panel wider than the window is shown smaller. On tall screens a Play button leads to the mode
// page of this branch (page 8). Back slides
// back to the options page when the menus were sent here from it (AppGlobals::menuPageToShow 6),
// otherwise to the main menu. Theme page "themes-menu".
class ThemesMenu : public MenuLayer,
                   public NavigationBarDelegate,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate {
public:
    static constexpr unsigned kCellCount = 3;
    // Tags of a cell's children: the four labels, and the selection frame.
    static constexpr int kCellLabelTag = 1;
    static constexpr int kCellSelectTag = 9;
    static constexpr float kCellSelectScaleY = 0.96f;
    // Cells are as high as their picture plus this gap.
    static constexpr float kCellGap = 5;
    // Between the cards side by side.
    static constexpr float kSideBySideGap = 8;
    // The least room the panel leaves at either side of the window.
    static constexpr float kWindowMargin = 8;
    // In Japanese, labels wider than this shrink.
    static constexpr float kFittedWidth = 160;

    static ThemesMenu* create();
    // Off screen on the right.
    bool init() override;
    // The navigation bar titled "Select Theme", the dialog picture with the table and, on tall
    // screens, the Play button.
    void initMenus() override;
    // Rebuilds the cells, so their frames follow the configuration, and notes the theme in use.
    void onEnter() override;

    // The theme id shown in cell `idx`: 2 for cell 0, idx - 1 for the others.
    static unsigned convertID(unsigned idx);
    // Shows the cell's frame and makes the cell's theme the game's, unless it already is: then
    // nothing is changed or saved.
    void setThemeselectAndSetTheme(engine::TableViewCell* cell, unsigned idx);
    // Shrinks a Japanese label wider than kFittedWidth, and its shadow by as much: by
    // (width - 160) / n in whole points plus 0.12 n, n the text's length in bytes, never below 1.
    static void fitLabelWidth(engine::LabelTTF* label, engine::LabelTTF* shadow);

    void playButtonDidPress(engine::Ref* sender);
    void switchToPlayMenu();
    void switchToPreviousMenu();

    void keyBackClicked() override;
    void backButtonPressed(NavigationBar* bar) override;

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    // Plays the click, hides every frame and selects the touched cell.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    NavigationBar* getNavigationBar() const { return bar_.get(); }
    engine::Sprite* getDialog() const { return dialog_.get(); }
    engine::TableView* getTableView() const { return table_.get(); }
    // Null on screens that are not tall.
    engine::Menu* getPlayMenu() const { return playMenu_.get(); }

protected:
    ThemesMenu() = default;

private:
    void fitPanelToWindow();
    void addTable();
    void addPlayButton();
    // Shows menu page `page`: in this scene, or, when the theme changed while this page was
    // shown, in a new menu scene, whose pages are all built with the new theme's pictures.
    void leaveFor(unsigned page);

    engine::RefPtr<NavigationBar> bar_;
    engine::RefPtr<engine::Sprite> dialog_;
    engine::RefPtr<engine::TableView> table_;
    engine::RefPtr<engine::Menu> playMenu_;
    // By theme id: the character's name and the theme's name.
    std::vector<localizedString> titles_;
    std::vector<localizedString> subtitles_;
    std::array<engine::Size, kCellCount> cellSizes_;
    int themeOnEnter_ = -1;
    bool sideBySide_ = false;
};
