#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scroll/TableView.h"
#include "engine/sprites/Sprite.h"
#include "menus/BrowserTable.h"
#include "menus/BrowserTableFrame.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

#include <optional>

class SubPack;

// Page 5, the puzzle browser: a scrolling table of the puzzles of the sub-pack chosen last, each
// cell with the puzzle's preview, its number, the solved mark of the mode browsed
// (AppGlobals::browseMode) and, in Challenge, the record and its stars. Touching a puzzle makes it
// the profile's current puzzle of that mode, saves the profile and starts the game. Back slides
// back to the page it was reached from: the pack browser for a pack of fewer than two sub-packs,
// the sub-pack browser otherwise. Styled by the theme page "puzzle-menu".
//
// Previews are cut from the thumbnail sheets "thumb%04d.png": sheet pack x 100 + puzzle / 100
// holds 10 x 10 puzzles of 44 x 44 pixels from the top-left, puzzle p at column p % 10 and row
// p % 100 / 10. The sheet last used stays loaded.
class PuzzleMenu : public MenuLayer,
                   public NavigationBarDelegate,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate {
public:
    static constexpr const char* kThemePage = "puzzle-menu";
    static constexpr float kPreviewScale = 0.88f;

    static PuzzleMenu* create();
    // Off screen on the right, no sheet loaded.
    bool init() override;
    // The navigation bar titled "Puzzle" and the table, as many cells high as fit under the bar.
    void initMenus() override;
    // Slides in, then the table shows the chosen sub-pack's puzzles with the latest records,
    // scrolled to puzzleToShow (from the first when there is none), and the bar the pack's name
    // with the sub-pack's (the pack's alone for a pack of one sub-pack), shrunk to fit. A page made
    // again for a new window shape shows instead the cells its twin had at the top.
    void onEnter() override;
    void continueFrom(const MenuLayer& replaced, bool inPlace) override;

    // The pack and the sub-pack (an index into the pack's list) the browser shows next, kept for
    // every page object until the next call. A sub-pack the pack does not have lists no puzzles.
    static void setPackNumber(unsigned pack, unsigned subPack);
    static unsigned getPackNumber() { return packNumber_; }
    static unsigned getSubPackNumber() { return subPackNumber_; }
    static unsigned getPuzzleCount() { return puzzleCount_; }

    // A new sprite of the puzzle's thumbnail, 44 x 44 pixels of its sheet shown at 0.88 of their
    // size in pixels; null when the sheet is missing (logged once when it is first asked for).
    engine::Sprite* getPreviewSprite(unsigned pack, unsigned puzzle);
    int getLoadedSheet() const { return sheetNumber_; }

    void switchToPreviousMenu();
    void switchToPlayGame();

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
    PuzzleMenu() = default;

private:
    // The puzzle of the sub-pack the player meets first: the profile's puzzle of the mode browsed
    // when it is in the sub-pack, else its first puzzle without a record in that mode; none when
    // every puzzle has one.
    static std::optional<unsigned> puzzleToShow(const SubPack& subPack);
    // The chosen sub-pack's first puzzle; 0 when the pack has no such sub-pack.
    static unsigned startPuzzle();

    static inline unsigned packNumber_ = 0;
    static inline unsigned subPackNumber_ = 0;
    static inline unsigned puzzleCount_ = 0;

    engine::RefPtr<NavigationBar> bar_;
    engine::RefPtr<engine::TableView> table_;
    BrowserCellSizes cellSizes_;
    // Where the page put the table under the bar.
    BrowserTableFrame tableFrame_;
    // The cell the twin this page replaces in place had at the top, until the page enters.
    std::optional<unsigned> resumedTopCell_;
    int sheetNumber_ = -1;
    engine::RefPtr<engine::Texture2D> sheet_;
};
