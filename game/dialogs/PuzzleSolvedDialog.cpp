#include "game/dialogs/PuzzleSolvedDialog.h"

#include "app/AppGlobals.h"
#include "app/PlayerProfile.h"
#include "engine/label/TextAlignment.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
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

// The cartoon and the second picture of a theme.
struct CartoonArt {
    const char* cartoon;
    const char* second;
};

CartoonArt cartoonArt(int theme)
{
    switch (theme) {
    case 1: return {"dialog_result_relax_lm.png", "dialog_result_pb01.png"};
    case 2: return {"dialog_result_rs.png", "dialog_result_pb01.png"};
    case 4: return {"dialog_result_rs01.png", "dialog_result_rs02.png"};
    case 5: return {"dialog_result03.png", "dialog_result02-3.png"};
    case 6:
    case 7:
    case 8: return {"dialog_result01.png", "dialog_result03.png"};
    case 9:
    case 10: return {"dialog_result_01.png", "dialog_result_02.png"};
    default: return {"dialog_result_pb00.png", "dialog_result_pb01.png"};
    }
}

std::string starSlotPicture(int theme)
{
    switch (theme) {
    case 7: return "star01_pb04.png";
    case 8: return "star01_fg.png";
    case 9: return "starbg_pb05.png";
    default: return "Star01.png";
    }
}

// The z-order of the cartoon and the pictures that go with it.
int cartoonZ(int theme)
{
    return theme == 6 || theme == 8 || theme == 9 ? 2 : -1;
}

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
    int theme = configuredThemeId();
    // A rank outside 1 to 3 is taken as the nearest one.
    stars_ = std::clamp(stars, 1u, 3u);
    const char* title = stars_ == 3 ? "Puzzle Master!" : stars_ == 2 ? "Well Done!" : "Good!";
    unsigned titleId = stars_ == 3 ? 39 : stars_ == 2 ? 46 : 24;

    engine::LayerColor* dimming = dialog_parts::createDimmingLayer(kPage);
    addChild(dimming);
    styleNode(dimming, kPage, "layer-color");

    engine::Sprite* panel = addPanel("dialog_result.png");
    addCartoonAndDecorations(panel, theme);
    addTitle(globals->getLocalizeString(titleId, title).text);
    addStarSlots(panel, theme);

    engine::Color3B outline = theme == 9    ? engine::Color3B{64, 166, 238}
                              : theme == 10 ? engine::Color3B{176, 176, 214}
                                            : engine::Color3B::white();
    if (TextAnimationObject* cleared = addClearedText(panel, theme == 9 ? 3 : 0, theme == 6 || theme == 10, outline))
        styleNode(cleared, kPage, "message");

    addCounts(panel, moves, previousRecord, hintUsed);
    addButtons(1);
    return true;
}

