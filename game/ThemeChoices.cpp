/*
 * Keeps each theme's hint count look and result scene choices in a constant table and hands out
 * entries by theme id. An entry spells out some fields and takes the defaults of ThemeChoices for
 * the rest, so changing a default there changes every entry that leaves the field out. An entry's
 * place in the table is its id: entries must not be reordered, and a new theme goes at the end
 * with the array's size raised. HintCountLook::position() turns an entry's numbers into a point
 * for a given image size.
 */
#include "game/ThemeChoices.h"

#include "theme/CurrentTheme.h"

#include <array>

namespace {

using engine::Color3B;
using Axis = HintCountLook::Axis;

constexpr Color3B kWhite = Color3B::white();
constexpr Color3B kBlack = Color3B::black();
// Theme 9 uses this for both its caption effect and its cleared outline, so a change here alters
// the two together.
constexpr Color3B kSkyBlue{64, 166, 238};
// Theme 5 takes this for both of its hint counts, normal and selected. Its caption effect is a
// separate literal and does not follow a change made here.
constexpr Color3B kPink{210, 76, 131};
// Shared by the opening and relax flashes of theme 1 and the relax flashes of themes 5 and 10; to
// alter one alone, give that entry its own value.
constexpr float kSlowFlash = 0.85f;
// Used for the text flash of themes 7 and 9.
constexpr float kLongFlash = 1.55f;

// Serves as both hint counts of theme 2. An image 60 high puts the count at 60 * 0.5 / 1 + 0 + 1 =
// 31. The two colours are equal, so selecting the button does not recolour the count; x and scale
// stay at the defaults of HintCountLook.
constexpr HintCountLook kPlainWhiteCount{.y = {0.5f, 1, 0}, .lift = 1, .normal = kWhite, .selected = kWhite};

// Nothing but defaults. It is a named constant rather than a temporary because themeChoices()
// returns a reference to it.
const ThemeChoices kOtherThemes{};

// Indexed by theme id.
const std::array<ThemeChoices, 11> kThemes = {{
    // 0
    {.wideButtons = false,
     .hintCount = {.y = {1, 3, 5}},
     .tallHintCount = {.y = {1, 3, 5}},
     .bearButtons = true,
     .decorations = ChallengeDecorations::CartoonAnimations,
     .moment = ChallengeMoment::CartoonActs,
     .relaxOpening = RelaxOpening::BubbleGrowing,
     .relaxThirdStage = RelaxThirdStage::CartoonJumps},
    // 1
    {.topPicture = true,
     .cartoon = "dialog_result_relax_lm.png",
     .openingFlash = kSlowFlash,
     .moment = ChallengeMoment::CartoonRocks,
     .relaxCartoon = "dialog_result_charecter_relax.png",
     .relaxSecond = "dialog_result_relax_bear.png",
     .relaxBubble = "dialog_result_relax_clound.png",
     .relaxScene = RelaxScene::Companion,
     .relaxOpening = RelaxOpening::BubbleFadingAndGrowing,
     .relaxFlash = kSlowFlash,
     .relaxThirdStage = RelaxThirdStage::CartoonArrives},
    // 2
    {.hintCount = kPlainWhiteCount,
     .tallHintCount = kPlainWhiteCount,
     .labelledButtons = false,
     .cartoon = "dialog_result_rs.png",
     .moment = ChallengeMoment::CartoonJumps,
     .relaxCartoon = "dialog_result_relax_rs.png",
     .relaxBubble = "dialog_result_relax_rsb.png",
     .relaxOpening = RelaxOpening::BubbleFadingAndGrowing,
     .relaxThirdStage = RelaxThirdStage::CartoonJumps},
    // 3
    {.hintCount = {.x = {0.65f, 1, 0}, .y = {0, 1, 6}, .lift = 0, .normal = kWhite, .selected = kWhite},
     .tallHintCount = {.x = {0, 1, 57}, .y = {0, 1, 13}, .lift = 0, .normal = kWhite, .selected = kWhite},
     .starsStage = ChallengeStarsStage::PauseThenGlint,
     .relaxOpening = RelaxOpening::BubbleGrowing,
     .relaxThirdStage = RelaxThirdStage::CartoonJumps},
    // 4
    {.wideButtons = false,
     .hintCount = {.y = {0.5f, 1, -1}, .lift = 0, .normal = kWhite, .selected = {169, 125, 85}},
     .tallHintCount = {.y = {0.5f, 1, -1}, .lift = 0, .normal = kWhite, .selected = {169, 125, 85}},
     .labelledButtons = false,
     .cartoon = "dialog_result_rs01.png",
     .secondPicture = "dialog_result_rs02.png",
     .decorations = ChallengeDecorations::CartoonAnimations,
     .starsStage = ChallengeStarsStage::CartoonTurns,
     .moment = ChallengeMoment::CartoonRises,
     .glint = ChallengeGlint::CartoonTurns,
     .relaxCartoon = "dialog_result_relax_rs01.png",
     .relaxSecond = "dialog_result_relax_rs02.png",
     .relaxBubble = "dialog_result_relax01.png",
     .relaxScene = RelaxScene::ClosingEyes,
     .relaxOpening = RelaxOpening::ClosingEyes,
     .relaxSecondStage = RelaxSecondStage::PopBubbles,
     .relaxThirdStage = RelaxThirdStage::Blink},
    // 5
    {.hintCount = {.x = {0.5f, 1, 8}, .y = {0.5f, 1, -4}, .lift = 0, .scale = 0.8f, .normal = kPink, .selected = kPink},
     .tallHintCount = {.x = {0.5f, 1, 11}, .y = {0.5f, 1, -6}, .lift = 0, .normal = kPink, .selected = kPink},
     .labelledButtons = false,
     .captionEffect = {207, 57, 112},
     .cartoon = "dialog_result03.png",
     .secondPicture = "dialog_result02-3.png",
     .decorations = ChallengeDecorations::HandAndDecorations,
     .opening = ChallengeOpening::DecorationsFadingIn,
     .starsStage = ChallengeStarsStage::PauseThenGlint,
     .relaxPanel = "dialog_result.png",
     .relaxCartoon = "dialog_result_relax05.png",
     .relaxBubble = "dialog_result_relax01.png",
     .relaxScene = RelaxScene::Bubbles,
     .relaxOpening = RelaxOpening::BubblesFadingIn,
     .relaxFlash = kSlowFlash,
     .relaxThirdStage = RelaxThirdStage::CartoonFadesIn},
    // 6
    {.wideButtons = false,
     .hintCount = {.x = {1, 2.65f, 0}, .y = {1, 1.45f, 0}, .lift = 0, .scale = 0.8f, .normal = kWhite, .selected = kWhite},
     .tallHintCount = {.x = {1, 2.65f, 0},
                       .y = {1, 1.45f, 0},
                       .lift = 0,
                       .scale = 0.8f,
                       .normal = kWhite,
                       .selected = kWhite},
     .labelledButtons = false,
     .cartoon = "dialog_result01.png",
     .secondPicture = "dialog_result03.png",
     .cartoonZ = 2,
     .clearedOutlined = true,
     .decorations = ChallengeDecorations::CartoonsAndClouds,
     .opening = ChallengeOpening::CloudsAndPictures,
     .starsStage = ChallengeStarsStage::PauseThenGlint,
     .relaxCartoon = "dialog_result_relax01.png",
     .relaxBubble = "dialog_result_relax02.png",
     .relaxClearedOutlined = true,
     .relaxScene = RelaxScene::Clouds,
     .relaxOpening = RelaxOpening::CloudsAndSlide},
    // 7
    {.hintCount = {.x = {0.75f, 1, 0}, .y = {0, 1, 11}, .lift = 0},
     .tallHintCount = {.x = {0, 1, 48}, .y = {0, 1, 14}, .lift = 0},
     .topPicture = true,
     .labelledButtons = false,
     .cartoon = "dialog_result01.png",
     .secondPicture = "dialog_result03.png",
     .starSlot = "star01_pb04.png",
     .decorations = ChallengeDecorations::Heads,
     .opening = ChallengeOpening::TurningHand,
     .textFlash = kLongFlash,
     .starsStage = ChallengeStarsStage::HeadsTurn,
     .moment = ChallengeMoment::Kiss,
     .relaxCartoon = "dialog_result_relax05.png",
     .relaxSecond = "dialog_result_relax06.png",
     .relaxBubble = "dialog_result_relax04.png",
     .relaxScene = RelaxScene::Record,
     .relaxOpening = RelaxOpening::SpinningRecord,
     .relaxSecondStage = RelaxSecondStage::RecordArm,
     .relaxThirdStage = RelaxThirdStage::Flash,
     .relaxFourthStage = RelaxFourthStage::PictureChanges},
    // 8
    {.hintCount = {.x = {0.745f, 1, 0}, .y = {0.17f, 1, 0}, .scale = 0.8f, .selected = kWhite},
     .tallHintCount = {.x = {0.745f, 1, 0}, .y = {0.17f, 1, 0}, .scale = 0.8f, .selected = kWhite},
     .labelledButtons = false,
     .captionEffect = kBlack,
     .cartoon = "dialog_result01.png",
     .secondPicture = "dialog_result03.png",
     .starSlot = "star01_fg.png",
     .cartoonZ = 2,
     .decorations = ChallengeDecorations::CartoonAndFrog,
     .opening = ChallengeOpening::SwingingPictures,
     .starsStage = ChallengeStarsStage::FrogDips,
     .moment = ChallengeMoment::FrogLeaps,
     .glint = ChallengeGlint::FrogLands,
     .relaxCartoon = "dialog_result_relax10.png",
     .relaxSecond = "dialog_result_relax11.png",
     .relaxBubble = "",
     .bubbleOnPanel = false,
     .relaxScene = RelaxScene::Notes,
     .relaxOpening = RelaxOpening::SwingingNotes,
     .relaxThirdStage = RelaxThirdStage::Shrink},
    // 9
    {.wideButtons = false,
     .hintCount = {.x = {0.645f, 1, 0}, .y = {0.21f, 1, 0}, .scale = 0.8f},
     .tallHintCount = {.x = {0.645f, 1, 0}, .y = {0.21f, 1, 0}, .scale = 0.8f},
     .labelledButtons = false,
     .captionEffect = kSkyBlue,
     .cartoon = "dialog_result_01.png",
     .secondPicture = "dialog_result_02.png",
     .starSlot = "starbg_pb05.png",
     .cartoonZ = 2,
     .clearedZ = 3,
     .clearedOutline = kSkyBlue,
     .decorations = ChallengeDecorations::FiguresAndBubbles,
     .opening = ChallengeOpening::FiguresFromAbove,
     .textFlash = kLongFlash,
     .textStageBubbles = true,
     .relaxCartoon = "dialog_result_relax01.png",
     .relaxSecond = "dialog_result_relax02.png",
     .relaxBubble = "dialog_result_relax03.png",
     .relaxScene = RelaxScene::CompanionAndBubbles,
     .relaxOpening = RelaxOpening::RisingBubbles},
    // 10
    {.wideButtons = false,
     .hintCount = {.x = {0.725f, 1, 0}, .y = {0.21f, 1, 0}, .scale = 0.8f},
     .tallHintCount = {.x = {0.725f, 1, 0}, .y = {0.21f, 1, 0}, .scale = 0.8f},
     .cartoon = "dialog_result_01.png",
     .secondPicture = "dialog_result_02.png",
     .clearedOutlined = true,
     .clearedOutline = {176, 176, 214},
     .decorations = ChallengeDecorations::Blizzard,
     .opening = ChallengeOpening::Blizzard,
     .relaxCartoon = "dialog_result_relax_01.png",
     .relaxBubble = "dialog_result_relax_07.png",
     .bubbleOnPanel = false,
     .relaxScene = RelaxScene::Reveal,
     .relaxOpening = RelaxOpening::Reveal,
     .relaxFlash = kSlowFlash,
     .relaxThirdStage = RelaxThirdStage::MiniTurns},
}};

}  // namespace

