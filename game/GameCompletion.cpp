/*
 * Closes a solved puzzle: it ends the hint and the snapshot, blocks input, then saves the result
 * and opens the dialog of the mode. puzzleSolved reads the earlier best once and passes it down,
 * because saveSolve overwrites the stored record while later steps still compare with the old one.
 * A best of 0 stands for a first solve and leads to the level counts and mode totals. A custom
 * position turns off before any of this.
 */
#include "game/Game.h"

#include "app/AppGlobals.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "game/dialogs/PuzzleSolvedDialog.h"
#include "game/dialogs/RelaxPuzzleSolvedDialog.h"
#include "host/SocialCenter.h"

#include <array>

namespace {

constexpr const char* kSolvedSound = "sound/solved.mp3";
constexpr const char* kMovesStat = "moves.count";
constexpr const char* kPuzzleMasterStat = "puzzlemaster.count";
constexpr float kStarDropScale = 4.0f;
constexpr float kStarDropDuration = 0.5f;

// The level of a pack: its count statistic per mode and its achievements with their thresholds.
struct Level {
    const char* name;
    // Both thresholds are compared with the count of one pack in one mode. At higher or above only
    // higherAchievement is reported; from lower up to it, lowerAchievement.
    double higher;
    double lower;
    const char* higherAchievement;
    const char* lowerAchievement;
};

// The index is the pack number. The names go into the statistic keys through levelStat, so
// renaming one would leave its count behind under the old key.
constexpr std::array<Level, 4> kLevels = {{
    {"beginner", 4000, 2000, "com.vantorel.tarnix.so_easy", "com.vantorel.tarnix.novice"},
    {"intermediate", 2000, 1000, "com.vantorel.tarnix.more_difficulties_please", "com.vantorel.tarnix.apprentice"},
    {"advanced", 1000, 500, "com.vantorel.tarnix.make_them_harder", "com.vantorel.tarnix.expert"},
    {"expert", 800, 400, "com.vantorel.tarnix.im_a_genius", "com.vantorel.tarnix.grand_master"},
}};

std::string modeName(unsigned mode)
{
    return mode == 1 ? "challenge" : "relax";
}

// Mode 1 and pack 2 give "challenge.advanced.count". The pack must be a valid index of kLevels;
// callers check it or loop within its size.
std::string levelStat(unsigned mode, unsigned pack)
{
    return modeName(mode) + "." + kLevels[pack].name + ".count";
}

// Nothing here remembers an earlier report, so an achievement is reported again whenever its
// condition holds on a later solve.
void report(const char* achievement)
{
    SocialCenter::updateAchievement(achievement, 100.0, true);
}

}  // namespace

void Game::puzzleSolved()
{
    if (custom_) {
        customPositionSolved();
        return;
    }
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    // Without a profile the solve counts as puzzle 0 of pack 0 in mode 0.
    PlayerProfile* player = globals->currentProfile();
    unsigned mode = player ? player->getMode() : 0;
    unsigned puzzle = player ? player->getCurrentPuzzle() : 0;
    unsigned pack = player ? player->getCurrentPack() : 0;
    // The guide goes first so that the button is updated for a puzzle without a hint.
    // updateHintButton can also write the snapshot, so forgetSnapshot has to follow it.
    puzzle_->deactivateHintGuide();
    updateHintButton();

    // The solved puzzle is over before its solve is kept: a kill in between may cost the solve, but
    // never brings the solved puzzle back.
    forgetSnapshot();
    // Must be read before saveSolve stores the new record.
    int best = globals->movesForPuzzle(puzzle, pack, mode);
    puzzleReady(false);
    AppGlobals::sharedAppGlobals()->playSound(kSolvedSound);
    // The records, statistics and hint award below reach the disk together.
    globals->beginSolve();
    saveSolve(puzzle, pack, mode, best);
    globals->commitSolve();
}

