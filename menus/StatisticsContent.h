#pragma once

#include "engine/nodes/Node.h"

#include <cstdint>
#include <string>

// The statistics page's column, `width` points wide and as high as its rows, built from the
// records, the statistics, the profile and the achievements kept, top to bottom:
// - per mode (Relax, then Challenge) a row per pack: its name, "solved/total solved" (and in
//   Challenge "stars/possible stars") and a bar filled by the share solved;
// - the totals: moves, time played (the puzzles' solve times), hints used and hint points;
// - every achievement, with the date it was reached or "Not yet" and what it asks for.
// Each part lies on a panel. In two columns (kColumnGap apart) the achievements take the second. Styled by the theme page "statistics-menu": "section" (titles),
// "text" and "detail" (row texts), "locked" (achievements not reached), "bar" and "bar-track",
// "panel".
class StatisticsContent {
public:
    static constexpr const char* kThemePage = "statistics-menu";
    // Rows: kPackRowTag + 10 x mode + pack, kTotalRowTag + n (moves, time, hints used, hint
    // points), kAchievementRowTag + n in the order of achievementList().
    static constexpr int kPackRowTag = 100;
    static constexpr int kTotalRowTag = 200;
    static constexpr int kAchievementRowTag = 300;
    // Inside a row.
    static constexpr int kNameTag = 1;
    static constexpr int kValueTag = 2;
    static constexpr int kDetailTag = 3;
    static constexpr int kBarTag = 4;
    static constexpr int kBarFillTag = 5;

    static constexpr float kColumnGap = 16;

    static engine::Node* build(float width, unsigned columns = 1);

    // "h:mm:ss", or "m:ss" under an hour, of a time in milliseconds (negative counts 0).
    static std::string formatDuration(double milliseconds);
    // "YYYY-MM-DD" of a moment in seconds since 1970, in local time.
    static std::string formatDate(int64_t seconds);
};
