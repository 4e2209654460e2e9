#pragma once

#include "engine/base/RefPtr.h"
#include "game/dialogs/SolvedDialog.h"

#include <string>
#include <vector>

struct ThemeChoices;

// The dialog of a solved Relax puzzle: over a dimming layer (tag kDimmingTag) the theme's panel
// with "Puzzle Solved!", the animated "CLEARED" word, the theme's cartoon scene (the cartoon, its
// companions, a speech bubble and decorations) and the buttons Menu, Next and Retry. Once the
// game's center node shows it, the theme's entrance runs in up to five stages; a stage stops where
// the theme lacks a node it needs, and the buttons work from the start. No counts, no stars, nothing
// saved. Styled with the page "relax-solved-dlg".
class RelaxPuzzleSolvedDialog : public SolvedDialog {
public:
    static constexpr const char* kPage = "relax-solved-dlg";
    // The page of the position file that places the "CLEARED" word, and its Japanese variant.
    static constexpr const char* kPositionPage = "RelaxPuzzleSolvedDialog";
    static constexpr const char* kJapanesePositionPage = "RelaxPuzzleSolvedDialog_and_jp";
    static constexpr int kJapaneseLanguage = 8;
    static constexpr int kCartoonTag = relax_tags::kCartoon;
    static constexpr int kSecondTag = relax_tags::kSecond;
    static constexpr int kThirdTag = relax_tags::kThird;
    static constexpr int kClearedTag = relax_tags::kCleared;
    static constexpr int kDimmingTag = relax_tags::kDimming;
    static constexpr int kMenuTag = relax_tags::kMenu;
    static constexpr int kBubbleTag = relax_tags::kBubble;
    // The clipping layer of theme 7 (holding the cartoon scene) and of theme 10 (holding the bubble).
    static constexpr int kRecordClippingTag = relax_tags::kRecordClipping;
    static constexpr int kBubbleClippingTag = relax_tags::kBubbleClipping;

    static RelaxPuzzleSolvedDialog* create();
    bool init() override;

    // Places the nodes of reloadNodes from the position file when the theme changed since the
    // dialog was built.
    void onEnter() override;
    // Starts the entrance.
    void onEnterTransitionDidFinish() override;

    void playDialogAnimateStep1();
    void playDialogAnimateStep2();
    void playDialogAnimateStep3();
    void playDialogAnimateStep4();
    void playDialogAnimateStep5();

    const std::vector<engine::RefPtr<engine::Node>>& getReloadNodes() const { return reloadNodes_; }
    int getDialogTheme() const { return dialogTheme_; }
    // The node that holds the cartoon scene: theme 7's clipping layer, else the panel.
    engine::Node* getScene() const;

protected:
    RelaxPuzzleSolvedDialog() = default;
    ~RelaxPuzzleSolvedDialog() override;

private:
    void addCartoonScene(engine::Sprite* panel, const ThemeChoices& choices);
    void addRecordScene(engine::Sprite* panel, const ThemeChoices& choices);
    void addBubbleInClipping(engine::Sprite* panel, const std::string& bubble);
    // "closeEye" (the open eyes, then closed) and "blinkEye" in the animation cache.
    void cacheEyeAnimations(const std::string& openEyes);

    // Stage 1 of the themes with a scene of their own.
    void enterWithBubbleGrowing(bool fading);
    void enterWithClosingEyes();
    void enterWithBubblesFadingIn();
    void enterWithCloudsAndSlide();
    void enterWithSpinningRecord();
    void enterWithSwingingNotes();
    void enterWithRisingBubbles();
    void enterWithReveal();
    void popBubbles();

    std::vector<engine::RefPtr<engine::Node>> reloadNodes_;
    int dialogTheme_ = 0;
};
