#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scroll/TableView.h"
#include "menus/BrowserTable.h"
#include "menus/BrowserTableFrame.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

// Page 3, the pack browser: a table of every pack in the mode browsed (AppGlobals::browseMode),
// tall enough to show them all, each cell with the mode's icon, the pack's name and the "new"
// mark of a new pack. Touching a pack opens its sub-packs, or straight its puzzles when it has
// fewer than two sub-packs. It is also the page the game's dialogs open the menus on
// (AppGlobals::menuPageToShow 3): back then returns to the game without a slide; otherwise it
// slides back to the Puzzles mode page. Styled by the theme page "puzzle-pack-menu".
class PuzzlePackMenu : public MenuLayer,
                       public NavigationBarDelegate,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
public:
    static constexpr const char* kThemePage = "puzzle-pack-menu";

    static PuzzlePackMenu* create();
    // Off screen on the right.
    bool init() override;
    // The navigation bar titled "Puzzle Packs" and the table.
    void initMenus() override;
    // Slides in, then the table shows the current packs from the first.
    void onEnter() override;

    void switchToPreviousMenu();
    void switchToSubpackMenu();
    void switchToPuzzleMenu();

    void keyBackClicked() override;
    void backButtonPressed(NavigationBar* bar) override;

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    // Ignored while the page slides out.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    NavigationBar* getNavigationBar() const { return bar_.get(); }
    engine::TableView* getTableView() const { return table_.get(); }

protected:
    PuzzlePackMenu() = default;

private:
    engine::RefPtr<NavigationBar> bar_;
    engine::RefPtr<engine::TableView> table_;
    BrowserCellSizes cellSizes_;
    // Where the page put the table under the bar.
    BrowserTableFrame tableFrame_;
    // The game scene is on its way in: a further back key changes nothing.
    bool leavingForGame_ = false;
};
