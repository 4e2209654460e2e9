#pragma once

#include "engine/base/RefPtr.h"
#include "game/dialogs/SolvedDialog.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}  // namespace engine

struct ThemeChoices;

// The dialog of a solved Challenge puzzle: over a dimming layer the panel "dialog_result.png" with
// the theme's cartoon and decorations, the title of the rank, its three star slots, the move count,
// the previous record, the profile's current puzzle's minimum, the hint point when this solve earns
// one (awarded and saved while the dialog is built), and the buttons Menu, Next and Retry. Once the
// game's center node shows it, the entrance of the theme runs: stage 1, the text stage, the earned
// stars dropping into their slots (stage 2), the cartoon's moment (stage 3) and the stars' glint
// (stage 4). A stage stops where the theme lacks a node it needs; the buttons work from the start.
// Styled with the page "challenge-solved-dlg".
class PuzzleSolvedDialog : public SolvedDialog {
public:
    static constexpr const char* kPage = "challenge-solved-dlg";
    static constexpr int kClearedTag = challenge_tags::kCleared;
    static constexpr int kCartoonTag = challenge_tags::kCartoon;
    static constexpr int kMenuTag = challenge_tags::kMenu;
    // The stars added to the earned slots: the gold star of stage 2 and the glint of stage 4.
    static constexpr int kEarnedStarTag = 1;
    static constexpr int kGlintTag = 2;
    // A three-star new record made without a hint earns a point while the player holds fewer.
    static constexpr int kHintPointLimit = 15;

    // previousRecord is the best Challenge count before this solve (0 for none); stars the rank, 1
    // to 3; hintUsed whether this attempt used a hint. Null when the dialog cannot be made.
    static PuzzleSolvedDialog* dialogWithMoveCount(unsigned moves, unsigned previousRecord, unsigned stars,
                                                   bool hintUsed);
    bool initWithMoveCount(unsigned moves, unsigned previousRecord, unsigned stars, bool hintUsed);

    // Starts the entrance.
    void onEnterTransitionDidFinish() override;

    void playDialogAnimateStep1();
    // Theme 5: the hand, once the decorations are in; theme 6: the pictures bob and the clouds come.
    void playDialogAnimateCB_FirstStep();
    // Theme 5: the cartoon rises after the hand.
    void playDialogAnimateCB_SecondStep();
    void playDialogTextAnimate();
    // Theme 9: the right-hand figure floats once it has arrived.
    void playFloating();
    void playDialogAnimateStep2();
    void playDialogAnimateStep3();
    void playDialogAnimateStep4();

    unsigned getStars() const { return stars_; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getStarSlots() const { return starSlots_; }
    // The delay of the text's flash by rank: 0.6, 0.8 or 1.0 s.
    float starDelay() const;

protected:
    PuzzleSolvedDialog() = default;
    ~PuzzleSolvedDialog() override;

private:
    void addCartoonAndDecorations(engine::Sprite* panel, const ThemeChoices& choices);
    void addStarSlots(engine::Sprite* panel, const std::string& picture);
    void addCounts(engine::Sprite* panel, unsigned moves, unsigned previousRecord, bool hintUsed);
    // A right- or left-aligned line of the counts, as wide as the panel.
    void addCountLabel(engine::Sprite* panel, const std::string& text, bool rightAligned, const char* element);

    // Stage 1 of the themes with moving pictures of their own.
    void enterWithDecorationsFadingIn();
    void enterWithCloudsAndPictures();
    void enterWithTurningHand();
    void enterWithSwingingPictures();
    void enterWithFiguresFromAbove();
    void enterWithBlizzard();
    // The text stage's rising bubbles of theme 9, in tag order.
    void riseBubbles(const std::vector<engine::Node*>& bubbles);
    // The stars dropping into the earned slots.
    void dropEarnedStars();

    unsigned stars_ = 1;
    std::vector<engine::RefPtr<engine::Sprite>> starSlots_;
};
