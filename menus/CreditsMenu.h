#pragma once

#include "engine/base/RefPtr.h"
#include "engine/sprites/Sprite.h"
#include "ui/StrokeLabelTTF.h"
#include "ui/pages/MenuLayer.h"
#include "ui/pages/NavigationBar.h"

#include <array>

// Page 10, the credits page, reached from the options page: three outlined lines, the product's
// title and two credit lines, from a base point the theme gives (at 0.8 of its height), the
// second line kSecondLineGap below the first and the third kThirdLineGap below the second, and the
// theme's mascot, hidden unless the theme's "mascot" element shows it (beside the lines in wide
// windows). Back slides back to the options page. Theme page "creditmenu".
class CreditsMenu : public MenuLayer, public NavigationBarDelegate {
public:
    static constexpr float kBaseHeightFactor = 0.8f;
    static constexpr float kSecondLineGap = 30;
    static constexpr float kThirdLineGap = 60;
    static constexpr float kStrokeSize = 2;

    static CreditsMenu* create();
    // The navigation bar titled "Credits" and the three lines.
    void initMenus() override;

    void switchToOptionsMenu();

    void keyBackClicked() override;
    void backButtonPressed(NavigationBar* bar) override;

    NavigationBar* getNavigationBar() const { return bar_.get(); }
    // Top to bottom; an entry is null when its label cannot be made.
    StrokeLabelTTF* getLine(unsigned index) const { return lines_[index].get(); }
    // Null when the theme has no mascot picture.
    engine::Sprite* getMascot() const { return mascot_.get(); }

protected:
    CreditsMenu() = default;

private:
    void addMascot();

    engine::RefPtr<NavigationBar> bar_;
    engine::RefPtr<engine::Sprite> mascot_;
    std::array<engine::RefPtr<StrokeLabelTTF>, 3> lines_;
};
