#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/Menu.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

// Page 1, reached with Play on the main menu: Relax or Challenge starts the game at once on the
// profile's puzzle of that mode; back returns to the main menu. The theme page "playmenu" gives
// positions only.
class PlayMenu : public MenuLayer, public NavigationBarDelegate {
public:
    static PlayMenu* create();
    void initMenus() override;

    void relaxButtonDidPress(engine::Ref* sender);
    void chalengeButtonDidPress(engine::Ref* sender);
    void playRelaxMode();
    void playChallengeMode();
    void switchToMainMenu();

    void keyBackClicked() override;
    void backButtonPressed(NavigationBar* bar) override;

    engine::Menu* getMenu() const { return menu_.get(); }

protected:
    PlayMenu() = default;

private:
    engine::RefPtr<engine::Menu> menu_;
};
