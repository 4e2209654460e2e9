/*
 * Lists the puzzles of one sub-pack in a table and starts the game on the one touched.
 * setPackNumber chooses the sub-pack and fixes the row count; onEnter then scrolls to a fitting
 * row and sets the title, so the choice has to be made before the page is entered. Rows are filled
 * on request, with the sub-pack's first puzzle number added to the row index and the record read
 * for the current browse mode. A touch stores the choice in the profile, and the slide out leads
 * to the game scene.
 */
#include "menus/PuzzleMenu.h"

#include "app/AppGlobals.h"
#include "app/PuzzleProgress.h"
#include "app/SceneRouter.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menus/MenuPages.h"
#include "menus/PageLook.h"
#include "menus/PageNavigation.h"
#include "menus/PuzzleCell.h"
#include "puzzle/rules/PuzzleThumbnails.h"
#include "theme/ThemeManager.h"

#include <cmath>
#include <utility>

namespace {

const engine::Point kDefaultTopOffset(0, -2);

// Null for an unknown pack and for an index past its last sub-pack; callers treat that as an empty
// list.
const SubPack* chosenSubPack(unsigned pack, unsigned subPack)
{
    const Pack* chosen = AppGlobals::sharedAppGlobals()->packFromId(pack);
    if (!chosen || subPack >= chosen->getSubPacks().size())
        return nullptr;
    return chosen->getSubPacks()[subPack].get();
}

}  // namespace

PuzzleMenu* PuzzleMenu::create()
{
    auto* page = new PuzzleMenu();
    return engine::createAutoreleased(page, page->init());
}

bool PuzzleMenu::init()
{
    if (!MenuLayer::init())
        return false;
    // One window width to the right puts the page just off screen, at the height it already had.
    setPosition(engine::Director::shared()->getWinSize().width, getPositionY());
    sheetNumber_ = -1;
    sheet_ = nullptr;
    return true;
}

void PuzzleMenu::initMenus()
{
    if (!isMenusInitialised()) {
        bar_ = addNavigationBar(this, this, 38, "Puzzle");
        cellSizes_ = BrowserCellSizes::measure(kThemePage);
        float barHeight = bar_ ? bar_->getContentSize().height : 0;
        engine::Size tableSize;
        // Without a measured row height there is nothing to divide by, so the table keeps a zero
        // size.
        if (cellSizes_.middle.height > 0) {
            float available = engine::Director::shared()->getWinSize().height - (barHeight + 20);
            // Adding 0.5 before floor rounds to the nearest whole row. With a window 480 high, a
            // bar of 44 and rows of 60, 416 points are available, 6.93 rows, and the table is
            // sized for 7.
            int rows = static_cast<int>(std::floor(available / cellSizes_.middle.height + 0.5f));
            tableSize = cellSizes_.tableOf(rows);
            tableSize.height += 10;
        }
        table_ = addBrowserTable(this, this, this, tableSize, barHeight, cellSizes_);
        if (table_) {
            if (ThemeManager* theme = currentTheme())
                table_->setPosition(theme->getPosition(table_.get(), kThemePage, "table"));
        }
        tableFrame_ = BrowserTableFrame::of(table_.get(), barHeight);
    }
    MenuLayer::initMenus();
}

void PuzzleMenu::onEnter()
{
    MenuLayer::onEnter();
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    const SubPack* subPack = chosenSubPack(packNumber_, subPackNumber_);
    std::optional<unsigned> shown = subPack ? puzzleToShow(*subPack) : std::nullopt;
    tableFrame_.place(table_.get(), cellSizes_);
    // A remembered row wins over the puzzle to show, and the exchange clears it, so it counts for
    // one entry only; later entries choose a row afresh.
    if (std::optional<unsigned> resumed = std::exchange(resumedTopCell_, std::nullopt))
        showCellAtTop(table_.get(), *resumed, cellSizes_);
    else if (shown)
        showCellNearTop(table_.get(), *shown - startPuzzle(), cellSizes_);
    else
        showFromTop(table_.get());
    if (!bar_)
        return;
    localizedString title = globals->packName(packNumber_);
    // A pack with a single sub-pack shows its own name alone. The null check guards the name read
    // in the next line.
    if (globals->numberOfSubPacksInPack(packNumber_) >= 2 && subPack)
        title.text += " - " + globals->getSubPackName(subPack->getName()).text;
    bar_->setTitle(title);
}

void PuzzleMenu::continueFrom(const MenuLayer& replaced, bool inPlace)
{
    MenuLayer::continueFrom(replaced, inPlace);
    // The scroll position is taken over only from another page of this type replaced in place;
    // onEnter applies it.
    if (auto* twin = dynamic_cast<const PuzzleMenu*>(&replaced); twin && inPlace)
        resumedTopCell_ = topCellOf(twin->table_.get(), twin->cellSizes_);
}

std::optional<unsigned> PuzzleMenu::puzzleToShow(const SubPack& subPack)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    unsigned mode = globals->getBrowseMode();
    auto first = static_cast<unsigned>(subPack.getStartPuzzle());
    unsigned end = first + static_cast<unsigned>(subPack.numberOfPuzzlesInPack());
    if (PlayerProfile* profile = globals->currentProfile()) {
        unsigned last = profile->getPuzzleOfMode(mode);
        // The profile's puzzle counts only if it lies in this pack and sub-pack. With a start of
        // 100 and 50 puzzles, 100 to 149 qualify, while 150 falls through to the first unsolved
        // one.
        if (profile->getPackOfMode(mode) == packNumber_ && last >= first && last < end)
            return last;
    }
    return firstUnsolvedPuzzle(globals->packs(), subPack, mode);
}

