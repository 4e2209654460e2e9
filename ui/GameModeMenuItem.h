#pragma once

#include "engine/base/RefPtr.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "ui/MenuItemImageExtended.h"
#include "ui/PombiLabelTTF.h"

#include <string>

enum GameModeMenuItemType {
    GameModeMenuItemTypeRelax = 0,
    GameModeMenuItemTypeChallenge = 2,
};

// A mode-choice button: the mode's table picture behind an icon, a title and a subtitle, all
// placed by the theme page "game-mode-menu-item" (elements "icon", "title", "subtitle"). Any
// type other than GameModeMenuItemTypeRelax has the challenge look.
class GameModeMenuItem : public MenuItemImageExtended {
public:
    static GameModeMenuItem* itemWithType(int type, const std::string& title, const std::string& subtitle,
                                          const std::string& icon, Callback callback);
    template <class T, class U, class Sender>
    static GameModeMenuItem* itemWithType(int type, const std::string& title, const std::string& subtitle,
                                          const std::string& icon, T* target, void (U::*selector)(Sender*))
    {
        return itemWithType(type, title, subtitle, icon, bind(target, selector));
    }
    // False when the table picture cannot be made.
    bool initWithType(int type, const std::string& title, const std::string& subtitle, const std::string& icon,
                      Callback callback);

    // The table picture's name for the type.
    static std::string backgroundForType(int type);

    engine::Sprite* getIcon() const { return icon_.get(); }
    engine::LabelTTF* getTitle() const { return title_.get(); }
    PombiLabelTTF* getSubtitle() const { return subtitle_.get(); }

protected:
    GameModeMenuItem() = default;

private:
    engine::RefPtr<engine::Sprite> icon_;
    engine::RefPtr<engine::LabelTTF> title_;
    engine::RefPtr<PombiLabelTTF> subtitle_;
};
