/*
 * Draws one puzzle's row from a Content value, with moves of 1 or more counting as solved. That
 * single test decides on the mark, the count and the stars, while the challenge flag picks the
 * wording, the theme elements and where the mark goes. The points come from the cell's content
 * size, which has to be set before show is called.
 */
#include "menus/PuzzleCell.h"

#include "app/AppGlobals.h"
#include "menus/BrowserTable.h"
#include "menus/PageLook.h"
#include "ui/MenuButton.h"

#include <string>

namespace {

constexpr const char* kPage = "puzzle-menu";
// Where "puzzle_line.png" keeps the preview's well, where the labels start and where the stars
// go, in points from the cell's left edge; heights from its middle.
constexpr float kPreviewX = 34;
constexpr float kLabelX = 66;
constexpr float kStarsX = 240;
constexpr float kLabelRise = 8;
constexpr float kRecordDrop = 12;
// The Challenge mark sits on the preview frame's bottom-right corner, clear of the exit in the right
// rim's upper half; the stars take its Relax place.
constexpr engine::Point kChallengeMark(kPreviewX + 20, -16);

}  // namespace

PuzzleCell* PuzzleCell::create()
{
    auto* cell = new PuzzleCell();
    return engine::createAutoreleased(cell, cell->init());
}

// Ranks above 3 share the three-star picture; 0 and negative ranks give an empty name, which show
// avoids by testing the rank first.
const char* PuzzleCell::starsPictureOf(int rank)
{
    if (rank >= 3)
        return "cellstar3.png";
    if (rank == 2)
        return "cellstar2.png";
    return rank == 1 ? "cellstar1.png" : "";
}

void PuzzleCell::show(const Content& content)
{
    const engine::Size& size = getContentSize();
    float middleY = size.height / 2;
    bool solved = content.moves >= 1;
    AppGlobals* globals = AppGlobals::sharedAppGlobals();

    addCellSprite(this, "puzzle_line.png", {size.width / 2, middleY}, kPage, "cell-bg", kBackgroundTag);
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("previewPuzzleFrame.png");
    if (frame) {
        frame->setPosition(kPreviewX, middleY);
        addChild(frame, 1, kFrameTag);
    }
    // The preview is styled and shifted before the frame copies its position, so the frame follows
    // both the theme and the offset. Without a preview the frame stays at its default point.
    if (content.preview) {
        content.preview->setPosition(kPreviewX, middleY);
        addChild(content.preview, 1, kPreviewTag);
        styleNode(content.preview, kPage, "cell-preview");
        shiftBy(content.preview, content.previewOffset);
        if (frame)
            frame->setPosition(content.preview->getPosition());
    }

    if (solved) {
        // In a cell 60 points high the Challenge mark's default point is (54, 14), which leaves
        // the right side free for the stars; in Relax no stars are drawn and the mark takes their
        // place.
        if (content.challenge)
            addCellSprite(this, "puzzle_selected.png", kChallengeMark + engine::Point(0, middleY), kPage,
                          "cell-mark-challenge", kMarkTag);
        else
            addCellSprite(this, "puzzle_selected.png", {kStarsX, middleY}, kPage, "cell-mark-relax", kMarkTag);
    }

    std::string puzzle = globals->getLocalizeString(38, "Puzzle").text + " " + std::to_string(content.puzzle + 1);
    addCellLabel(this, puzzle, MenuButton::captionFontName(), static_cast<float>(content.fontSize),
                 {kLabelX, middleY + kLabelRise}, kPage,
                 content.challenge ? "cell-puzzle-challenge" : "cell-puzzle-relax", kLabelTag);

    std::string count = solved ? " " + std::to_string(content.moves) : std::string(" --");
    // A record of 15 with a minimum of 12 reads "15 (+3)"; at the minimum, or with an unknown one,
    // it reads "15". Testing solved first means the count is at least 1 when cast, and the
    // comparison keeps the unsigned subtraction from wrapping.
    if (content.challenge && solved && content.minimum > 0 && static_cast<unsigned>(content.moves) > content.minimum)
        count += " (+" + std::to_string(static_cast<unsigned>(content.moves) - content.minimum) + ")";
    std::string record = content.challenge ? globals->getLocalizeString(41, "Record:").text + count
                                           : globals->getLocalizeString(252, "Best:").text + count;
    // The halving is done on integers, so the default size 21 gives a record of 10 points, not
    // 10.5.
    addCellLabel(this, record, "DroidSans-Bold.ttf", static_cast<float>(content.fontSize / 2),
                 {kLabelX, middleY - kRecordDrop}, kPage, content.challenge ? "cell-record" : "cell-best", kRecordTag);
    if (content.challenge && solved && content.rank > 0)
        addCellSprite(this, starsPictureOf(content.rank), {kStarsX, middleY}, kPage, "cell-rank", kRankTag);
}
