#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Menu;
class Ref;
}  // namespace engine

// The pause dialog of the game scene: over a dimming layer, the panel "dialog_menu.png" with four
// choices: resume, restart, the pack browser of the mode being played, the main menu. The game adds
// it to its center node (tag Game::kPauseDialogTag, z Game::kDialogZOrder) after turning its own
// input off, and hands it the back key while it is open. Styled with the page "menu-dlg".
class MenuDialog : public engine::Layer {
public:
    static constexpr const char* kPage = "menu-dlg";
    // Tags of the panel and its menu.
    static constexpr int kPanelTag = 1;
    static constexpr int kMenuTag = 2;
    // Pages of the menus the dialog leaves for.
    static constexpr unsigned kMainMenuPage = 0;
    static constexpr unsigned kPackBrowserPage = 3;

    static MenuDialog* create();
    bool init() override;

    // Closes the dialog and resumes the puzzle.
    void keyBackClicked() override;
    // Modal: a touch its menu does not take goes nowhere else.
    bool touchBegan(engine::Touch* touch) override { return true; }

    void resumeButtonDidPress(engine::Ref* sender);
    void restartButtonDidPress(engine::Ref* sender);
    void puzzlesButtonDidPress(engine::Ref* sender);
    void exitButtonDidPress(engine::Ref* sender);

    engine::Menu* getMenu() const;

protected:
    MenuDialog() = default;
    ~MenuDialog() override;

private:
    // Leaves the game for the menus on `page`; the menu is disabled first, so that a second tap
    // during the change does nothing.
    void leaveForMenus(unsigned page);
};
