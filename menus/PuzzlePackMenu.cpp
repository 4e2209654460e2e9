/*
 * Shows the packs in a table and sends the player on by how many sub-packs the touched one has.
 * The table pulls its count, sizes and cells from this page, which reads the packs and the browse
 * mode from AppGlobals at each request. A touch leaves the choice in the next page's static setter
 * and then slides out; the slide's callback switches the page. Back either slides to the mode page
 * or changes to the game scene.
 */
#include "menus/PuzzlePackMenu.h"

#include "app/AppGlobals.h"
#include "app/SceneRouter.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menus/MenuPages.h"
#include "menus/PackCell.h"
#include "menus/PageLook.h"
#include "menus/PageNavigation.h"
#include "menus/PuzzleMenu.h"
#include "menus/PuzzleSubpackMenu.h"

PuzzlePackMenu* PuzzlePackMenu::create()
{
    auto* page = new PuzzlePackMenu();
    return engine::createAutoreleased(page, page->init());
}

bool PuzzlePackMenu::init()
{
    if (!MenuLayer::init())
        return false;
    setPosition(engine::Director::shared()->getWinSize().width, getPositionY());
    return true;
}

void PuzzlePackMenu::initMenus()
{
    if (!isMenusInitialised()) {
        bar_ = addNavigationBar(this, this, 58, "Puzzle Packs");
        engine::log("getContentScaleFactor=%f", engine::Director::shared()->getContentScaleFactor());
        cellSizes_ = BrowserCellSizes::measure(kThemePage);
        float barHeight = bar_ ? bar_->getContentSize().height : 0;
        // The row count comes from the number of packs, not from the room under the bar, so the
        // table is as tall as its whole list.
        int rows = static_cast<int>(cellSizes_.rowsOf(AppGlobals::sharedAppGlobals()->numberOfPacks()));
        table_ = addBrowserTable(this, this, this, cellSizes_.tableOf(rows), barHeight, cellSizes_);
        if (table_) {
            table_->setBounceable(false);
            table_->setClippingToBounds(false);
            styleNode(table_.get(), kThemePage, "table");
        }
        // Taken after styling, so the record holds the table as the theme left it; onEnter places
        // the table from it.
        tableFrame_ = BrowserTableFrame::of(table_.get(), barHeight);
    }
    MenuLayer::initMenus();
}

void PuzzlePackMenu::onEnter()
{
    MenuLayer::onEnter();
    tableFrame_.place(table_.get(), cellSizes_);
    showFromTop(table_.get());
}

void PuzzlePackMenu::switchToPreviousMenu()
{
    switchPage(this, kPuzzleModeMenuPage);
}

void PuzzlePackMenu::switchToSubpackMenu()
{
    switchPage(this, kPuzzleSubpackMenuPage);
}

void PuzzlePackMenu::switchToPuzzleMenu()
{
    switchPage(this, kPuzzleMenuPage);
}

void PuzzlePackMenu::keyBackClicked()
{
    if (leavingForGame_)
        return;
    if (AppGlobals::sharedAppGlobals()->getMenuPageToShow() == kPuzzlePackMenuPage) {
        // Set before the scene change, so that neither another back key nor a touch on a pack
        // starts a second way out during the fade.
        leavingForGame_ = true;
        changeScene(SceneKind::Game, kGameFadeDuration);
        return;
    }
    moveOutToRightAndCall(&PuzzlePackMenu::switchToPreviousMenu);
}

void PuzzlePackMenu::backButtonPressed(NavigationBar*)
{
    keyBackClicked();
}

unsigned PuzzlePackMenu::numberOfCellsInTableView(engine::TableView*)
{
    return AppGlobals::sharedAppGlobals()->numberOfPacks();
}

engine::Size PuzzlePackMenu::tableCellSizeForIndex(engine::TableView* table, unsigned idx)
{
    return cellSizes_.at(idx, numberOfCellsInTableView(table));
}

engine::TableViewCell* PuzzlePackMenu::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    PackCell* cell = reuseCell<PackCell>(table);
    if (!cell)
        return nullptr;
    cell->setContentSize(tableCellSizeForIndex(table, idx));
    const Pack* pack = globals->packFromId(idx);
    unsigned mode = globals->getBrowseMode();
    // A new Content for each request, so no value is carried over from the pack a reused cell
    // showed before.
    PackCell::Content content;
    content.page = kThemePage;
    content.nameElement = "cell-pack-name";
    content.name = globals->packName(idx).text;
    content.progress = PackCell::progressLine(PuzzleProgress::ofPack(globals->packs(), idx, mode), mode != 0);
    content.isNew = pack && pack->isNew();
    content.challenge = mode != 0;
    content.row = browserRowAt(idx, numberOfCellsInTableView(table), cellSizes_.columns);
    cell->show(content);
    return cell;
}

void PuzzlePackMenu::tableCellTouched(engine::TableView*, engine::TableViewCell* cell)
{
    // A second touch during the slide would overwrite the chosen pack and start another slide.
    if (!cell || leavingForGame_ || getActionByTag(kSlideOutTag))
        return;
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    globals->playSound("sound/click.mp3");
    unsigned pack = cell->getIdx();
    // Counts 0 and 1 both lead straight to the puzzles with sub-pack index 0; from 2 on the player
    // picks a sub-pack first.
    if (globals->numberOfSubPacksInPack(pack) < 2) {
        PuzzleMenu::setPackNumber(pack, 0);
        moveOutToLeftAndCall(&PuzzlePackMenu::switchToPuzzleMenu);
    } else {
        PuzzleSubpackMenu::setPackNumber(pack);
        moveOutToLeftAndCall(&PuzzlePackMenu::switchToSubpackMenu);
    }
}
