#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <optional>

// What the game scene and its solved dialogs do differently from one theme id to the next, where
// the theme's property files cannot say it: one row per theme id (themeChoices), read where the
// scene and the dialogs are built and where their entrances decide their next step. The member
// defaults are the row of every id without one of its own (11 and above).

// Where and how the hint count sits on a hint picture of width w and height h: at
// (w × x.multiply ÷ x.divide + x.add − 1, h × y.multiply ÷ y.divide + y.add + lift).
struct HintCountLook {
    struct Axis {
        float multiply = 1;
        float divide = 1;
        float add = 0;
    };
    Axis x{0.5f, 1, 0};
    Axis y{0.5f, 1, -4};
    float lift = 2;
    float scale = 1;
    engine::Color3B normal = engine::Color3B::black();
    engine::Color3B selected = engine::Color3B::black();

    engine::Point position(const engine::Size& image) const;
};

// The pictures of the Challenge dialog that come after the cartoon.
enum class ChallengeDecorations {
    None,
    // The second picture and the cartoon as the one-frame animations "cartoonAction" and "cartoonIdle".
    CartoonAnimations,
    HandAndDecorations,
    CartoonsAndClouds,
    Heads,
    CartoonAndFrog,
    FiguresAndBubbles,
    Blizzard,
};

// The Challenge dialog's first entrance stage.
enum class ChallengeOpening {
    // The "CLEARED" word flashes (openingFlash) and the stars drop half a second later.
    Flash,
    DecorationsFadingIn,
    CloudsAndPictures,
    TurningHand,
    SwingingPictures,
    FiguresFromAbove,
    Blizzard,
};

// What follows the stars' drop into their slots.
enum class ChallengeStarsStage {
    PauseThenMoment,
    PauseThenGlint,
    CartoonTurns,
    HeadsTurn,
    FrogDips,
};

// The cartoon's moment before the glint; None ends the entrance there.
enum class ChallengeMoment {
    None,
    CartoonActs,
    CartoonRocks,
    CartoonJumps,
    CartoonRises,
    Kiss,
    FrogLeaps,
};

// What moves with each star's glint.
enum class ChallengeGlint {
    StarsOnly,
    CartoonTurns,
    FrogLands,
};

// The pictures of the Relax dialog around its cartoon.
enum class RelaxScene {
    Plain,
    Companion,
    ClosingEyes,
    Bubbles,
    Clouds,
    Record,
    Notes,
    CompanionAndBubbles,
    Reveal,
};

// The Relax dialog's first entrance stage; None keeps the dialog still.
enum class RelaxOpening {
    None,
    BubbleGrowing,
    BubbleFadingAndGrowing,
    ClosingEyes,
    BubblesFadingIn,
    CloudsAndSlide,
    SpinningRecord,
    SwingingNotes,
    RisingBubbles,
    Reveal,
};

// The Relax dialog's second stage.
enum class RelaxSecondStage {
    // The "CLEARED" word flashes (relaxFlash), then the third stage at once.
    Flash,
    PopBubbles,
    RecordArm,
};

// The Relax dialog's third stage; None ends the entrance there.
enum class RelaxThirdStage {
    None,
    CartoonJumps,
    CartoonArrives,
    Blink,
    CartoonFadesIn,
    Flash,
    Shrink,
    MiniTurns,
};

// The Relax dialog's fourth stage.
enum class RelaxFourthStage {
    CompanionDrops,
    PictureChanges,
};

struct ThemeChoices {
    // ---- The game scene ----
    // Tall screens show the "_wide" pictures of the pause, hint, undo and reset buttons.
    bool wideButtons = true;
    HintCountLook hintCount{};
    HintCountLook tallHintCount{};
    // A screen that is not tall shows "challengeui00.png" or "relaxui00.png" over the mode picture.
    bool topPicture = false;
    // The buttons wear the bears when the window has room for them below the design area.
    bool bearButtons = false;

    // ---- Both solved dialogs ----
    // Menu, Next and Retry with their names drawn in, else one plain picture for all three.
    bool labelledButtons = true;
    engine::Color3B captionEffect = engine::Color3B::white();

    // ---- The Challenge solved dialog ----
    const char* cartoon = "dialog_result_pb00.png";
    const char* secondPicture = "dialog_result_pb01.png";
    const char* starSlot = "Star01.png";
    // The z-order of the cartoon and the pictures that go with it.
    int cartoonZ = -1;
    int clearedZ = 0;
    bool clearedOutlined = false;
    engine::Color3B clearedOutline = engine::Color3B::white();
    ChallengeDecorations decorations = ChallengeDecorations::None;
    ChallengeOpening opening = ChallengeOpening::Flash;
    // The flash of the Flash opening and of the text stage; none flashes by the rank (starDelay).
    std::optional<float> openingFlash{};
    std::optional<float> textFlash{};
    // The text stage raises the sixteen bubbles.
    bool textStageBubbles = false;
    ChallengeStarsStage starsStage = ChallengeStarsStage::PauseThenMoment;
    ChallengeMoment moment = ChallengeMoment::None;
    ChallengeGlint glint = ChallengeGlint::StarsOnly;

    // ---- The Relax solved dialog ----
    const char* relaxPanel = "dialog_result_relax.png";
    const char* relaxCartoon = "dialog_result_relax_pb.png";
    // Empty: the theme shows no such picture.
    const char* relaxSecond = "";
    const char* relaxBubble = "dialog_result_relax_pbb.png";
    // The bubble lies on the panel (a Reveal scene holds it in its clipping layer).
    bool bubbleOnPanel = true;
    bool relaxClearedOutlined = false;
    RelaxScene relaxScene = RelaxScene::Plain;
    RelaxOpening relaxOpening = RelaxOpening::None;
    RelaxSecondStage relaxSecondStage = RelaxSecondStage::Flash;
    float relaxFlash = 0.3f;
    RelaxThirdStage relaxThirdStage = RelaxThirdStage::None;
    RelaxFourthStage relaxFourthStage = RelaxFourthStage::CompanionDrops;
};

// The row of the theme id; ids without a row of their own share the defaults.
const ThemeChoices& themeChoices(int themeId);
// The row of the configured theme (configuredThemeId).
const ThemeChoices& configuredThemeChoices();
