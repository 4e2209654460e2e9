/*
 * Builds the dialog of a solved Relax puzzle from the choices of the configured theme and hands it
 * over to its entrance. The base dialog is set up first, then the dimming layer, the panel with
 * the cartoon scene, the title, the animated word and the buttons are laid on it, and the theme
 * used is remembered. When the dialog enters the stage with another theme configured, the
 * remembered nodes are placed again; once the transition is over, stage 1 starts. Pictures are
 * told apart by tags, but some themes put them in a clipping layer and not directly on the panel,
 * so a lookup has to start from the right parent.
 */
#include "game/dialogs/RelaxPuzzleSolvedDialog.h"

#include "app/AppGlobals.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "game/ThemeChoices.h"
#include "game/dialogs/DialogParts.h"
#include "game/dialogs/SolvedActions.h"
#include "theme/ThemeManager.h"
#include "ui/TextAnimationObject.h"
#include "ui/pages/ClippingLayer.h"
#include "theme/CurrentTheme.h"

#include <string>

RelaxPuzzleSolvedDialog* RelaxPuzzleSolvedDialog::create()
{
    // init has finished before createAutoreleased is entered, which receives the dialog together
    // with the result.
    auto* dialog = new RelaxPuzzleSolvedDialog();
    return engine::createAutoreleased(dialog, dialog->init());
}

RelaxPuzzleSolvedDialog::~RelaxPuzzleSolvedDialog() = default;

bool RelaxPuzzleSolvedDialog::init()
{
    // Comes first because the rest adds to what the base sets up; if it fails, nothing is built.
    if (!initSolvedDialog(kPage, kMenuTag, kClearedTag))
        return false;
    reloadNodes_.clear();
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    // The theme is read once, so that the choices used for building and the theme remembered at
    // the end belong together.
    int theme = configuredThemeId();
    const ThemeChoices& choices = themeChoices(theme);

    engine::LayerColor* dimming = dialog_parts::createDimmingLayer(kPage);
    addChild(dimming, 0, kDimmingTag);
    // Without a current theme the dimming layer keeps the position it was created with.
    if (ThemeManager* manager = currentTheme())
        dimming->setPosition(manager->getPosition(dimming, kPage, "layer-color"));

    engine::Sprite* panel = addPanel(choices.relaxPanel);
    addCartoonScene(panel, choices);
    if (choices.bubbleOnPanel)
        addPicture(panel, choices.relaxBubble, 0, kBubbleTag, "dlg-bubble");

    addTitle(globals->getLocalizeString(40, "Puzzle Solved!").text);
    // The animated word is the sole node remembered for placing again in onEnter. If it cannot be
    // made, the list stays empty and the dialog is still built.
    if (TextAnimationObject* cleared = addClearedText(panel, 5, choices.relaxClearedOutlined, engine::Color3B::white())) {
        styleNode(cleared, kPage, "txt-animate");
        reloadNodes_.emplace_back(cleared);
    }
    dialogTheme_ = theme;
    addButtons(1);
    return true;
}

void RelaxPuzzleSolvedDialog::addCartoonScene(engine::Sprite* panel, const ThemeChoices& choices)
{
    using namespace relax_tags;
    // This scene lives inside a clipping layer, its cartoon included, so it returns before the
    // cartoon would be added to the panel.
    if (choices.relaxScene == RelaxScene::Record) {
        addRecordScene(panel, choices);
        return;
    }
    addPicture(panel, choices.relaxCartoon, 1, kCartoon, "dlg-cartoon");
    switch (choices.relaxScene) {
    case RelaxScene::Plain:
    // Already handled above; it is listed here so that the switch names each scene.
    case RelaxScene::Record: break;
    case RelaxScene::Companion: addPicture(panel, choices.relaxSecond, 1, kSecond, "dlg-cartoon2"); break;
    case RelaxScene::CompanionAndBubbles:
        addPicture(panel, choices.relaxSecond, 1, kSecond, "dlg-cartoon2");
        addPicture(panel, "dialog_result_relax11.png", 1, kThird, "dlg-cartoon3");
        // Picture numbers and style names run apart: the first bubble is dialog_result_05.png
        // styled as dlg-Bubble01.
        for (int i = 0; i < kRisingBubbleCount; ++i)
            addPicture(panel, numbered("dialog_result_%02d.png", i + 5), 0, kFirstRisingBubble + i,
                       numbered("dlg-Bubble%02d", i + 1));
        break;
    case RelaxScene::ClosingEyes: {
        addPicture(panel, choices.relaxSecond, 1, kSecond, "dlg-cartoon2");
        cacheEyeAnimations(choices.relaxSecond);
        // Picture numbers in the order of tags and style names, which is not the numeric order:
        // index 2 takes picture 05 and the style dlg-bubble4, index 3 picture 04 and dlg-bubble5.
        // The loop's 9 must match the length of this table.
        constexpr int pictures[] = {2, 3, 5, 4, 6, 7, 8, 10, 9};
        for (int i = 0; i < 9; ++i)
            addPicture(panel, numbered("dialog_result_relax%02d.png", pictures[i]), 0, kFirstSmallBubble + i,
                       numbered("dlg-bubble%d", i + 2));
        break;
    }
    case RelaxScene::Bubbles: {
        constexpr const char* pictures[] = {"02-1", "02-2", "03-1", "03-2", "04-1", "04-2"};
        for (int i = 0; i < 6; ++i)
            addPicture(panel, std::string("dialog_result_relax") + pictures[i] + ".png", 0, kFirstSmallBubble + i,
                       numbered("dlg-bubble%d", i + 2));
        break;
    }
    case RelaxScene::Clouds:
        // The index also serves as the z-order, so later clouds lie in front of earlier ones.
        for (int i = 0; i < 3; ++i)
            addPicture(panel, numbered("dialog_result_relax%02d.png", i + 3), i, kFirstCloud + i,
                       numbered("dlg-cloud%d", i + 1));
        break;
    case RelaxScene::Notes: {
        // As with the small bubbles, the order is deliberate: the fourth note, dlg-note4, shows
        // picture 05. kNoteCount must not exceed the nine entries.
        constexpr int notes[] = {1, 2, 3, 5, 4, 6, 7, 8, 9};
        for (int i = 0; i < kNoteCount; ++i)
            addPicture(panel, numbered("dialog_result_relax%02d.png", notes[i]), 0, kFirstNote + i,
                       numbered("dlg-note%d", i + 1));
        addPicture(panel, "dialog_result_relax13.png", 1, kFourthCartoon, "dlg-cartoon4");
        addPicture(panel, "dialog_result_relax14.png", 1, kFifthCartoon, "dlg-cartoon5");
        addPicture(panel, choices.relaxSecond, 1, kSecond, "dlg-cartoon2");
        addPicture(panel, "dialog_result_relax12.png", 1, kThird, "dlg-cartoon3");
        break;
    }
    case RelaxScene::Reveal:
        // The bubble goes into a clipping layer here, as a grandchild of the panel.
        addBubbleInClipping(panel, choices.relaxBubble);
        for (int i = 0; i < kMiniCount; ++i)
            addPicture(panel, numbered("dialog_result_relax_%02d.png", i + 2), 0, kFirstMini + i,
                       numbered("dlg-cartoon-mini%02d", i + 2));
        break;
    }
}

