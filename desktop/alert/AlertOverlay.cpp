/*
 * Draws one alert as a dimmed window with a panel of text and buttons, and reports the chosen
 * button through a handler. initWithAlert builds the nodes once, from the sizes of the texts;
 * after that only the focus and the button colours change. Touches and keys are two ways into
 * press(), which calls the handler and may thereby lead to the overlay's removal, so nothing of
 * the overlay is used after it. One touch is followed at a time, and its state is shared by the
 * four touch methods.
 */
#include "desktop/alert/AlertOverlay.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/touch/Touch.h"

#include <algorithm>

namespace desktop {

using engine::Color3B;
using engine::Color4B;
using engine::LabelTTF;
using engine::LayerColor;
using engine::Point;
using engine::Size;

namespace {

constexpr Color4B kDimColor{0, 0, 0, 140};
constexpr Color4B kBorderColor{120, 120, 128, 255};
constexpr Color4B kPanelColor{248, 248, 250, 255};
constexpr Color4B kButtonColor{226, 228, 234, 255};
constexpr Color4B kPressedColor{168, 192, 236, 255};
constexpr Color3B kTextColor{28, 28, 32};
constexpr Color3B kButtonTextColor{24, 92, 200};

constexpr float kPanelWidth = 280;
constexpr float kWindowMargin = 20;
constexpr float kPadding = 16;
constexpr float kBorder = 1;
constexpr float kTitleSize = 17;
constexpr float kMessageSize = 13;
constexpr float kButtonTextSize = 14;
constexpr float kButtonHeight = 38;
constexpr float kGap = 8;
constexpr float kTextToButtons = 14;
// More buttons than this go one under the other.
constexpr size_t kButtonsSideBySide = 2;

LabelTTF* makeText(const std::string& text, const std::string& font, float size, float width, Color3B color)
{
    // Only the width is fixed; initWithAlert reads the height back from the label to lay out the
    // panel. The label may be null, which the callers check.
    LabelTTF* label = LabelTTF::create(text, font, size, Size(width, 0), engine::TextAlignment::Center);
    if (label)
        label->setColor(color);
    return label;
}

}  // namespace

AlertOverlay* AlertOverlay::create(const std::string& title, const std::string& message,
                                   const std::vector<std::string>& buttons, const std::string& fontName,
                                   PressHandler onPress)
{
    auto* overlay = new AlertOverlay();
    return engine::createAutoreleased(overlay,
                                      overlay->initWithAlert(title, message, buttons, fontName, std::move(onPress)));
}

bool AlertOverlay::initWithAlert(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons, const std::string& fontName,
                                 PressHandler onPress)
{
    // An alert without buttons could not be answered, and the layout below relies on at least one:
    // it divides by the number of buttons and subtracts 1 from it.
    if (!Layer::init() || buttons.empty())
        return false;
    onPress_ = std::move(onPress);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);

    const Size window = engine::Director::shared()->getWinSize();
    addChild(LayerColor::create(kDimColor, window.width, window.height), 0);

    // In a window 320 wide the panel gets its full 280, as 320 - 2 * 20 is 280 too; a narrower
    // window shrinks it to keep the margin.
    const float panelWidth = std::min(kPanelWidth, window.width - 2 * kWindowMargin);
    const float inner = panelWidth - 2 * kPadding;
    const bool sideBySide = buttons.size() <= kButtonsSideBySide;
    const size_t rows = sideBySide ? 1 : buttons.size();
    // Two buttons in a 280 panel share the inner 248 less one gap of 8, so each is 120 wide; a
    // single button, or each of three or more, takes all 248.
    const float buttonWidth = sideBySide ? (inner - kGap * (buttons.size() - 1)) / buttons.size() : inner;

    LabelTTF* titleLabel = title.empty() ? nullptr : makeText(title, fontName, kTitleSize, inner, kTextColor);
    LabelTTF* messageLabel = message.empty() ? nullptr : makeText(message, fontName, kMessageSize, inner, kTextColor);

    // The panel is laid out from the bottom up: buttons, message, title.
    float y = kPadding + rows * kButtonHeight + (rows - 1) * kGap + kTextToButtons;
    const float messageY = y;
    if (messageLabel)
        y += messageLabel->getContentSize().height + kGap;
    const float titleY = y;
    if (titleLabel)
        y += titleLabel->getContentSize().height + kGap;
    // Each text added a gap above itself, and the last one is taken back before the padding. With
    // a title 20 high in the example above, y is 134 and the panel 142 high.
    const float panelHeight = y - kGap + kPadding;

    LayerColor* panel = LayerColor::create(kPanelColor, panelWidth, panelHeight);
    const Point panelOrigin((window.width - panelWidth) / 2, (window.height - panelHeight) / 2);
    panel->setPosition(panelOrigin);
    LayerColor* border =
        LayerColor::create(kBorderColor, panelWidth + 2 * kBorder, panelHeight + 2 * kBorder);
    // The border is a larger rectangle behind the panel, so it shows as a rim 1 point wide on each
    // side.
    border->setPosition(panelOrigin - Point(kBorder, kBorder));
    addChild(border, 1);
    addChild(panel, 2, kPanelTag);

