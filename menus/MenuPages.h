#pragma once

// The pages of the menu scene, by their index in its multiplexer. Page switches and
// AppGlobals::menuPageToShow name pages by these numbers.
enum MenuPage : unsigned {
    kMainMenuPage = 0,
    kPlayMenuPage = 1,
    kPuzzleModeMenuPage = 2,
    kPuzzlePackMenuPage = 3,
    kPuzzleSubpackMenuPage = 4,
    kPuzzleMenuPage = 5,
    kOptionsMenuPage = 6,
    kThemesMenuPage = 7,
    kThemePlayMenuPage = 8,
    kInstructionsMenuPage = 9,
    kCreditsMenuPage = 10,
    kStatisticsMenuPage = 11,
};
