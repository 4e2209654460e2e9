#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"
#include "host/AlertViewDelegate.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

#include <array>

// Page 6, the options page: six rows stacked like a table under the navigation bar (the sound
// switch, the themes page, the help pages, the credits page, the statistics page and the
// statistics reset), with the mascot below the list's bottom-left corner and a sweet on its top
// right corner. The theme may lay the rows out in columns side by side, filled top to bottom and
// left to right (page numbers "columns", default 1, and "column-gap"); "first-row-gap" moves
// the first row below the bar and "candy-rise" the sweet up. The reset
// asks first (alert 4097: Yes, No, or See Statistics, which opens the statistics page instead);
// while that question is open every row and the back key are ignored. Back slides back to the
// main menu. Theme page "optionmenu".
class OptionsMenu : public MenuLayer, public NavigationBarDelegate, public AlertViewDelegate {
public:
    enum Row : unsigned { kSoundRow, kThemesRow, kHelpRow, kCreditsRow, kStatisticsRow, kResetRow, kRowCount };
    // The caption label of every row.
    static constexpr int kCaptionTag = 4099;
    // The rows' menu in the page; each row is tagged with its Row.
    static constexpr int kRowMenuTag = 4100;
    static constexpr int kResetAlertTag = 4097;
    static constexpr int kResetYesButton = 0;
    static constexpr int kResetSeeStatisticsButton = 2;
    // The first row's distance below the navigation bar's height under the window's middle line.
    static constexpr float kFirstRowGap = 50;
    // Between the columns of rows.
    static constexpr float kColumnGap = 40;

    // How the rows are laid out: as many to a column as `columns` columns need, at most kRowCount
    // columns and at least one.
    struct Grid {
        unsigned columns = 1;
        unsigned rowsPerColumn = kRowCount;
        float columnGap = kColumnGap;
        float firstRowGap = kFirstRowGap;
        // How much higher than its own place the sweet sits.
        float candyRise = 0;
        static Grid fromTheme();
    };

    static OptionsMenu* create();
    // No alert open; off screen on the right.
    bool init() override;
    // The navigation bar titled "Options", the rows in one menu at the window's centre, each row
    // directly below the one before, and the two decorations.
    void initMenus() override;

    // Switches sound on or off (a stored value other than 0 and 1 counts as on), saves the
    // configuration, clicks, and recaptions the row and shows its speaker on or crossed out.
    void soundButtonDidPress(engine::Ref* sender);
    void themesButtonDidPress(engine::Ref* sender);
    void helpButtonDidPress(engine::Ref* sender);
    void creditsButtonDidPress(engine::Ref* sender);
    void statisticsButtonDidPress(engine::Ref* sender);
    // Asks whether to reset the statistics.
    void resetStatsButtonDidPress(engine::Ref* sender);

    // Notes this page as the one the themes page goes back to, then shows the themes page.
    void switchToThemesMenu();
    void switchToHelpMenu();
    void switchToCreditsMenu();
    void switchToStatisticsMenu();
    void switchToMainMenu();

    // Yes (0) on the reset question resets the statistics and says so; See Statistics (2) opens
    // the statistics page and resets nothing; any answer closes the question.
    void clickedButtonAtIndex(int tag, int buttonIndex) override;
    // Made again for a new window shape while the reset question is open: the question's answer
    // comes to this page, and the rows wait for it here.
    void continueFrom(const MenuLayer& replaced, bool inPlace) override;
    void keyBackClicked() override;
    void backButtonPressed(NavigationBar* bar) override;

    NavigationBar* getNavigationBar() const { return bar_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::MenuItemSprite* getRow(Row row) const { return rows_[row].get(); }
    engine::Sprite* getMascot() const { return mascot_.get(); }
    engine::Sprite* getCandy() const { return candy_.get(); }
    float getOpenAlerts() const { return openAlerts_; }

protected:
    OptionsMenu() = default;

private:
    void addRows();
    void addDecorations();
    // The row's picture for its place in the grid, with its caption, placed by the theme's element
    // of the row.
    engine::MenuItemSprite* makeRow(Row row);
    // A decoration added to the page at the point, truncated to whole points.
    engine::Sprite* addDecoration(const char* picture, engine::Point at);
    // The Sound row's picture for the setting; the row keeps the old one (logged) when the theme
    // has no such picture.
    static void showSoundPicture(engine::MenuItemSprite* row, bool on);
    // Plays the click and slides out to the left towards `step`, unless an alert is open.
    void leaveTowards(void (OptionsMenu::*step)());

    engine::RefPtr<NavigationBar> bar_;
    engine::RefPtr<engine::Menu> menu_;
    std::array<engine::RefPtr<engine::MenuItemSprite>, kRowCount> rows_;
    Grid grid_;
    engine::RefPtr<engine::Sprite> mascot_;
    engine::RefPtr<engine::Sprite> candy_;
    float openAlerts_ = 0;
};
