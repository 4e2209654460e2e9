#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/Menu.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

// Page 8, reached with Play on the themes page: Relax or Challenge starts the game at once on the
// profile's puzzle of that mode; back returns to the themes page. Styled by the theme page
// "themeplaymenu".
class ThemePlayMenu : public MenuLayer, public NavigationBarDelegate {
public:
    static ThemePlayMenu* create();
    void initMenus() override;

    void relaxButtonDidPress(engine::Ref* sender);
    void chalengeButtonDidPress(engine::Ref* sender);
    void playRelaxMode();
    void playChallengeMode();
    void switchToThemeMenu();

    void keyBackClicked() override;
    void backButtonPressed(NavigationBar* bar) override;

    engine::Menu* getMenu() const { return menu_.get(); }

protected:
    ThemePlayMenu() = default;

private:
    engine::RefPtr<engine::Menu> menu_;
};
