/*
 * Builds the dialog for a solved Challenge puzzle: a dim, a panel with the theme's pictures, a
 * title, three star slots, the move counts and the buttons. The theme's row of ThemeChoices
 * decides which pictures appear. initWithMoveCount fixes the rank in stars_ early, because the
 * title, the hint award and starDelay depend on it. Building has a lasting effect too: a new
 * three-star record can add a hint point to the player's profile. The entrance starts later, once
 * the enter transition has finished.
 */
#include "game/dialogs/PuzzleSolvedDialog.h"

#include "app/AppGlobals.h"
#include "app/PlayerProfile.h"
#include "engine/label/TextAlignment.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "game/ThemeChoices.h"
#include "game/dialogs/DialogParts.h"
#include "game/dialogs/SolvedActions.h"
#include "ui/StrokeLabelTTF.h"
#include "ui/TextAnimationObject.h"
#include "theme/CurrentTheme.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kCountSize = 12;
constexpr float kCountLineHeight = 20;
constexpr float kCartoonFrameSeconds = 0.1f;

// A one-frame animation of the picture, cached under `name`; without the picture the name is
// dropped, so that no other theme's animation plays in its place.
void cacheOneFrame(const std::string& picture, const std::string& name)
{
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    if (engine::Animation* frame = solved_actions::animation({picture}, kCartoonFrameSeconds, false))
        cache.addAnimation(frame, name);
    else
        cache.removeAnimation(name);
}

}  // namespace

PuzzleSolvedDialog* PuzzleSolvedDialog::dialogWithMoveCount(unsigned moves, unsigned previousRecord, unsigned stars,
                                                            bool hintUsed)
{
    auto* dialog = new PuzzleSolvedDialog();
    return engine::createAutoreleased(dialog, dialog->initWithMoveCount(moves, previousRecord, stars, hintUsed));
}

PuzzleSolvedDialog::~PuzzleSolvedDialog() = default;

bool PuzzleSolvedDialog::initWithMoveCount(unsigned moves, unsigned previousRecord, unsigned stars, bool hintUsed)
{
    if (!initSolvedDialog(kPage, kMenuTag, kClearedTag))
        return false;
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    const ThemeChoices& choices = configuredThemeChoices();
    // A rank outside 1 to 3 is taken as the nearest one.
    stars_ = std::clamp(stars, 1u, 3u);
    // The title and its text id are picked by the same tests and must change together: rank 2
    // gives "Well Done!" and 46.
    const char* title = stars_ == 3 ? "Puzzle Master!" : stars_ == 2 ? "Well Done!" : "Good!";
    unsigned titleId = stars_ == 3 ? 39 : stars_ == 2 ? 46 : 24;

    engine::LayerColor* dimming = dialog_parts::createDimmingLayer(kPage);
    addChild(dimming);
    styleNode(dimming, kPage, "layer-color");

    engine::Sprite* panel = addPanel("dialog_result.png");
    addCartoonAndDecorations(panel, choices);
    addTitle(globals->getLocalizeString(titleId, title).text);
    addStarSlots(panel, choices.starSlot);

    // The text is styled only if addClearedText returns one.
    if (TextAnimationObject* cleared =
            addClearedText(panel, choices.clearedZ, choices.clearedOutlined, choices.clearedOutline))
        styleNode(cleared, kPage, "message");

    addCounts(panel, moves, previousRecord, hintUsed);
    addButtons(1);
    return true;
}

