/*
 * Shows a fixed table of credit lines under a navigation bar and leads back to the options page.
 * initMenus walks the table from a base point given by the theme, moving down by each line's gap
 * and keeping the labels in `lines_`. The back key and the bar's button share one path, which
 * slides the page out and hands over the page switch.
 */
#include "menus/CreditsMenu.h"

#include "app/AppGlobals.h"
#include "menus/MenuPages.h"
#include "menus/PageLook.h"
#include "menus/PageNavigation.h"
#include "menus/ProductTitle.h"
#include "theme/ThemeManager.h"
#include "ui/MenuItemImageExtended.h"

using engine::Point;

namespace {

constexpr const char* kPage = "creditmenu";
// The theme's mascot, beside the lines where the theme shows it.
constexpr const char* kMascotPicture = "titlepombi.png";

// A line without a text shows the theme's product title.
struct Line {
    unsigned id;
    const char* text;
    const char* element;
    float gapAbove;
};

// The entries match `lines_` index for index, so a new line needs a larger array in the class too.
constexpr Line kLines[] = {
    {0, nullptr, "title", 0},
    {2, "Thank you for playing!", "copyright", CreditsMenu::kSecondLineGap},
    {3, "Made by the Tarnix team", "copyright", CreditsMenu::kThirdLineGap},
};

}  // namespace

CreditsMenu* CreditsMenu::create()
{
    auto* page = new CreditsMenu();
    return engine::createAutoreleased(page, page->init());
}

void CreditsMenu::initMenus()
{
    if (isMenusInitialised()) {
        MenuLayer::initMenus();
        return;
    }
    bar_ = addNavigationBar(this, this, 53, "Credits", 1);
    ThemeManager* theme = currentTheme();
    if (!bar_ || !theme) {
        MenuLayer::initMenus();
        return;
    }
    addMascot();
    Point at = theme->getPosition(bar_.get(), kPage, "credit");
    // The gaps add up from this lowered base: a theme height of 400 puts the lines at 320, 290 and
    // 230. The gap is taken before the label is made, so a label that fails leaves its space empty
    // and the next line stays in place.
    at.y *= kBaseHeightFactor;
    engine::Color3B stroke = theme->getColor(nullptr, kPage, "stoke");
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    for (unsigned index = 0; index < lines_.size(); ++index) {
        const Line& line = kLines[index];
        at.y -= line.gapAbove;
        std::string text = line.text ? globals->getLocalizeString(line.id, line.text).text : productTitle().text;
        lines_[index] = StrokeLabelTTF::create(text,
                                               theme->getFontName(kPage, line.element),
                                               theme->getFontSize(kPage, line.element), stroke, kStrokeSize);
        StrokeLabelTTF* label = lines_[index].get();
        if (!label)
            continue;
        label->setColor(theme->getColor(label, kPage, line.element));
        label->setPosition(at);
        label->enableShadow(engine::Size(0.5f, -0.5f), 0.25f, 0.25f);
        addChild(label);
    }
    MenuLayer::initMenus();
}

void CreditsMenu::addMascot()
{
    engine::Sprite* mascot = MenuItemImageExtended::getSprite(kMascotPicture);
    if (!mascot)
        return;
    // Hidden before the theme styles it, so that it stays hidden unless the "mascot" element makes
    // it visible.
    mascot->setVisible(false);
    addChild(mascot);
    styleNode(mascot, kPage, "mascot");
    mascot_ = mascot;
}

void CreditsMenu::switchToOptionsMenu()
{
    switchPage(this, kOptionsMenuPage);
}

void CreditsMenu::keyBackClicked()
{
    moveOutToRightAndCall(&CreditsMenu::switchToOptionsMenu);
}

void CreditsMenu::backButtonPressed(NavigationBar*)
{
    keyBackClicked();
}
