#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/Menu.h"
#include "engine/sprites/Sprite.h"
#include "host/AlertViewDelegate.h"
#include "ui/MenuButton.h"
#include "ui/pages/MenuLayer.h"

#include <array>

// Page 0 of the menu scene: the title art over its background, the Play, Puzzles and Options
// buttons, and the exit confirmation on the back key. On the application's first start the page
// does not slide in: its buttons fade in at the centre once the scene is on the stage. Whenever
// the page is shown after that, its buttons pulse one after the other every 2.89 s.
class MainMenu : public MenuLayer, public AlertViewDelegate {
public:
    static constexpr int kMenuTag = 1002;
    static constexpr int kPlayTag = 1003;
    static constexpr int kPuzzlesTag = 1004;
    static constexpr int kOptionsTag = 1005;
    static constexpr int kExitAlertTag = 1001;
    // How far the mascot's top may reach above the title's bottom edge.
    static constexpr int kMascotOverlap = 60;
    static constexpr float kFadeInDuration = 0.3f;
    static constexpr float kPulsePeriod = 2.89f;
    static constexpr float kPulseStagger = 0.14f;
    static constexpr float kPulseShrinkDuration = 0.7f;
    static constexpr float kPulseHoldDuration = 0.91f;
    static constexpr float kPulseGrowDuration = 0.6f;
    static constexpr float kPulseShrinkPercent = 3.8f;
    static constexpr int kPulseTag = 0x7075;

    static MainMenu* create();
    // The background (mainMenuBackdrop, and the light "titlebg.png" centred on the mascot), the title
    // at 0.8 of the window's height, the mascot kept under the title
    // (placeMascotUnderTitle) and the notice image.
    bool init() override;
    // The three buttons in one menu, placed by the theme element "menu-first-start" before the
    // first entrance and "menu" after it.
    void initMenus() override;

    // Moves the mascot down to (title's bottom + kMascotOverlap - its height) when its top reaches
    // higher than that (logged); otherwise it stays where it is. True when it moved.
    static bool placeMascotUnderTitle(const engine::Node* title, engine::Node* mascot);

    void switchToPlayMenu();
    void switchToPuzzleModeMenu();
    void switchToOptionsMenu();

    // Every button back to buttonScale, then a pulse (playAnimationB) every kPulsePeriod.
    void playMenuAnimation();
    // One pulse: each button in turn, kPulseStagger apart, shrinks by kPulseShrinkPercent and grows back.
    void playAnimationB();
    // The first entrance: the buttons fade and grow in at the window's centre line, touches
    // come back after the fade, then the pulse starts. Nothing once the first entrance is over.
    void menuFadeIn();
    void menuLoaded(engine::Ref* sender);
    // Ends the director, and with it the application.
    void exitApp();

    // The exit alert's answer: Yes (0) exits, any other button lets the alert be asked again.
    void clickedButtonAtIndex(int tag, int buttonIndex) override;
    // Asks whether to exit, unless the question is already on screen.
    void keyBackClicked() override;
    // Fades in on the first start, otherwise pulses; runs when the scene's entrance is over and
    // whenever the page is put on the running stage again.
    void onEnterTransitionDidFinish() override;
    // Made again for a new window shape while the exit question is open: the question's answer
    // comes to this page, and the back key does not ask it twice.
    void continueFrom(const MenuLayer& replaced, bool inPlace) override;

    void playButtonDidPress(engine::Ref* sender);
    void puzzlesButtonDidPress(engine::Ref* sender);
    void optionsButtonDidPress(engine::Ref* sender);

    engine::Menu* getButtonMenu() const { return buttonMenu_.get(); }
    bool isExitAlertShown() const { return exitAlertShown_; }
    float getButtonScale() const { return buttonScale_; }
    engine::Sprite* getTitle() const { return title_.get(); }
    engine::Sprite* getMascot() const { return mascot_.get(); }

protected:
    MainMenu() = default;

private:
    std::array<MenuButton*, 3> buttons() const;

    engine::RefPtr<engine::Sprite> title_;
    engine::RefPtr<engine::Sprite> mascot_;
    engine::RefPtr<engine::Menu> buttonMenu_;
    engine::RefPtr<MenuButton> playButton_;
    engine::RefPtr<MenuButton> puzzlesButton_;
    engine::RefPtr<MenuButton> optionsButton_;
    bool exitAlertShown_ = false;
    float buttonScale_ = 1;
};
