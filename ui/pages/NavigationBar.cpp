/*
 * Builds a menu page's top bar and keeps its title within the room beside the back button.
 * Construction gives each node a default look and place first and then lets the theme style it, so
 * the theme has the last word. The title's room is measured only after that styling, and both
 * construction and later title changes end by fitting the three title labels to it. A press of the
 * button runs through the bar to its delegate.
 */
#include "ui/pages/NavigationBar.h"

#include "app/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/menu/Menu.h"
#include "theme/CurrentTheme.h"
#include "ui/MenuButton.h"

using engine::Color3B;
using engine::LabelTTF;
using engine::Point;
using engine::Size;

namespace {

constexpr const char* kPage = "navigation-bar";
// The look of the titles while the theme gives none: the buttons' caption colours.
constexpr Color3B kTitleColor(119, 37, 41);
constexpr Color3B kShadowColor(64, 64, 64);
constexpr Point kShadowOffset(-1, 1);

void style(engine::Node* node, const char* element)
{
    styleNode(node, kPage, element);
}

}  // namespace

NavigationBar* NavigationBar::barWithTitle(const localizedString& title)
{
    auto* bar = new NavigationBar();
    return engine::createAutoreleased(bar, bar->initWithTitle(title));
}

bool NavigationBar::initWithTitle(const localizedString& title)
{
    if (!Node::init())
        return false;
    title_ = title.text;
    addButtonAndLable(title_);
    return true;
}

void NavigationBar::addButtonAndLable(const std::string& title)
{
    setAnchorPoint({0.5f, 0.5f});
    Size win = engine::Director::shared()->getWinSize();

    background_ = engine::Sprite::createWithSpriteFrameName("topbar.png");
    if (background_) {
        Size picture = background_->getContentSize();
        setContentSize(Size(win.width, picture.height));
        background_->setPosition(win.width / 2, picture.height / 2);
        // Only widens: a picture 320 wide in a window 480 wide gets scale 1.5, while one wider
        // than the window keeps its size. The width test also avoids a division by zero.
        if (picture.width > 0 && win.width > picture.width)
            background_->setScaleX(win.width / picture.width);
        addChild(background_.get(), 0);
    }
    // Read after the background has set the bar's size, because the places of the titles and the
    // button are worked out from it.
    Size bar = getContentSize();
    setPosition(win.width / 2, win.height - bar.height / 2);

    std::string font = MenuButton::captionFontName();
    Point centre(bar.width / 2, bar.height / 2);
    titleLabel_ = LabelTTF::create(title, font, kTitleFontSize);
    titleShadowLabel_ = LabelTTF::create(title, font, kTitleFontSize);
    titleStrokeLabel_ = StrokeLabelTTF::create(title, font, kTitleFontSize, Color3B::white(), kTitleStrokeSize);
    // All three titles start alike. The shadow's own place and colour are set after this loop,
    // which would otherwise overwrite them.
    for (LabelTTF* label : titleLabels()) {
        label->setPosition(centre);
        label->setColor(kTitleColor);
    }
    titleShadowLabel_->setPosition(centre + kShadowOffset);
    titleShadowLabel_->setColor(kShadowColor);
    addChild(titleShadowLabel_.get(), 1);
    addChild(titleLabel_.get(), 2);
    addChild(titleStrokeLabel_.get(), 2);
    // Hidden before the styling below, so that a theme can show them again.
    titleLabel_->setVisible(false);
    titleShadowLabel_->setVisible(false);
    style(titleLabel_.get(), "title");
    style(titleShadowLabel_.get(), "title-shadow");
    style(titleStrokeLabel_.get(), "title-stroke");

    localizedString back = AppGlobals::sharedAppGlobals()->getLocalizeString(49, "Back");
    MenuButton* button = MenuButton::itemFromNormalImage("btn_navback.png", "btn_navback_selected.png", back,
                                                         kTagMenuTypeNormal, Color3B::white(), Color3B::white(), this,
                                                         &NavigationBar::backButtonPressed);
    if (button) {
        button->setFontVerticalAlignment(engine::VerticalTextAlignment::Center);
        button->setPosition(kBackButtonMargin + button->getContentSize().width / 2, bar.height / 2);
    } else {
        engine::log("NavigationBar: no back button without its picture btn_navback.png");
    }
    engine::Menu* menu = engine::Menu::create({button});
    menu->setPosition(Point());
    addChild(menu, 1);
    style(button, "back");
    style(menu, "menu");
    style(this, "self");
    // The title keeps as far from both ends as the back button reaches from the left one.
    float reach = button ? menu->getPositionX() + button->boundingBox().maxX() + kBackButtonMargin : 0;
    // Needs the styled places of menu and button. With a bar 320 wide and a button whose right
    // edge is at 60, the reach is 68 and the title gets 320 - 136 = 184. Without a button the
    // reach is 0 and the title may fill the bar.
    titleRoom_ = bar.width - 2 * reach;
    fitTitle();
}

void NavigationBar::fitTitle()
{
    for (LabelTTF* label : titleLabels()) {
        // Back to full size first, so a short title set after a long one does not stay shrunk. In
        // a room of 184, a label 230 wide then gets scale 0.8. A room of 0 or less leaves it at
        // full size.
        label->setScale(1);
        float width = label->getContentSize().width;
        if (titleRoom_ > 0 && width > titleRoom_)
            label->setScale(titleRoom_ / width);
    }
}

void NavigationBar::setTitle(const localizedString& title)
{
    for (LabelTTF* label : titleLabels())
        label->setString(title.text);
    title_ = title.text;
    fitTitle();
}

void NavigationBar::backButtonPressed(engine::Ref*)
{
    if (delegate_)
        delegate_->backButtonPressed(this);
}