void PuzzleMenu::setPackNumber(unsigned pack, unsigned subPack)
{
    packNumber_ = pack;
    subPackNumber_ = subPack;
    const SubPack* chosen = chosenSubPack(pack, subPack);
    if (!chosen)
        engine::log("PuzzleMenu: pack %u has no sub-pack %u", pack, subPack);
    // An unknown sub-pack leaves the table with no rows instead of the previous choice's count.
    puzzleCount_ = chosen ? static_cast<unsigned>(chosen->numberOfPuzzlesInPack()) : 0;
}

unsigned PuzzleMenu::startPuzzle()
{
    const SubPack* chosen = chosenSubPack(packNumber_, subPackNumber_);
    return chosen ? static_cast<unsigned>(chosen->getStartPuzzle()) : 0;
}

engine::Sprite* PuzzleMenu::getPreviewSprite(unsigned pack, unsigned puzzle)
{
    puzzle_thumbnails::Place place = puzzle_thumbnails::placeOf(static_cast<int>(pack), static_cast<int>(puzzle));
    // The last sheet is kept, so neighbouring rows on the same sheet share one load. Its number is
    // stored even when loading fails, so that sheet is not asked for again until a different one
    // has been.
    if (place.sheet != sheetNumber_) {
        sheet_ = engine::Director::shared()->getTextureCache().addImage(puzzle_thumbnails::sheetFileName(place.sheet));
        sheetNumber_ = place.sheet;
    }
    if (!sheet_)
        return nullptr;
    float scale = engine::Director::shared()->getContentScaleFactor();
    // The side is converted from pixels to points for the rectangle, and the sprite's scale
    // multiplies the factor back in. The preview therefore measures kSide * kPreviewScale points
    // at any content scale.
    float side = puzzle_thumbnails::kSide / scale;
    engine::Rect rect(static_cast<float>(place.column) * side, static_cast<float>(place.row) * side, side, side);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(sheet_.get(), rect);
    if (sprite)
        sprite->setScale(scale * kPreviewScale);
    return sprite;
}

void PuzzleMenu::switchToPreviousMenu()
{
    // With fewer than two sub-packs there is nothing to choose on the sub-pack page, so back goes
    // straight to the packs.
    bool singleSubPack = AppGlobals::sharedAppGlobals()->numberOfSubPacksInPack(packNumber_) < 2;
    switchPage(this, singleSubPack ? kPuzzlePackMenuPage : kPuzzleSubpackMenuPage);
}

void PuzzleMenu::switchToPlayGame()
{
    changeScene(SceneKind::Game, kGameFadeDuration);
}

void PuzzleMenu::keyBackClicked()
{
    moveOutToRightAndCall(&PuzzleMenu::switchToPreviousMenu);
}

void PuzzleMenu::backButtonPressed(NavigationBar*)
{
    keyBackClicked();
}

unsigned PuzzleMenu::numberOfCellsInTableView(engine::TableView*)
{
    return puzzleCount_;
}

engine::Size PuzzleMenu::tableCellSizeForIndex(engine::TableView*, unsigned idx)
{
    return cellSizes_.at(idx, puzzleCount_);
}

engine::TableViewCell* PuzzleMenu::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    PuzzleCell* cell = reuseCell<PuzzleCell>(table);
    if (!cell)
        return nullptr;
    // The size comes before show, which places the nodes by it; a reused cell may have served a
    // row of another height.
    cell->setContentSize(tableCellSizeForIndex(table, idx));
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    ThemeManager* theme = currentTheme();
    unsigned puzzle = startPuzzle() + idx;
    unsigned mode = globals->getBrowseMode();

    PuzzleCell::Content content;
    content.puzzle = puzzle;
    content.challenge = mode == 1;
    content.moves = globals->movesForPuzzle(puzzle, packNumber_, mode);
    // The rank is looked up only for a solved Challenge puzzle; otherwise it stays 0 and no stars
    // are drawn.
    if (content.challenge && content.moves >= 1)
        content.rank = globals->rankForPuzzle(puzzle, packNumber_, static_cast<unsigned>(content.moves));
    content.minimum = globals->minimumMovesForPuzzle(puzzle, packNumber_);
    content.fontSize = static_cast<int>(theme ? theme->getPageNumber(kThemePage, "cell-font-size", 21) : 21);
    content.preview = getPreviewSprite(packNumber_, puzzle);
    // Only the first row's preview is moved; the others keep the default offset of the Content.
    if (idx == 0)
        content.previewOffset = theme ? theme->getPagePoint(kThemePage, "cell-top-offset", kDefaultTopOffset)
                                      : kDefaultTopOffset;
    cell->show(content);
    return cell;
}

void PuzzleMenu::tableCellTouched(engine::TableView*, engine::TableViewCell* cell)
{
    // Touches are dropped while the page slides out, so a second tap cannot replace the puzzle
    // already stored.
    if (!cell || getActionByTag(kSlideOutTag))
        return;
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    globals->playSound("sound/click.mp3");
    // The scene change carries no puzzle number, so the mode, pack and puzzle are stored in the
    // profile before the slide begins. Without a profile nothing is stored, but the page still
    // moves on to the game.
    if (PlayerProfile* profile = globals->currentProfile()) {
        profile->setMode(globals->getBrowseMode());
        profile->setCurrentPack(packNumber_);
        profile->setCurrentPuzzle(startPuzzle() + cell->getIdx());
        profile->updateDatabase();
    }
    moveOutToLeftAndCall(&PuzzleMenu::switchToPlayGame);
}