// Adds the cartoon, whatever the theme, then the set of pictures its row names. Pictures that
// belong with the cartoon share its z-order from the row, while loose decorations have a fixed 0
// or -1. The tags come from challenge_tags, and the last argument is the element that styles the
// picture.
void PuzzleSolvedDialog::addCartoonAndDecorations(engine::Sprite* panel, const ThemeChoices& choices)
{
    using namespace challenge_tags;
    int z = choices.cartoonZ;
    addPicture(panel, choices.cartoon, z, kCartoon, "dlg-cartoon");
    switch (choices.decorations) {
    case ChallengeDecorations::None: break;
    // Adds no further picture to the panel. The two animation names are the same for every theme
    // that uses this set, so both are cached anew each time such a dialog is built.
    case ChallengeDecorations::CartoonAnimations:
        cacheOneFrame(choices.secondPicture, "cartoonAction");
        cacheOneFrame(choices.cartoon, "cartoonIdle");
        break;
    case ChallengeDecorations::HandAndDecorations:
        addPicture(panel, choices.secondPicture, z, kHand, "dlg-cartoon-hand");
        addPicture(panel, "dialog_result01-1.png", 0, kFirstDecoration, "dlg-decor1-1");
        addPicture(panel, "dialog_result01-2.png", 0, kFirstDecoration + 1, "dlg-decor1-2");
        addPicture(panel, "dialog_result02-1.png", 0, kFirstDecoration + 2, "dlg-decor2-1");
        addPicture(panel, "dialog_result02-2.png", 0, kFirstDecoration + 3, "dlg-decor2-2");
        break;
    case ChallengeDecorations::CartoonsAndClouds:
        addPicture(panel, "dialog_result03.png", z, kSecondCartoon, "dlg-cartoon2");
        addPicture(panel, "dialog_result02.png", z, kThirdCartoon, "dlg-cartoon3");
        // File numbers start at 4 and element numbers at 1: the first cloud is
        // "dialog_result04.png" with the element "dlg-cloud1".
        for (int i = 0; i < kCloudCount; ++i)
            addPicture(panel, numbered("dialog_result%02d.png", i + 4), 0, kFirstCloud + i, numbered("dlg-cloud%d", i + 1));
        break;
    case ChallengeDecorations::Heads:
        addPicture(panel, "dialog_result03.png", z, kFirstHead, "pombi-head1");
        addPicture(panel, "dialog_result02.png", z, kSecondHead, "pombi-head1");
        // The hand starts out tilted; addPicture may return no sprite, so the result is tested
        // first.
        if (engine::Sprite* hand = addPicture(panel, "dialog_result04.png", z, kTurningHand, "pombi-hand"))
            hand->setRotation(-15);
        addPicture(panel, "dialog_result05.png", z, kKiss, "pombi-kiss");
        break;
    case ChallengeDecorations::CartoonAndFrog:
        addPicture(panel, "dialog_result03.png", z, kSecondCartoon, "dlg-cartoon2");
        addPicture(panel, "dialog_result02.png", -1, kFrog, "dlg-froggle");
        break;
    case ChallengeDecorations::FiguresAndBubbles:
        addPicture(panel, "dialog_result_02.png", z, kSecondCartoon, "dlg-cartoon2");
        addPicture(panel, "dialog_result_04.png", z, kRightFigure, "dlg-pombiRight");
        addPicture(panel, "dialog_result_03.png", z, kLeftFigure, "dlg-pombiLeft");
        // The first bubble is "dialog_result_05.png" with the element "dlg-Bubble01"; these file
        // names have an underscore before the number, unlike those of the clouds.
        for (int i = 0; i < kBubbleCount; ++i)
            addPicture(panel, numbered("dialog_result_%02d.png", i + 5), 0, kFirstBubble + i,
                       numbered("dlg-Bubble%02d", i + 1));
        break;
    case ChallengeDecorations::Blizzard:
        addPicture(panel, "dialog_result_02.png", z, kSecondCartoon, "dlg-cartoon02");
        // Here file and element share a number, and the tag is counted from kCartoon: picture 3
        // gets kCartoon + 2 and picture 5 gets kCartoon + 4. Those tags must stay free of other
        // pictures in this set.
        for (int i = 3; i <= 5; ++i)
            addPicture(panel, numbered("dialog_result_%02d.png", i), 0, kCartoon + i - 1, numbered("dlg-cartoon%02d", i));
        for (int i = 0; i < kBlizzardCount; ++i)
            addPicture(panel, numbered("dialog_result_%02d.png", i + 6), -1, kFirstBlizzard + i,
                       numbered("dlg-blizzard%02d", i + 1));
        addPicture(panel, "dialog_result_10.png", 0, kHand, "dlg-hand");
        break;
    }
}

