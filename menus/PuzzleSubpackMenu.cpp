/*
 * Lists the sub-packs of one pack and passes the touched one to the puzzle browser. The pack and
 * its sub-pack count are static, set through setPackNumber before the page enters; onEnter then
 * fits columns, table and title to them. Touches and back follow the same pattern as on the other
 * pages: slide out, then switch the page in the callback.
 */
#include "menus/PuzzleSubpackMenu.h"

#include "app/AppGlobals.h"
#include "engine/director/Director.h"
#include "menus/MenuPages.h"
#include "menus/PackCell.h"
#include "menus/PageLook.h"
#include "menus/PageNavigation.h"
#include "menus/PuzzleMenu.h"

#include <cmath>
#include <utility>

namespace {

// Null for an unknown pack or an index past its list; the pack keeps ownership of the result.
const SubPack* subPackOf(unsigned pack, unsigned idx)
{
    const Pack* chosen = AppGlobals::sharedAppGlobals()->packFromId(pack);
    if (!chosen || idx >= chosen->getSubPacks().size())
        return nullptr;
    return chosen->getSubPacks()[idx].get();
}

}  // namespace

PuzzleSubpackMenu* PuzzleSubpackMenu::create()
{
    auto* page = new PuzzleSubpackMenu();
    return engine::createAutoreleased(page, page->init());
}

bool PuzzleSubpackMenu::init()
{
    if (!MenuLayer::init())
        return false;
    setPosition(engine::Director::shared()->getWinSize().width, getPositionY());
    // These are shared by all page objects, so creating a page clears the choice: setPackNumber
    // has to run after create() and before onEnter().
    packNumber_ = 0;
    subPackCount_ = 0;
    return true;
}

void PuzzleSubpackMenu::initMenus()
{
    if (!isMenusInitialised()) {
        bar_ = addNavigationBar(this, this, 59, "Sub Pack");
        cellSizes_ = BrowserCellSizes::measure(kThemePage);
        // tableCellSizeForIndex answers from shownSizes_, so it needs usable values before the
        // first onEnter.
        shownSizes_ = cellSizes_;
        float barHeight = bar_ ? bar_->getContentSize().height : 0;
        engine::Size tableSize;
        // Without a cell height there is nothing to divide by and the table size keeps its
        // default. Otherwise the room is rounded to the nearest row count and one row is taken
        // off: with a window 480 high, a bar of 44 and cells of 60, 386 / 60 = 6.43 gives 6, so
        // the table gets 5 rows plus 10.
        if (cellSizes_.middle.height > 0) {
            float available = engine::Director::shared()->getWinSize().height - (barHeight + 50);
            int rows = static_cast<int>(std::floor(available / cellSizes_.middle.height + 0.5f));
            tableSize = cellSizes_.tableOf(rows - 1);
            tableSize.height += 10;
        }
        table_ = addBrowserTable(this, this, this, tableSize, barHeight, cellSizes_);
        if (table_) {
            table_->setBounceable(false);
            styleNode(table_.get(), kThemePage, "table");
        }
        tableFrame_ = BrowserTableFrame::of(table_.get(), barHeight);
    }
    MenuLayer::initMenus();
}

void PuzzleSubpackMenu::onEnter()
{
    MenuLayer::onEnter();
    // Derived from the theme's sizes, not from the last shown ones, so a short pack does not
    // restrict the columns of the next. The table is fitted and placed with the new sizes before
    // it is scrolled.
    shownSizes_ = cellSizes_.forCells(subPackCount_);
    fitTableTo(table_.get(), shownSizes_);
    tableFrame_.place(table_.get(), shownSizes_);
    // The exchange empties the stored cell, so a later entry starts from the top again.
    if (std::optional<unsigned> resumed = std::exchange(resumedTopCell_, std::nullopt))
        showCellAtTop(table_.get(), *resumed, shownSizes_);
    else
        showFromTop(table_.get());
    if (bar_)
        bar_->setTitle(AppGlobals::sharedAppGlobals()->packName(packNumber_));
}

void PuzzleSubpackMenu::continueFrom(const MenuLayer& replaced, bool inPlace)
{
    MenuLayer::continueFrom(replaced, inPlace);
    // The top cell is worked out with the twin's own sizes, since its column count may differ from
    // this page's.
    if (auto* twin = dynamic_cast<const PuzzleSubpackMenu*>(&replaced); twin && inPlace)
        resumedTopCell_ = topCellOf(twin->table_.get(), twin->shownSizes_);
}

void PuzzleSubpackMenu::setPackNumber(unsigned pack)
{
    packNumber_ = pack;
    subPackCount_ = AppGlobals::sharedAppGlobals()->numberOfSubPacksInPack(pack);
}

void PuzzleSubpackMenu::switchToPreviousMenu()
{
    switchPage(this, kPuzzlePackMenuPage);
}

void PuzzleSubpackMenu::switchToPuzzleMenu()
{
    switchPage(this, kPuzzleMenuPage);
}

void PuzzleSubpackMenu::keyBackClicked()
{
    moveOutToRightAndCall(&PuzzleSubpackMenu::switchToPreviousMenu);
}

void PuzzleSubpackMenu::backButtonPressed(NavigationBar*)
{
    keyBackClicked();
}

unsigned PuzzleSubpackMenu::numberOfCellsInTableView(engine::TableView*)
{
    return subPackCount_;
}

engine::Size PuzzleSubpackMenu::tableCellSizeForIndex(engine::TableView*, unsigned idx)
{
    return shownSizes_.at(idx, subPackCount_);
}

engine::TableViewCell* PuzzleSubpackMenu::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    PackCell* cell = reuseCell<PackCell>(table);
    if (!cell)
        return nullptr;
    cell->setContentSize(tableCellSizeForIndex(table, idx));
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    const SubPack* subPack = subPackOf(packNumber_, idx);
    unsigned mode = globals->getBrowseMode();
    PackCell::Content content;
    content.page = kThemePage;
    content.nameElement = "cell-subpack-name";
    // When the sub-pack is not found, the cell is still shown, with name and progress left at
    // their defaults.
    if (subPack) {
        content.name = globals->getSubPackName(subPack->getName()).text;
        content.progress = PackCell::progressLine(PuzzleProgress::ofSubPack(globals->packs(), *subPack, mode), mode != 0);
    }
    content.isNew = subPack && subPack->isNew();
    content.challenge = mode != 0;
    content.row = browserRowAt(idx, subPackCount_, shownSizes_.columns);
    cell->show(content);
    return cell;
}

void PuzzleSubpackMenu::tableCellTouched(engine::TableView*, engine::TableViewCell* cell)
{
    if (!cell || getActionByTag(kSlideOutTag))
        return;
    AppGlobals::sharedAppGlobals()->playSound("sound/click.mp3");
    PuzzleMenu::setPackNumber(packNumber_, cell->getIdx());
    moveOutToLeftAndCall(&PuzzleSubpackMenu::switchToPuzzleMenu);
}
