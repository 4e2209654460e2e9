#include "game/dialogs/RelaxPuzzleSolvedDialog.h"

#include "app/AppGlobals.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "game/dialogs/DialogParts.h"
#include "game/dialogs/SolvedActions.h"
#include "theme/ThemeManager.h"
#include "ui/TextAnimationObject.h"
#include "ui/pages/ClippingLayer.h"
#include "theme/CurrentTheme.h"

#include <string>

namespace {

// The panel, the cartoon, the picture that keeps it company and the speech bubble of a theme; an
// empty name for a picture the theme does not show.
struct SceneArt {
    const char* panel;
    const char* cartoon;
    const char* second;
    const char* bubble;
};

SceneArt sceneArt(int theme)
{
    switch (theme) {
    case 1:
        return {"dialog_result_relax.png", "dialog_result_charecter_relax.png", "dialog_result_relax_bear.png",
                "dialog_result_relax_clound.png"};
    case 2: return {"dialog_result_relax.png", "dialog_result_relax_rs.png", "", "dialog_result_relax_rsb.png"};
    case 4:
        return {"dialog_result_relax.png", "dialog_result_relax_rs01.png", "dialog_result_relax_rs02.png",
                "dialog_result_relax01.png"};
    case 5: return {"dialog_result.png", "dialog_result_relax05.png", "", "dialog_result_relax01.png"};
    case 6: return {"dialog_result_relax.png", "dialog_result_relax01.png", "", "dialog_result_relax02.png"};
    case 7:
        return {"dialog_result_relax.png", "dialog_result_relax05.png", "dialog_result_relax06.png",
                "dialog_result_relax04.png"};
    case 8: return {"dialog_result_relax.png", "dialog_result_relax10.png", "dialog_result_relax11.png", ""};
    case 9:
        return {"dialog_result_relax.png", "dialog_result_relax01.png", "dialog_result_relax02.png",
                "dialog_result_relax03.png"};
    case 10: return {"dialog_result_relax.png", "dialog_result_relax_01.png", "", "dialog_result_relax_07.png"};
    default: return {"dialog_result_relax.png", "dialog_result_relax_pb.png", "", "dialog_result_relax_pbb.png"};
    }
}

}  // namespace

RelaxPuzzleSolvedDialog* RelaxPuzzleSolvedDialog::create()
{
    auto* dialog = new RelaxPuzzleSolvedDialog();
    return engine::createAutoreleased(dialog, dialog->init());
}

RelaxPuzzleSolvedDialog::~RelaxPuzzleSolvedDialog() = default;

bool RelaxPuzzleSolvedDialog::init()
{
    if (!initSolvedDialog(kPage, kMenuTag, kClearedTag))
        return false;
    reloadNodes_.clear();
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    int theme = configuredThemeId();

    engine::LayerColor* dimming = dialog_parts::createDimmingLayer(kPage);
    addChild(dimming, 0, kDimmingTag);
    if (ThemeManager* manager = currentTheme())
        dimming->setPosition(manager->getPosition(dimming, kPage, "layer-color"));

    SceneArt art = sceneArt(theme);
    engine::Sprite* panel = addPanel(art.panel);
    addCartoonScene(panel, theme);
    if (theme != 8 && theme != 10)
        addPicture(panel, art.bubble, 0, kBubbleTag, "dlg-bubble");

    addTitle(globals->getLocalizeString(40, "Puzzle Solved!").text);
    if (TextAnimationObject* cleared = addClearedText(panel, 5, theme == 6, engine::Color3B::white())) {
        styleNode(cleared, kPage, "txt-animate");
        reloadNodes_.emplace_back(cleared);
    }
    dialogTheme_ = theme;
    addButtons(1);
    return true;
}