void Game::saveSolve(unsigned puzzle, unsigned pack, unsigned mode, int best)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();

    // With a best of 12, a solve in 10 moves stores 10, while 12 or 14 moves leave the record
    // alone.
    if (best == 0) {
        achievementsCheckForPuzzle(puzzle, pack, mode);
        recordFirstSolve(mode);
        globals->setMovesForPuzzle(puzzle, pack, mode, moveCount_);
    } else if (moveCount_ < best) {
        globals->setMovesForPuzzle(puzzle, pack, mode, moveCount_);
    }
    if (Statistics* statistics = globals->getStatistics())
        statistics->updateStatWithName(kMovesStat);
    // elapsedTime_ is set by stopTimer, so the timer must have stopped before the solve is saved.
    // Exactly 10000 milliseconds still counts.
    if (elapsedTime_ <= kFastThinkingMilliseconds)
        report("com.vantorel.tarnix.fast_thinking");

    if (mode == 1) {
        int rank = globals->rankForPuzzle(puzzle, pack, static_cast<unsigned>(moveCount_));
        dropStar(rank);
        engine::log("Game: puzzle %u of pack %u solved in %d moves, rank %d", puzzle, pack, moveCount_, rank);
        if (PuzzleSolvedDialog* dialog =
                PuzzleSolvedDialog::dialogWithMoveCount(static_cast<unsigned>(moveCount_), static_cast<unsigned>(best),
                                                        static_cast<unsigned>(rank), hintUsed_))
            centerNode_->addChild(dialog, kDialogZOrder, kSolvedDialogTag);
        if (rank == 3) {
            report("com.vantorel.tarnix.puzzle_master");
            // best is still the record from before this solve. After a best of 15, a rank 3 solve
            // in 12 moves is counted; repeating it in 12 is not.
            if (best == 0 || moveCount_ < best)
                countPuzzleMaster();
        }
    } else {
        engine::log("Game: puzzle %u of pack %u solved in %d moves", puzzle, pack, moveCount_);
        if (RelaxPuzzleSolvedDialog* dialog = RelaxPuzzleSolvedDialog::create())
            centerNode_->addChild(dialog, kDialogZOrder, kSolvedDialogTag);
        report("com.vantorel.tarnix.first_time");
    }
}

void Game::recordFirstSolve(unsigned mode)
{
    if (mode > 1)
        return;
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    double score = SocialCenter::getScore(static_cast<int>(mode));
    double time = SocialCenter::getTime(static_cast<int>(mode));
    // A negative score or time leaves the totals untouched, and so does a score that has reached
    // the number of puzzles. With 100 puzzles, 99 becomes 100 and then stays, and the time stops
    // growing with it.
    if (score < 0 || time < 0 || score >= globals->getTotalPuzzles())
        return;
    score += 1;
    time += elapsedTime_;
    SocialCenter::setScore(score, time, static_cast<int>(mode));
    // The statistics are set to the social center's new totals rather than increased on their own,
    // so the two agree after each recorded solve.
    if (Statistics* statistics = globals->getStatistics()) {
        statistics->setValue(score, modeName(mode) + ".total.count");
        statistics->setValue(time, modeName(mode) + ".total.time");
    }
}

void Game::dropStar(int rank)
{
    engine::Sprite* star = getStar(rank);
    if (!star)
        return;
    // Only the rank of this solve shows: the star of an older record would lie under it.
    for (const auto& other : stars_)
        other->setVisible(other.get() == star);
    // The scale is read before it is enlarged, since it is the size the star shrinks back to. Read
    // afterwards it would be 4, and the star would stay large.
    float scale = star->getScale();
    star->setScale(kStarDropScale);
    star->runAction(engine::ScaleTo::create(kStarDropDuration, scale));
}

void Game::countPuzzleMaster()
{
    Statistics* statistics = AppGlobals::sharedAppGlobals()->getStatistics();
    if (!statistics)
        return;
    statistics->increaseValueForStat(kPuzzleMasterStat, true);
    double count = statistics->valueForStat(kPuzzleMasterStat);
    // The highest threshold is tested first. A count of 4000 also passes the test for 2000, so the
    // reverse order would report the smaller achievement.
    if (count >= 8000)
        report("com.vantorel.tarnix.perfectionist");
    else if (count >= 4000)
        report("com.vantorel.tarnix.ultimate_collection");
    else if (count >= 2000)
        report("com.vantorel.tarnix.collection");
}

void Game::achievementsCheckForPuzzle(unsigned, unsigned pack, unsigned mode)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    Statistics* statistics = globals->getStatistics();
    if (!statistics)
        return;
    // Other packs and modes have no count of their own, but the completeness check below still
    // runs for them.
    if (mode <= 1 && pack < kLevels.size()) {
        std::string name = levelStat(mode, pack);
        // Increased before it is read, so this solve is included: in pack 0, going from 1999 to
        // 2000 reports the lower achievement.
        statistics->increaseValueForStat(name, true);
        double count = statistics->valueForStat(name);
        const Level& level = kLevels[pack];
        if (count >= level.higher)
            report(level.higherAchievement);
        else if (count >= level.lower)
            report(level.lowerAchievement);
    }
    // Holds only if all eight counts, four packs in two modes, reach their pack's size. A pack of
    // size 0 asks for nothing.
    bool complete = true;
    for (unsigned level = 0; level < kLevels.size(); ++level) {
        double size = globals->numberOfPuzzlesInPack(level);
        for (unsigned levelMode : {0u, 1u})
            if (statistics->valueForStat(levelStat(levelMode, level)) < size)
                complete = false;
    }
    if (complete)
        report("com.vantorel.tarnix.tarnix_addicted");
}