    if (titleLabel) {
        // The anchor is at the bottom middle because titleY is the lower edge of the text, not its
        // centre.
        titleLabel->setAnchorPoint({0.5f, 0});
        titleLabel->setPosition(panelWidth / 2, titleY);
        panel->addChild(titleLabel, 0, kTitleTag);
    }
    if (messageLabel) {
        messageLabel->setAnchorPoint({0.5f, 0});
        messageLabel->setPosition(panelWidth / 2, messageY);
        panel->addChild(messageLabel, 0, kMessageTag);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        LayerColor* button = LayerColor::create(kButtonColor, buttonWidth, kButtonHeight);
        size_t row = sideBySide ? 0 : i;
        float x = kPadding + (sideBySide ? i * (buttonWidth + kGap) : 0);
        // y grows upwards, so the row is counted from the top: of three buttons the first stands
        // at 16 + 2 * 46 = 108, the second at 62 and the last at 16.
        button->setPosition(x, kPadding + (rows - 1 - row) * (kButtonHeight + kGap));
        if (LabelTTF* caption = makeText(buttons[i], fontName, kButtonTextSize, buttonWidth, kButtonTextColor)) {
            caption->setPosition(buttonWidth / 2, kButtonHeight / 2);
            button->addChild(caption);
        }
        panel->addChild(button, 1, kFirstButtonTag + static_cast<int>(i));
        buttons_.emplace_back(button);
    }
    ring_ = engine::FocusRing::create();
    ring_->setColor(kButtonTextColor);
    panel->addChild(ring_.get(), 2);
    // Needs both the ring and the filled buttons_, so it comes after the loop.
    setFocus(cancelIndex());
    setTouchEnabled(true);
    return true;
}

// The index must be that of an existing button; at() throws for any other.
void AlertOverlay::setFocus(int index)
{
    focused_ = index;
    ring_->setTarget(buttons_.at(static_cast<size_t>(index)).get());
}

void AlertOverlay::keyPressed(const engine::KeyPress& press)
{
    const int count = buttonCount();
    switch (press.key) {
    // Adding count - 1 steps back without going below zero: with three buttons, from 0 it gives (0
    // + 2) % 3 = 2, the last one.
    case engine::Key::Tab: setFocus((focused_ + (press.shift ? count - 1 : 1)) % count); break;
    case engine::Key::Right:
    case engine::Key::Down: setFocus((focused_ + 1) % count); break;
    case engine::Key::Left:
    case engine::Key::Up: setFocus((focused_ + count - 1) % count); break;
    case engine::Key::Return:
    case engine::Key::Space:
        // A key held down moves the focus on but never presses: otherwise a Return still held from
        // before could answer an alert that has just opened.
        if (!press.repeat)
            this->press(focused_);
        break;
    case engine::Key::Back:
        if (!press.repeat)
            this->press(cancelIndex());
        break;
    default: break;
    }
}

void AlertOverlay::press(int index)
{
    if (!onPress_)
        return;
    // The handler may take the overlay off the stage and drop the host's reference; this one keeps
    // the overlay, and the handler stored in it, alive until the call is over.
    engine::RefPtr<AlertOverlay> keepAlive(this);
    onPress_(this, index);
}

Point AlertOverlay::buttonCentre(int index) const
{
    const LayerColor* button = buttons_.at(static_cast<size_t>(index)).get();
    Size size = button->getContentSize();
    return button->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

// The touch is converted into each button's own space, so the test is the same wherever the panel
// stands. A touch on a gap, the text or the dimmed part gives -1.
int AlertOverlay::buttonAt(const engine::Touch* touch) const
{
    for (size_t i = 0; i < buttons_.size(); ++i) {
        Point local = buttons_[i]->convertTouchToNodeSpace(touch);
        Size size = buttons_[i]->getContentSize();
        if (engine::Rect(0, 0, size.width, size.height).containsPoint(local))
            return static_cast<int>(i);
    }
    return -1;
}

void AlertOverlay::highlight(int index)
{
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Color4B& color = static_cast<int>(i) == index ? kPressedColor : kButtonColor;
        buttons_[i]->setColor(Color3B(color.r, color.g, color.b));
    }
}

bool AlertOverlay::touchBegan(engine::Touch* touch)
{
    // Later fingers are ignored while one is followed, but are still claimed by the true below, so
    // that nothing under the alert reacts to them.
    if (!tracked_) {
        tracked_ = touch;
        pressed_ = buttonAt(touch);
        highlight(pressed_);
    }
    return true;
}

void AlertOverlay::touchMoved(engine::Touch* touch)
{
    // Sliding off the button takes the highlight away and sliding back restores it; another button
    // never lights up, since pressed_ stays the one first touched.
    if (touch == tracked_)
        highlight(buttonAt(touch) == pressed_ ? pressed_ : -1);
}

void AlertOverlay::touchEnded(engine::Touch* touch)
{
    if (touch != tracked_)
        return;
    // Both values are taken before touchCancelled, which clears pressed_. The state is reset
    // before press() because the handler may close the alert.
    bool pressed = pressed_ >= 0 && buttonAt(touch) == pressed_;
    int index = pressed_;
    touchCancelled(touch);
    if (pressed)
        press(index);
}

void AlertOverlay::touchCancelled(engine::Touch* touch)
{
    if (touch != tracked_)
        return;
    tracked_ = nullptr;
    pressed_ = -1;
    highlight(-1);
}

}  // namespace desktop
