/*
 * Holds the fixed table of achievements and hands it out as a read-only view. The span points at
 * static storage, so it stays valid while the program runs.
 */
#include "menus/AchievementList.h"

namespace {

// Each description id is its name id plus 20, from 260 with 280 to 275 with 295, which leaves 276
// to 279 for further rows in this pattern. StringTable::find matches id and English text together,
// so a reworded default no longer finds a translation stored under the old wording. The amounts
// are display text: editing one changes no condition.
constexpr AchievementInfo kAchievements[] = {
    {"com.vantorel.tarnix.first_time", 260, "First Time", 280, "Solve a puzzle in Relax"},
    {"com.vantorel.tarnix.puzzle_master", 261, "Puzzle Master", 281, "Earn three stars in Challenge"},
    {"com.vantorel.tarnix.fast_thinking", 262, "Fast Thinking", 282, "Solve a puzzle within 10 seconds"},
    {"com.vantorel.tarnix.novice", 263, "Novice", 283, "Solve 2000 Beginner puzzles in one mode"},
    {"com.vantorel.tarnix.so_easy", 264, "So Easy", 284, "Solve 4000 Beginner puzzles in one mode"},
    {"com.vantorel.tarnix.apprentice", 265, "Apprentice", 285, "Solve 1000 Intermediate puzzles in one mode"},
    {"com.vantorel.tarnix.more_difficulties_please", 266, "More Difficulties, Please", 286,
     "Solve 2000 Intermediate puzzles in one mode"},
    {"com.vantorel.tarnix.expert", 267, "Expert", 287, "Solve 500 Advanced puzzles in one mode"},
    {"com.vantorel.tarnix.make_them_harder", 268, "Make Them Harder", 288, "Solve 1000 Advanced puzzles in one mode"},
    {"com.vantorel.tarnix.grand_master", 269, "Grand Master", 289, "Solve 400 Expert puzzles in one mode"},
    {"com.vantorel.tarnix.im_a_genius", 270, "I'm a Genius", 290, "Solve 800 Expert puzzles in one mode"},
    {"com.vantorel.tarnix.collection", 271, "Collection", 291, "Set 2000 three-star records"},
    {"com.vantorel.tarnix.ultimate_collection", 272, "Ultimate Collection", 292, "Set 4000 three-star records"},
    {"com.vantorel.tarnix.perfectionist", 273, "Perfectionist", 293, "Set 8000 three-star records"},
    {"com.vantorel.tarnix.tarnix_addicted", 274, "Tarnix Addicted", 294, "Solve every puzzle in both modes"},
    {"com.vantorel.tarnix.move_the_world", 275, "Move the World", 295, "Make 500000 moves"},
};

}  // namespace

std::span<const AchievementInfo> achievementList()
{
    // The span takes its length from the array, so a new row needs no count updated.
    return kAchievements;
}