void PuzzleSolvedDialog::addCartoonAndDecorations(engine::Sprite* panel, int theme)
{
    CartoonArt art = cartoonArt(theme);
    int z = cartoonZ(theme);
    addPicture(panel, art.cartoon, z, kCartoonTag, "dlg-cartoon");
    switch (theme) {
    case 0:
    case 4:
        cacheOneFrame(art.second, "cartoonAction");
        cacheOneFrame(art.cartoon, "cartoonIdle");
        break;
    case 5:
        addPicture(panel, art.second, z, 10006, "dlg-cartoon-hand");
        addPicture(panel, "dialog_result01-1.png", 0, 10007, "dlg-decor1-1");
        addPicture(panel, "dialog_result01-2.png", 0, 10008, "dlg-decor1-2");
        addPicture(panel, "dialog_result02-1.png", 0, 10009, "dlg-decor2-1");
        addPicture(panel, "dialog_result02-2.png", 0, 10010, "dlg-decor2-2");
        break;
    case 6:
        addPicture(panel, "dialog_result03.png", z, 10012, "dlg-cartoon2");
        addPicture(panel, "dialog_result02.png", z, 10013, "dlg-cartoon3");
        for (int i = 1; i <= 4; ++i)
            addPicture(panel, numbered("dialog_result%02d.png", i + 3), 0, 10015 + i, numbered("dlg-cloud%d", i));
        break;
    case 7:
        addPicture(panel, "dialog_result03.png", z, 10014, "pombi-head1");
        addPicture(panel, "dialog_result02.png", z, 10012, "pombi-head1");
        if (engine::Sprite* hand = addPicture(panel, "dialog_result04.png", z, 10013, "pombi-hand"))
            hand->setRotation(-15);
        addPicture(panel, "dialog_result05.png", z, 10015, "pombi-kiss");
        break;
    case 8:
        addPicture(panel, "dialog_result03.png", z, 10012, "dlg-cartoon2");
        addPicture(panel, "dialog_result02.png", -1, 10013, "dlg-froggle");
        break;
    case 9:
        addPicture(panel, "dialog_result_02.png", z, 10012, "dlg-cartoon2");
        addPicture(panel, "dialog_result_04.png", z, 10014, "dlg-pombiRight");
        addPicture(panel, "dialog_result_03.png", z, 10013, "dlg-pombiLeft");
        for (int i = 0; i < 16; ++i)
            addPicture(panel, numbered("dialog_result_%02d.png", i + 5), 0, 10020 + i,
                       numbered("dlg-Bubble%02d", i + 1));
        break;
    case 10:
        addPicture(panel, "dialog_result_02.png", z, 10012, "dlg-cartoon02");
        for (int i = 3; i <= 5; ++i)
            addPicture(panel, numbered("dialog_result_%02d.png", i), 0, 10010 + i, numbered("dlg-cartoon%02d", i));
        for (int i = 1; i <= 4; ++i)
            addPicture(panel, numbered("dialog_result_%02d.png", i + 5), -1, 10020 + i,
                       numbered("dlg-blizzard%02d", i));
        addPicture(panel, "dialog_result_10.png", 0, 10006, "dlg-hand");
        break;
    default: break;
    }
}

void PuzzleSolvedDialog::addStarSlots(engine::Sprite* panel, int theme)
{
    std::string picture = starSlotPicture(theme);
    const engine::Size& size = panel->getContentSize();
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* slot = dialog_parts::picture(picture);
        slot->setPosition(size.width * 0.5f, size.height * 0.5f);
        panel->addChild(slot, 1);
        styleNode(slot, kPage, numbered("star%d", i + 1));
        starSlots_.emplace_back(slot);
    }
}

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

void PuzzleSolvedDialog::addCounts(engine::Sprite* panel, unsigned moves, unsigned previousRecord, bool hintUsed)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    addCountLabel(panel, globals->getLocalizeString(47, "Your moves:").text, true, "moves");
    addCountLabel(panel, numbered(" %d ", static_cast<int>(moves)) + globals->getLocalizeString(36, "Moves").text,
                  false, "moves-cnt");
    addCountLabel(panel, globals->getLocalizeString(37, "Previous record:").text, true, "prev-move");
    std::string record = previousRecord == 0 ? std::string(" --")
                                             : numbered(" %d ", static_cast<int>(previousRecord)) +
                                                   globals->getLocalizeString(36, "moves").text;
    addCountLabel(panel, record, false, "prev-move-cnt");

    PlayerProfile* profile = globals->currentProfile();
    unsigned minimum = profile ? globals->minimumMovesForPuzzle(profile->getCurrentPuzzle(), profile->getCurrentPack()) : 0;
    addCountLabel(panel, globals->getLocalizeString(321, "Minimum:").text, true, "minimum");
    addCountLabel(panel,
                  minimum == 0 ? std::string(" --")
                               : numbered(" %d ", static_cast<int>(minimum)) + globals->getLocalizeString(36, "moves").text,
                  false, "minimum-cnt");
    bool newRecord = previousRecord == 0 || moves < previousRecord;
    if (hintUsed || stars_ != 3 || !newRecord || !profile || profile->getHintPoint() >= kHintPointLimit)
        return;
    addCountLabel(panel, globals->getLocalizeString(25, "Hint awarded:").text, true, "hint-awarded");
    addCountLabel(panel, " 1 ", false, "hint-awarded-cnt");
    profile->addHintPoint();
    profile->updateDatabase();
}

float PuzzleSolvedDialog::starDelay() const
{
    return stars_ >= 3 ? 1.0f : stars_ == 2 ? 0.8f : 0.6f;
}

void PuzzleSolvedDialog::onEnterTransitionDidFinish()
{
    SolvedDialog::onEnterTransitionDidFinish();
    playDialogAnimateStep1();
}
