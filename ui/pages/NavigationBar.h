#pragma once

#include "app/LocalizedString.h"
#include "engine/base/RefPtr.h"
#include "engine/label/LabelTTF.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"
#include "ui/StrokeLabelTTF.h"

#include <array>
#include <string>

class NavigationBar;

// Receives the press of a navigation bar's back button; pages usually slide out to the right and
// switch to the page before them.
class NavigationBarDelegate {
public:
    virtual ~NavigationBarDelegate() = default;
    // Does nothing unless overridden.
    virtual void backButtonPressed(NavigationBar*) {}
};

// The strip at the top of a menu page: the background picture "topbar.png" stretched to the
// window's width, the title three times over (plain, shadow and white-outlined, only the outlined
// one shown until the theme says otherwise) and a back button whose press goes to the delegate.
// Everything is styled by the theme page "navigation-bar"; until it says otherwise the bar sits at
// the top of the window, the titles at its centre in the buttons' caption colours and the button
// at its left end. A title wider than the room the back button leaves between the bar's ends
// (kept as wide on the right) is shrunk to fit. Without the background frame the bar keeps the content size (0, 0); without
// the button's pictures it has no button (both logged).
class NavigationBar : public engine::Node {
public:
    static constexpr float kTitleFontSize = 22;
    static constexpr float kTitleStrokeSize = 3;
    // The back button's distance from the bar's left end while the theme does not place it.
    static constexpr float kBackButtonMargin = 8;

    static NavigationBar* barWithTitle(const localizedString& title);
    bool initWithTitle(const localizedString& title);

    // Sets the outlined, the plain and the shadow title, in that order, and keeps the text.
    void setTitle(const localizedString& title);
    const std::string& getTitle() const { return title_; }

    // Not owned: the page that makes the bar sets itself; null (the default) ignores the button.
    void setDelegate(NavigationBarDelegate* delegate) { delegate_ = delegate; }
    NavigationBarDelegate* getDelegate() const { return delegate_; }
    // What the back button runs: the delegate's backButtonPressed with this bar, if there is one.
    void backButtonPressed(engine::Ref* sender);

    engine::Sprite* getBackground() const { return background_.get(); }
    engine::LabelTTF* getTitleLabel() const { return titleLabel_.get(); }
    engine::LabelTTF* getTitleShadowLabel() const { return titleShadowLabel_.get(); }
    StrokeLabelTTF* getTitleStrokeLabel() const { return titleStrokeLabel_.get(); }

protected:
    NavigationBar() = default;

private:
    // Background, title labels, back button and its menu, then the bar's own styling.
    void addButtonAndLable(const std::string& title);
    // Each title label at its own size, or shrunk to the title's room when wider.
    void fitTitle();
    // The outlined, the plain and the shadow title.
    std::array<engine::LabelTTF*, 3> titleLabels() const
    {
        return {titleStrokeLabel_.get(), titleLabel_.get(), titleShadowLabel_.get()};
    }

    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<engine::LabelTTF> titleLabel_;
    engine::RefPtr<engine::LabelTTF> titleShadowLabel_;
    engine::RefPtr<StrokeLabelTTF> titleStrokeLabel_;
    std::string title_;
    // How wide the title may be; 0 while unknown.
    float titleRoom_ = 0;
    NavigationBarDelegate* delegate_ = nullptr;
};
