#pragma once

// The node tags of the two solved dialogs. The theme property files and the tests find the nodes
// by these numbers, so they stay as they are. Each theme uses its own subset; where themes give
// one tag different pictures, a name per use follows the tag's own.

// Both dialogs: the panel, a child of the dialog itself.
namespace solved_tags {
inline constexpr int kPanel = 10001;
}  // namespace solved_tags

// The Challenge dialog's nodes, children of the panel.
namespace challenge_tags {
inline constexpr int kCleared = 10002;
inline constexpr int kMenu = 10003;
// Theme 5's hand and theme 10's.
inline constexpr int kHand = 10006;
// Theme 5's four decorations, 10007 to 10010.
inline constexpr int kFirstDecoration = 10007;
inline constexpr int kDecorationCount = 4;
inline constexpr int kCartoon = 10011;
inline constexpr int kSecondCartoon = 10012;
inline constexpr int kThirdCartoon = 10013;
inline constexpr int kFourthCartoon = 10014;
inline constexpr int kFifthCartoon = 10015;
// Theme 7: the second head, the turning hand, the first head and the kiss.
inline constexpr int kSecondHead = kSecondCartoon;
inline constexpr int kTurningHand = kThirdCartoon;
inline constexpr int kFirstHead = kFourthCartoon;
inline constexpr int kKiss = kFifthCartoon;
// Theme 8's frog.
inline constexpr int kFrog = kThirdCartoon;
// Theme 9's figures on the left and the right.
inline constexpr int kLeftFigure = kThirdCartoon;
inline constexpr int kRightFigure = kFourthCartoon;
// Theme 6's four clouds, 10016 to 10019.
inline constexpr int kFirstCloud = 10016;
inline constexpr int kCloudCount = 4;
// Theme 9's sixteen bubbles, 10020 to 10035.
inline constexpr int kFirstBubble = 10020;
inline constexpr int kBubbleCount = 16;
// Theme 10's blizzard, four pictures at 10021 to 10024.
inline constexpr int kFirstBlizzard = 10021;
inline constexpr int kBlizzardCount = 4;
}  // namespace challenge_tags

// The Relax dialog's nodes, children of the panel unless said otherwise.
namespace relax_tags {
inline constexpr int kCartoon = 10002;
inline constexpr int kSecond = 10003;
inline constexpr int kThird = 10004;
inline constexpr int kCleared = 10005;
// The dimming layer, a child of the dialog itself.
inline constexpr int kDimming = 10007;
inline constexpr int kMenu = 10008;
inline constexpr int kBubble = 10009;
// Theme 4's nine small bubbles (10010 to 10018), theme 5's six (10010 to 10015).
inline constexpr int kFirstSmallBubble = 10010;
// Theme 6's three clouds, 10010 to 10012.
inline constexpr int kFirstCloud = 10010;
// Theme 7's clipping layer, and inside it the disk and the two notes.
inline constexpr int kRecordClipping = 10011;
inline constexpr int kDisk = 10010;
inline constexpr int kFirstRecordNote = 10012;
inline constexpr int kSecondRecordNote = 10013;
// Theme 8's nine notes (10009 to 10017, the first on the bubble's tag) and its fourth and fifth cartoons.
inline constexpr int kFirstNote = 10009;
inline constexpr int kNoteCount = 9;
inline constexpr int kFourthCartoon = 10019;
inline constexpr int kFifthCartoon = 10020;
// Theme 9's sixteen bubbles, 10021 to 10036.
inline constexpr int kFirstRisingBubble = 10021;
inline constexpr int kRisingBubbleCount = 16;
// Theme 10's small cartoons "dlg-cartoon-mini02" to "06" at 10022 to 10026, and its clipping layer
// holding the bubble.
inline constexpr int kFirstMini = 10022;
inline constexpr int kMiniCount = 5;
inline constexpr int kTurningMini = 10024;
inline constexpr int kBubbleClipping = 10027;
}  // namespace relax_tags