void RelaxPuzzleSolvedDialog::addRecordScene(engine::Sprite* panel, const ThemeChoices& choices)
{
    using namespace relax_tags;
    ClippingLayer* clipping = ClippingLayer::create();
    panel->addChild(clipping, 0, kRecordClipping);
    styleNode(clipping, kPage, "clipping");
    addPicture(clipping, "dialog_result_relax01.png", 0, kDisk, "disk");
    addPicture(clipping, choices.relaxCartoon, 0, kCartoon, "dlg-cartoon");
    addPicture(clipping, choices.relaxSecond, 1, kSecond, "dlg-cartoon2");
    addPicture(clipping, "dialog_result_relax08.png", 1, kThird, "dlg-cartoon3");
    addPicture(clipping, "dialog_result_relax02.png", 1, kFirstRecordNote, "note1");
    addPicture(clipping, "dialog_result_relax03.png", 1, kSecondRecordNote, "note2");
    // The frame is added to the panel and not to the clipping layer, so it is not cut off, and its
    // z-order of 2 puts it over the clipped scene. It has no tag of its own to be found by.
    addPicture(panel, "dialog_result_relax_frame.png", 2, engine::Node::kInvalidTag, "frame");
}

void RelaxPuzzleSolvedDialog::addBubbleInClipping(engine::Sprite* panel, const std::string& bubble)
{
    ClippingLayer* clipping = ClippingLayer::create();
    panel->addChild(clipping, 0, kBubbleClippingTag);
    styleNode(clipping, kPage, "clipping");
    // The bubble keeps its usual tag but under another parent: it is found through
    // kBubbleClippingTag, not among the panel's direct children.
    addPicture(clipping, bubble, 0, kBubbleTag, "dlg-bubble");
}

void RelaxPuzzleSolvedDialog::cacheEyeAnimations(const std::string& openEyes)
{
    // Without its pictures a name is dropped, so that no other theme's animation plays in its place.
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    // The cache is shared and the two names are the same for all themes, so each build has to set
    // or drop both.
    for (auto [name, animation] :
         {std::pair{"closeEye",
                    solved_actions::animation({openEyes, "dialog_result_relax_rs04.png"}, 0.2f, true)},
          std::pair{"blinkEye", solved_actions::animation({"dialog_result_relax_rs06.png"}, 0.1f, false)}}) {
        if (animation)
            cache.addAnimation(animation, name);
        else
            cache.removeAnimation(name);
    }
}

engine::Node* RelaxPuzzleSolvedDialog::getScene() const
{
    // If there is no panel, the result is null in every theme.
    engine::Sprite* panel = getPanel();
    if (configuredThemeChoices().relaxScene == RelaxScene::Record && panel)
        return panel->getChildByTag(kRecordClippingTag);
    return panel;
}

void RelaxPuzzleSolvedDialog::onEnter()
{
    SolvedDialog::onEnter();
    int theme = configuredThemeId();
    // The nodes were placed for this theme already, so there is nothing to move.
    if (theme == dialogTheme_)
        return;
    dialogTheme_ = theme;
    ThemeManager* manager = currentTheme();
    if (!manager)
        return;
    // Plain pointers for the call below; reloadNodes_ goes on owning the nodes meanwhile.
    std::vector<engine::Node*> nodes;
    for (const auto& node : reloadNodes_)
        nodes.push_back(node.get());
    bool japanese = AppGlobals::sharedAppGlobals()->getCurrentLanguage() == kJapaneseLanguage;
    manager->updateReloadPosition(nodes, japanese ? kJapanesePositionPage : kPositionPage);
}

void RelaxPuzzleSolvedDialog::onEnterTransitionDidFinish()
{
    // The base handles the event before the first stage starts to move the nodes.
    SolvedDialog::onEnterTransitionDidFinish();
    playDialogAnimateStep1();
}