// Puts the three slots at the panel's centre, then lets the theme style them through "star1" to
// "star3". starSlots_ keeps them in that order, so index 0 is "star1". The method appends, so a
// second call would leave six entries.
void PuzzleSolvedDialog::addStarSlots(engine::Sprite* panel, const std::string& picture)
{
    const engine::Size& size = panel->getContentSize();
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* slot = dialog_parts::picture(picture);
        slot->setPosition(size.width * 0.5f, size.height * 0.5f);
        panel->addChild(slot, 1);
        styleNode(slot, kPage, numbered("star%d", i + 1));
        starSlots_.emplace_back(slot);
    }
}

// The label's box is as wide as the panel, so the alignment fixes one edge of the text: a longer
// caption grows to the left and a longer number to the right.
void PuzzleSolvedDialog::addCountLabel(engine::Sprite* panel, const std::string& text, bool rightAligned,
                                       const char* element)
{
    const engine::Size& size = panel->getContentSize();
    StrokeLabelTTF* label =
        StrokeLabelTTF::create(text, languageFont(), kCountSize, engine::Size(size.width, kCountLineHeight),
                               rightAligned ? engine::TextAlignment::Right : engine::TextAlignment::Left,
                               engine::VerticalTextAlignment::Center);
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    panel->addChild(label, 1);
    styleNode(label, kPage, element);
}

// Shows the player's moves, the previous record and the puzzle's minimum, and also awards the hint
// point. Because of the award it should run once per dialog, and only after stars_ is set.
void PuzzleSolvedDialog::addCounts(engine::Sprite* panel, unsigned moves, unsigned previousRecord, bool hintUsed)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    addCountLabel(panel, globals->getLocalizeString(47, "Your moves:").text, true, "moves");
    addCountLabel(panel, numbered(" %d ", static_cast<int>(moves)) + globals->getLocalizeString(36, "Moves").text,
                  false, "moves-cnt");
    addCountLabel(panel, globals->getLocalizeString(37, "Previous record:").text, true, "prev-move");
    // A previous record of 0 means there is none yet, and a dash is shown in place of a number.
    std::string record = previousRecord == 0 ? std::string(" --")
                                             : numbered(" %d ", static_cast<int>(previousRecord)) +
                                                   globals->getLocalizeString(36, "moves").text;
    addCountLabel(panel, record, false, "prev-move-cnt");

    PlayerProfile* profile = globals->currentProfile();
    // Without a profile the puzzle is not known, so the minimum stays 0 and is shown as a dash as
    // well.
    unsigned minimum = profile ? globals->minimumMovesForPuzzle(profile->getCurrentPuzzle(), profile->getCurrentPack()) : 0;
    addCountLabel(panel, globals->getLocalizeString(321, "Minimum:").text, true, "minimum");
    addCountLabel(panel,
                  minimum == 0 ? std::string(" --")
                               : numbered(" %d ", static_cast<int>(minimum)) + globals->getLocalizeString(36, "moves").text,
                  false, "minimum-cnt");
    // The first solve counts as a record, and equalling the old one does not: against 12 moves, 11
    // is a new record and 12 is not. The caller must pass the record as it stood before this
    // solve, or no improvement would be seen.
    bool newRecord = previousRecord == 0 || moves < previousRecord;
    // The award needs a solve without a hint, three stars, a new record and a profile still below
    // kHintPointLimit. If one of these is lacking, neither the point nor its line on the panel
    // appears.
    if (hintUsed || stars_ != 3 || !newRecord || !profile || profile->getHintPoint() >= kHintPointLimit)
        return;
    addCountLabel(panel, globals->getLocalizeString(25, "Hint awarded:").text, true, "hint-awarded");
    addCountLabel(panel, " 1 ", false, "hint-awarded-cnt");
    profile->addHintPoint();
    // Comes after addHintPoint, so that the update includes the new point.
    profile->updateDatabase();
}

// A better rank gives a longer delay: 0.6 for one star, 0.8 for two and 1.0 for three. By the
// theme rows it stands in where openingFlash or textFlash is not set.
float PuzzleSolvedDialog::starDelay() const
{
    return stars_ >= 3 ? 1.0f : stars_ == 2 ? 0.8f : 0.6f;
}

// The base class handles the end of the transition first, then the first entrance step begins.
// Starting it from initWithMoveCount would be too early, as the dialog is not yet in the scene
// there.
void PuzzleSolvedDialog::onEnterTransitionDidFinish()
{
    SolvedDialog::onEnterTransitionDidFinish();
    playDialogAnimateStep1();
}
