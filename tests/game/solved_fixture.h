#pragma once

#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "game/dialogs/PuzzleSolvedDialog.h"
#include "game/dialogs/RelaxPuzzleSolvedDialog.h"
#include "game/support/GameFixture.h"
#include "ui/TextAnimationObject.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game_testing {

// The game scene in a chosen theme with a solved dialog opened on its center node as the game opens
// it (tag Game::kSolvedDialogTag, z Game::kDialogZOrder), in place of any the game opened itself.
class SolvedFixture : public GameFixture {
protected:
    // Launches in `mode` with the theme configured before the launch reads it. A theme whose sheets
    // the build does not draw is played from a resource root of the test's own that has stand-in
    // sheets for it, so that the launch keeps the theme rather than falling back to the first.
    void launchInTheme(unsigned mode, int theme, int width = 640, int height = 960)
    {
        usersSql("UPDATE config SET theme=" + std::to_string(theme));
        if (!std::filesystem::exists(themeSheet(kBuildRoot, "hd", theme, 0)))
            engine::FileUtils::shared().setResourceRoot(standInRoot());
        launch(mode, 0, 0, width, height);
    }

    template <class Dialog> Dialog* open(Dialog* dialog)
    {
        engine::Node* center = game->getCenterNode();
        if (center->getChildByTag(Game::kSolvedDialogTag))
            center->removeChildByTag(Game::kSolvedDialogTag);
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            center->addChild(dialog, Game::kDialogZOrder, Game::kSolvedDialogTag);
        step();
        return dialog;
    }
    PuzzleSolvedDialog* openChallenge(unsigned moves, unsigned previous, unsigned stars, bool hintUsed = false)
    {
        return open(PuzzleSolvedDialog::dialogWithMoveCount(moves, previous, stars, hintUsed));
    }
    RelaxPuzzleSolvedDialog* openRelax() { return open(RelaxPuzzleSolvedDialog::create()); }

    engine::Node* shownDialog() const { return game->getCenterNode()->getChildByTag(Game::kSolvedDialogTag); }

    // The texts of the labels on the dialog's panel, in child order.
    static std::vector<std::string> panelTexts(const SolvedDialog* dialog)
    {
        std::vector<std::string> texts;
        for (const auto& child : dialog->getPanel()->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child.get()))
                texts.push_back(label->getString());
        return texts;
    }

    // The dialog's buttons in their order: Menu, Next, Retry.
    enum ButtonIndex { kMenu, kNext, kRetry };
    static engine::Node* button(const SolvedDialog* dialog, ButtonIndex index)
    {
        const auto& items = dialog->getMenu()->getChildren();
        EXPECT_EQ(items.size(), 3u);
        return items.size() == 3 ? items[index].get() : dialog->getMenu();
    }

    // A finger down and up on the middle of the node, then a frame.
    void tap(const engine::Node* node)
    {
        test_finger::Finger finger;
        finger.down(designCentre(node));
        finger.up(designCentre(node));
        step();
    }

    // How many children of the node carry the tag.
    static int childrenTagged(const engine::Node* node, int tag)
    {
        int found = 0;
        for (const auto& child : node->getChildren())
            found += child->getTag() == tag ? 1 : 0;
        return found;
    }

    // Plain 40 x 40 frames under the names the loaded sheets do not have, standing in for the pictures
    // of a theme without art.
    static void addPlainFrames(const std::vector<std::string>& names)
    {
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
        for (const std::string& name : names) {
            if (frames.hasSpriteFrame(name))
                continue;
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 90, 160, 220, 255));
            engine::Texture2D* texture = engine::Texture2D::createWithSurface(surface);
            frames.addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(0, 0, 40, 40)), name);
            SDL_FreeSurface(surface);
        }
    }

    static constexpr int kFramesPerSecond = 60;
    static constexpr const char* kBuildRoot = TARNIX_BINARY_DIR "/assets";
    static constexpr int kHighestTheme = 10;

    // "<root>/sheets/<folder>/theme<NN>-<sheet>.plist", NN being the theme id + 1.
    static std::string themeSheet(const std::string& root, const std::string& folder, int theme, int sheet)
    {
        char name[32];
        std::snprintf(name, sizeof name, "theme%02d-%d.plist", theme + 1, sheet);
        return root + "/sheets/" + folder + "/" + name;
    }

    // The build's resources, linked entry by entry, with a one-frame sheet of a plain picture for
    // each sheet of a theme that the build does not draw.
    const std::string& standInRoot()
    {
        namespace fs = std::filesystem;
        if (!standInRoot_.empty())
            return standInRoot_;
        standInRoot_ = standIns_.path();
        for (const fs::directory_entry& entry : fs::directory_iterator(kBuildRoot))
            if (entry.path().filename() != "sheets")
                fs::create_symlink(entry.path(), fs::path(standInRoot_) / entry.path().filename());
        for (const char* folder : {"hd", "sd"}) {
            fs::path built = fs::path(kBuildRoot) / "sheets" / folder;
            fs::path own = fs::path(standInRoot_) / "sheets" / folder;
            fs::create_directories(own);
            for (const fs::directory_entry& entry : fs::directory_iterator(built))
                fs::create_symlink(entry.path(), own / entry.path().filename());
            for (int theme = 0; theme <= kHighestTheme; ++theme)
                for (int sheet = 0; sheet < 2; ++sheet)
                    if (fs::path plist = themeSheet(standInRoot_, folder, theme, sheet); !fs::exists(plist))
                        writeStandInSheet(plist);
        }
        return standInRoot_;
    }

    static void writeStandInSheet(const std::filesystem::path& plist)
    {
        std::filesystem::path png = std::filesystem::path(plist).replace_extension(".png");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(surface, png.c_str());
        SDL_FreeSurface(surface);
        std::ofstream(plist) << "<plist version=\"1.0\"><dict><key>texture</key><string>" << png.filename().string()
                             << "</string><key>frames</key><dict><key>stand-in-" << plist.stem().string()
                             << ".png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                                "<key>w</key><integer>2</integer><key>h</key><integer>2</integer></dict></dict>"
                                "</dict></plist>";
    }

    TempDirectory standIns_;
    std::string standInRoot_;
    void wait(float seconds) { step(static_cast<int>(seconds * kFramesPerSecond)); }
};

}  // namespace game_testing
