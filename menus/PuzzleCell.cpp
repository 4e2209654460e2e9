#include "menus/PuzzleCell.h"

#include "app/AppGlobals.h"
#include "menus/BrowserTable.h"
#include "menus/PageLook.h"
#include "ui/MenuButton.h"
#include "ui/PombiLabelTTF.h"

#include <string>

namespace {

constexpr const char* kPage = "puzzle-menu";
// Where "puzzle_line.png" keeps the preview's well, where the labels start and where the stars
// go, in points from the cell's left edge; heights from its middle.
constexpr float kPreviewX = 34;
constexpr float kLabelX = 66;
constexpr float kStarsX = 240;
constexpr float kChallengeLabelRise = 8;
constexpr float kRecordDrop = 12;
// The Challenge mark sits on the preview frame's top-right corner, the stars taking its Relax place.
constexpr engine::Point kChallengeMark(kPreviewX + 20, 16);

PombiLabelTTF* addLabel(engine::Node* cell, const std::string& text, const std::string& font, int size,
                        const engine::Point& at, const char* element, int tag)
{
    PombiLabelTTF* label = PombiLabelTTF::create(text, font, static_cast<float>(size));
    if (!label)
        return nullptr;
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(at);
    label->setColor(kCellTextColor);
    cell->addChild(label, 1, tag);
    styleNode(label, kPage, element);
    return label;
}

}  // namespace

PuzzleCell* PuzzleCell::create()
{
    auto* cell = new PuzzleCell();
    return engine::createAutoreleased(cell, cell->init());
}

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
    if (content.preview) {
        content.preview->setPosition(kPreviewX, middleY);
        addChild(content.preview, 1, kPreviewTag);
        styleNode(content.preview, kPage, "cell-preview");
        shiftBy(content.preview, content.previewOffset);
        if (frame)
            frame->setPosition(content.preview->getPosition());
    }

    if (solved) {
        if (content.challenge)
            addCellSprite(this, "puzzle_selected.png", kChallengeMark + engine::Point(0, middleY), kPage,
                          "cell-mark-challenge", kMarkTag);
        else
            addCellSprite(this, "puzzle_selected.png", {kStarsX, middleY}, kPage, "cell-mark-relax", kMarkTag);
    }

    std::string puzzle = globals->getLocalizeString(38, "Puzzle").text + " " + std::to_string(content.puzzle + 1);
    float labelY = content.challenge ? middleY + kChallengeLabelRise : middleY;
    addLabel(this, puzzle, MenuButton::captionFontName(), content.fontSize, {kLabelX, labelY},
             content.challenge ? "cell-puzzle-challenge" : "cell-puzzle-relax", kLabelTag);
    if (!content.challenge)
        return;

    std::string record = globals->getLocalizeString(41, "Record:").text +
                         (solved ? " " + std::to_string(content.moves) : std::string(" --"));
    addLabel(this, record, "DroidSans-Bold.ttf", content.fontSize / 2, {kLabelX, middleY - kRecordDrop}, "cell-record",
             kRecordTag);
    if (solved && content.rank > 0)
        addCellSprite(this, starsPictureOf(content.rank), {kStarsX, middleY}, kPage, "cell-rank", kRankTag);
}