// Each axis is a share of the image's size plus a fixed offset, so one entry suits images of
// different sizes. A multiply of 0 drops the share: theme 3's tall count has x = {0, 1, 57} and
// lands at 57 - 1 = 56 whatever the width. Even then divide must not be 0, as the division is
// still made. Scale and colours play no part here.
engine::Point HintCountLook::position(const engine::Size& image) const
{
    // The -1 applies to x alone and lift to y alone. For theme 5's hintCount on an image 100 wide
    // and 60 high, x is 100 * 0.5 / 1 + 8 - 1 = 57 and y is 60 * 0.5 / 1 - 4 + 0 = 26. Theme 6
    // divides instead: a width of 106 gives 106 * 1 / 2.65 + 0 - 1 = 39.
    return {image.width * x.multiply / x.divide + x.add - 1, image.height * y.multiply / y.divide + y.add + lift};
}

// Accepts any int. The reference is to a constant of this file, so callers neither own it nor need
// to copy it.
const ThemeChoices& themeChoices(int themeId)
{
    // With 11 entries, ids 0 to 10 pass, while -1 and 11 get the defaults. The size is cast to int
    // so that the comparison stays signed.
    if (themeId < 0 || themeId >= static_cast<int>(kThemes.size()))
        return kOtherThemes;
    // The cast to an unsigned index is sound only after the test for negative ids above; -1 would
    // otherwise become a huge index.
    return kThemes[static_cast<size_t>(themeId)];
}

// Asks for the configured id on each call. A reference kept from an earlier call goes on
// describing the theme configured then, so call again after a theme change.
const ThemeChoices& configuredThemeChoices()
{
    return themeChoices(configuredThemeId());
}
