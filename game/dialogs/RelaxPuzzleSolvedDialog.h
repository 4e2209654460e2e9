#pragma once

#include "engine/base/RefPtr.h"
#include "game/dialogs/SolvedDialog.h"

#include <vector>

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
    static constexpr int kCartoonTag = 10002;
    static constexpr int kSecondTag = 10003;
    static constexpr int kThirdTag = 10004;
    static constexpr int kClearedTag = 10005;
    static constexpr int kDimmingTag = 10007;
    static constexpr int kMenuTag = 10008;
    static constexpr int kBubbleTag = 10009;
    // The clipping layer of theme 7 (holding the cartoon scene) and of theme 10 (holding the bubble).
    static constexpr int kRecordClippingTag = 10011;
    static constexpr int kBubbleClippingTag = 10027;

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
    void addCartoonScene(engine::Sprite* panel, int theme);
    void addRecordScene(engine::Sprite* panel);
    void addBubbleInClipping(engine::Sprite* panel);
    void cacheEyeAnimations();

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
