#pragma once

#include "engine/actions/ActionCompound.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"
#include "engine/nodes/Layer.h"
#include "game/dialogs/SolvedDialogTags.h"

#include <string>
#include <vector>

namespace engine {
class Menu;
class Ref;
class Sprite;
}  // namespace engine

class Game;
class TextAnimationObject;

// What the two dialogs that close a solved puzzle share: a modal layer over the game's center node
// (tag Game::kSolvedDialogTag, z Game::kDialogZOrder) with the three buttons Menu, Next and Retry,
// the back key doing what Retry does, the animated "CLEARED" word, and the look-ups their entrance
// stages make. The game turns its own input off before it opens one; Next and Retry give it back.
class SolvedDialog : public engine::Layer {
public:
    // The dialog panel, a child of the dialog.
    static constexpr int kPanelTag = solved_tags::kPanel;
    // The buttons in the dialog's menu.
    static constexpr int kMenuButtonTag = 1;
    static constexpr int kNextButtonTag = 2;
    static constexpr int kRetryButtonTag = 3;

    // Leaves for the pack browser of the mode being played. Each button acts once: after one has
    // been pressed the others do nothing.
    void onMenu(engine::Ref* sender);
    // Closes the dialog; the solved puzzle moves out and the next one comes in.
    void onNext(engine::Ref* sender);
    // Closes the dialog and starts the same puzzle again with input on.
    void onRetry(engine::Ref* sender);
    void keyBackClicked() override;
    // Modal: a touch the buttons do not take goes nowhere else.
    bool touchBegan(engine::Touch*) override { return true; }

    engine::Sprite* getPanel() const;
    engine::Menu* getMenu() const;
    TextAnimationObject* getClearedText() const;

    // "mplus-1c-bold.ttf" when the current language is not English (0), else "CooperBlackStd.ttf".
    static std::string languageFont();
    // The number printed into the format ("dialog_result%02d.png", "star%d").
    static std::string numbered(const char* format, int number);

protected:
    SolvedDialog() = default;
    ~SolvedDialog() override;

    // The layer on the design area, claiming touches right after the menus do.
    bool initSolvedDialog(const std::string& page, int menuTag, int clearedTag);

    // The panel picture at the centre of the design area (tag kPanelTag, z 0), styled "dlg"; an
    // empty sprite when the picture is missing, so that the labels and buttons still have a place.
    engine::Sprite* addPanel(const std::string& pictureName);
    // The picture on `parent` at (z, tag), styled with `element`; null (logged) without the picture,
    // which leaves the tag missing for the stages that look for it.
    engine::Sprite* addPicture(engine::Node* parent, const std::string& pictureName, int z, int tag,
                               const std::string& element);
    // The "CLEARED" word on `parent` at (z, clearedTag), in "CooperBlackStd.ttf" at 24, white.
    TextAnimationObject* addClearedText(engine::Node* parent, int z, bool outlined, const engine::Color3B& outline);
    // The title label on the panel, in the language's font at 18, styled "title".
    void addTitle(const std::string& text);
    // Menu, Next and Retry in a menu on the panel (z, menuTag), labelled or plain pictures, black
    // captions over the effect colour of the theme.
    void addButtons(int z);

    // Flashes the "CLEARED" word after `delay` (TextAnimationObject::runTextAnimation).
    void flashText(float delay);
    // The children of `parent` with these tags, in order; empty (logged with the stage's name) when
    // one is missing, so that the stage stops there.
    std::vector<engine::Node*> require(const engine::Node* parent, const std::vector<int>& tags,
                                       const char* stage) const;
    // The clock of a stage that waits: after `seconds` the dialog itself calls `next`.
    template <class T> void after(float seconds, void (T::*next)());

private:
    // Takes the dialog off the game's center node, once, and returns that game; null when the dialog
    // is already leaving or was not on a game.
    Game* leaveGame();

    std::string page_;
    int menuTag_ = 0;
    int clearedTag_ = 0;
    bool leaving_ = false;
};

template <class T> void SolvedDialog::after(float seconds, void (T::*next)())
{
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(static_cast<T*>(this), next)}));
}
