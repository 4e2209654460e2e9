#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scroll/TableView.h"
#include "menus/BrowserTable.h"
#include "menus/BrowserTableFrame.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

#include <optional>

// Page 4, the sub-pack browser: a scrolling table of the sub-packs of the pack chosen on the pack
// browser, titled with that pack's name, each cell with the icon of the mode browsed, the
// sub-pack's name and the "new" mark of a new sub-pack. Touching a sub-pack opens its puzzles;
// back slides back to the pack browser. Styled by the theme page "puzzle-subpack-menu".
class PuzzleSubpackMenu : public MenuLayer,
                          public NavigationBarDelegate,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
public:
    static constexpr const char* kThemePage = "puzzle-subpack-menu";

    static PuzzleSubpackMenu* create();
    // Off screen on the right; the chosen pack and its sub-pack count back to 0.
    bool init() override;
    // The navigation bar titled "Sub Pack" and the table, as many cells high as fit under the bar.
    void initMenus() override;
    // Slides in, then the table shows the chosen pack's sub-packs from the first, in as many
    // columns as leave two or more in each (BrowserCellSizes::forCells), and the bar its name. A page made again for a new window shape shows instead the cells its twin had at
    // the top.
    void onEnter() override;
    void continueFrom(const MenuLayer& replaced, bool inPlace) override;

    // The pack the page lists next, for every page object until the next call.
    static void setPackNumber(unsigned pack);
    static unsigned getPackNumber() { return packNumber_; }
    static unsigned getSubPackCount() { return subPackCount_; }

    void switchToPreviousMenu();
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
    PuzzleSubpackMenu() = default;

private:
    static inline unsigned packNumber_ = 0;
    static inline unsigned subPackCount_ = 0;

    engine::RefPtr<NavigationBar> bar_;
    engine::RefPtr<engine::TableView> table_;
    // The sizes and the most columns the theme gives, and those of the sub-packs shown.
    BrowserCellSizes cellSizes_;
    // Where the page put the table under the bar.
    BrowserTableFrame tableFrame_;
    BrowserCellSizes shownSizes_;
    // The cell the twin this page replaces in place had at the top, until the page enters.
    std::optional<unsigned> resumedTopCell_;
};