void RelaxPuzzleSolvedDialog::addCartoonScene(engine::Sprite* panel, int theme)
{
    SceneArt art = sceneArt(theme);
    if (theme == 7) {
        addRecordScene(panel);
        return;
    }
    addPicture(panel, art.cartoon, 1, kCartoonTag, "dlg-cartoon");
    switch (theme) {
    case 1:
    case 9:
        addPicture(panel, art.second, 1, kSecondTag, "dlg-cartoon2");
        if (theme == 9) {
            addPicture(panel, "dialog_result_relax11.png", 1, kThirdTag, "dlg-cartoon3");
            for (int i = 1; i <= 16; ++i)
                addPicture(panel, numbered("dialog_result_%02d.png", i + 4), 0, 10020 + i,
                           numbered("dlg-Bubble%02d", i));
        }
        break;
    case 4: {
        addPicture(panel, art.second, 1, kSecondTag, "dlg-cartoon2");
        cacheEyeAnimations();
        constexpr int pictures[] = {2, 3, 5, 4, 6, 7, 8, 10, 9};
        for (int i = 0; i < 9; ++i)
            addPicture(panel, numbered("dialog_result_relax%02d.png", pictures[i]), 0, 10010 + i,
                       numbered("dlg-bubble%d", i + 2));
        break;
    }
    case 5: {
        constexpr const char* pictures[] = {"02-1", "02-2", "03-1", "03-2", "04-1", "04-2"};
        for (int i = 0; i < 6; ++i)
            addPicture(panel, std::string("dialog_result_relax") + pictures[i] + ".png", 0, 10010 + i,
                       numbered("dlg-bubble%d", i + 2));
        break;
    }
    case 6:
        for (int i = 0; i < 3; ++i)
            addPicture(panel, numbered("dialog_result_relax%02d.png", i + 3), i, 10010 + i,
                       numbered("dlg-cloud%d", i + 1));
        break;
    case 8: {
        constexpr int notes[] = {1, 2, 3, 5, 4, 6, 7, 8, 9};
        for (int i = 0; i < 9; ++i)
            addPicture(panel, numbered("dialog_result_relax%02d.png", notes[i]), 0, 10009 + i,
                       numbered("dlg-note%d", i + 1));
        addPicture(panel, "dialog_result_relax13.png", 1, 10019, "dlg-cartoon4");
        addPicture(panel, "dialog_result_relax14.png", 1, 10020, "dlg-cartoon5");
        addPicture(panel, art.second, 1, kSecondTag, "dlg-cartoon2");
        addPicture(panel, "dialog_result_relax12.png", 1, kThirdTag, "dlg-cartoon3");
        break;
    }
    case 10:
        addBubbleInClipping(panel);
        for (int i = 2; i <= 6; ++i)
            addPicture(panel, numbered("dialog_result_relax_%02d.png", i), 0, 10020 + i,
                       numbered("dlg-cartoon-mini%02d", i));
        break;
    default: break;
    }
}

void RelaxPuzzleSolvedDialog::addRecordScene(engine::Sprite* panel)
{
    ClippingLayer* clipping = ClippingLayer::create();
    panel->addChild(clipping, 0, kRecordClippingTag);
    styleNode(clipping, kPage, "clipping");
    SceneArt art = sceneArt(7);
    addPicture(clipping, "dialog_result_relax01.png", 0, 10010, "disk");
    addPicture(clipping, art.cartoon, 0, kCartoonTag, "dlg-cartoon");
    addPicture(clipping, art.second, 1, kSecondTag, "dlg-cartoon2");
    addPicture(clipping, "dialog_result_relax08.png", 1, kThirdTag, "dlg-cartoon3");
    addPicture(clipping, "dialog_result_relax02.png", 1, 10012, "note1");
    addPicture(clipping, "dialog_result_relax03.png", 1, 10013, "note2");
    addPicture(panel, "dialog_result_relax_frame.png", 2, engine::Node::kInvalidTag, "frame");
}

void RelaxPuzzleSolvedDialog::addBubbleInClipping(engine::Sprite* panel)
{
    ClippingLayer* clipping = ClippingLayer::create();
    panel->addChild(clipping, 0, kBubbleClippingTag);
    styleNode(clipping, kPage, "clipping");
    addPicture(clipping, sceneArt(10).bubble, 0, kBubbleTag, "dlg-bubble");
}

void RelaxPuzzleSolvedDialog::cacheEyeAnimations()
{
    // Without its pictures a name is dropped, so that no other theme's animation plays in its place.
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    for (auto [name, animation] :
         {std::pair{"closeEye",
                    solved_actions::animation({sceneArt(4).second, "dialog_result_relax_rs04.png"}, 0.2f, true)},
          std::pair{"blinkEye", solved_actions::animation({"dialog_result_relax_rs06.png"}, 0.1f, false)}}) {
        if (animation)
            cache.addAnimation(animation, name);
        else
            cache.removeAnimation(name);
    }
}

engine::Node* RelaxPuzzleSolvedDialog::getScene() const
{
    engine::Sprite* panel = getPanel();
    if (configuredThemeId() == 7 && panel)
        return panel->getChildByTag(kRecordClippingTag);
    return panel;
}

void RelaxPuzzleSolvedDialog::onEnter()
{
    SolvedDialog::onEnter();
    int theme = configuredThemeId();
    if (theme == dialogTheme_)
        return;
    dialogTheme_ = theme;
    ThemeManager* manager = currentTheme();
    if (!manager)
        return;
    std::vector<engine::Node*> nodes;
    for (const auto& node : reloadNodes_)
        nodes.push_back(node.get());
    bool japanese = AppGlobals::sharedAppGlobals()->getCurrentLanguage() == kJapaneseLanguage;
    manager->updateReloadPosition(nodes, japanese ? kJapanesePositionPage : kPositionPage);
}

void RelaxPuzzleSolvedDialog::onEnterTransitionDidFinish()
{
    SolvedDialog::onEnterTransitionDidFinish();
    playDialogAnimateStep1();
}
