#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/Menu.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

// Page 2, reached with Puzzles on the main menu: Relax or Challenge becomes the mode browsed
// (AppGlobals::browseMode) and leads to the pack browser; back returns to the main menu. Styled
// by the theme page "puzzle-mode-menu" over the default layout of the mode pages.
class PuzzleModeMenu : public MenuLayer, public NavigationBarDelegate {
public:
    static PuzzleModeMenu* create();
    void initMenus() override;

    void relaxButtonDidPress(engine::Ref* sender);
    void chalengeButtonDidPress(engine::Ref* sender);
    void switchToPuzzlePackMenu();
    void switchToMainMenu();

    void keyBackClicked() override;
    void backButtonPressed(NavigationBar* bar) override;

    engine::Menu* getMenu() const { return menu_.get(); }

protected:
    PuzzleModeMenu() = default;

private:
    void browse(unsigned mode);

    engine::RefPtr<engine::Menu> menu_;
};
