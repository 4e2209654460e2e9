#include "engine/menu/Menu.h"
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace game_testing {

namespace {

constexpr int kStartingHintPoints = 5;

}  // namespace

// While the red block leaves, a dialog is open or the next puzzle slides in, the screen is not the
// board's: no button, arrow, block or back press of the board does anything. Every moment.t is
// probed with every input; afterwards the solve is saved once and whole, the position is the one
// the moment.t leads to and hint points changed only by the three-star award.
class ScreenOwnershipTest : public GameFixture {
protected:
    struct Moment {
        const char* name;
        std::function<void()> reach;
        // Lets the moment.t run to its end once the probe is done.
        std::function<void()> finish;
        bool solves;
        unsigned puzzleAfter;
        // The back key belongs to the open dialog, which has its own answer to i
        bool dialogTakesBack;
    };
    struct Probe {
        const char* name;
        std::function<void()> press;
        bool isBack = false;
    };

    // Each probe starts from a player who never solved the first puzzle.
    void launchOnFirstPuzzle()
    {
        std::filesystem::remove(writable.file("challenge00.mvs"));
        usersSql("UPDATE statistics SET value=0");
        usersSql("UPDATE config SET tutorial_hint=0, tutorial_undo=0");
        usersSql("UPDATE profiles SET hintpoint=" + std::to_string(kStartingHintPoints));
        launch(1);
    }

    // The standing block out of the way and the red block dragged off: it is leaving now.
    void sendTheRedBlockOff()
    {
        drag(block(0), {{0, -cell()}, {0, -2 * cell()}});
        step(kSnapFrames);
        drag(block(1), {{2 * cell(), 0}, {4 * cell(), 0}});
    }

    // The solved dialog's Next: the dialog goes and the solved puzzle slides out for the nex
    void slideToTheNextPuzzle()
    {
        game->getCenterNode()->removeChildByTag(Game::kSolvedDialogTag);
        game->previousPuzzleMoveOut();
        advance(0.7f);
    }

    static void activate(engine::MenuItem* item)
    {
        EXPECT_NE(item, nullptr);
        if (item)
            item->activate();
    }

    std::vector<uint8_t> challengeRecords() const
    {
        std::ifstream in(writable.file("challenge00.mvs"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool hasDialog(int tag) const { return game->getCenterNode()->getChildByTag(tag) != nullptr; }
};

TEST_F(ScreenOwnershipTest, NothingOfTheBoardActsWhileTheScreenIsAnothers)
{
    const Moment moments[] = {
        {"the red block leaving", [this] { sendTheRedBlockOff(); },
         [this] { step(kLeaveFrames + 1); }, true, 0, false},
        {"the solved dialog open",
         [this] {
             sendTheRedBlockOff();
             step(kLeaveFrames + 1);
         },
         [this] { step(); }, true, 0, true},
        {"the pause dialog open", [this] { game->keyBackClicked(); },
         [this] { step(); }, false, 0, true},
        {"the next puzzle sliding in",
         [this] {
             sendTheRedBlockOff();
             step(kLeaveFrames + 1);
             slideToTheNextPuzzle();
         },
         [this] { advance(1.0f); }, true, 1, false},
    };
    const Probe probes[] = {
        {"hint", [this] { activate(game->getHintButton()); }},
        {"previous arrow", [this] { activate(game->getPreviousArrow()); }},
        {"next arrow", [this] { activate(game->getNextArrow()); }},
        {"undo", [this] { activate(game->getUndoButton()); }},
        {"reset", [this] { activate(game->getResetButton()); }},
        {"a drag", [this] { drag(block(0), {{0, cell()}, {0, 2 * cell()}}); }},
        {"the back key", [this] { game->keyBackClicked(); }, true},
    };
    for (const Moment& moment : moments) {
        for (const Probe& probe : probes) {
            if (probe.isBack && moment.dialogTakesBack)
                continue;
            SCOPED_TRACE(std::string(probe.name) + " during " + moment.name);
            launchOnFirstPuzzle();
            moment.reach();
            int moves = game->moveCount();
            size_t alerts = host.alerts.size();
            probe.press();
            step();
            EXPECT_EQ(game->moveCount(), moves) << "no move counted, none undone";
            EXPECT_EQ(host.alerts.size(), alerts) << "no alert opened";
            EXPECT_FALSE(game->getPuzzle()->isHintActive());
            EXPECT_FALSE(game->getPuzzle()->isSolving());
            moment.finish();

            EXPECT_EQ(profile()->getCurrentPuzzle(), moment.puzzleAfter);
            EXPECT_EQ(profile()->getCurrentPack(), 0u);
            bool pauseExpected = std::string(moment.name) == "the pause dialog open";
            EXPECT_EQ(hasDialog(Game::kPauseDialogTag), pauseExpected) << "no pause dialog of its own";
            if (moment.solves) {
                std::vector<uint8_t> records = challengeRecords();
                EXPECT_EQ(records.empty() ? -1 : records[0], 2) << "the solve's record holds its two moves";
                EXPECT_EQ(storedStat("challenge.beginner.count"), 1) << "the solve is counted once";
                EXPECT_EQ(storedStat("puzzlemaster.count"), 1);
                EXPECT_EQ(profile()->getHintPoint(), kStartingHintPoints + 1) << "only the three-star award";
                EXPECT_EQ(hasDialog(Game::kSolvedDialogTag), moment.puzzleAfter == 0);
            } else {
                EXPECT_TRUE(challengeRecords().empty());
                EXPECT_EQ(profile()->getHintPoint(), kStartingHintPoints);
            }
        }
    }
}

}  // namespace game_testing
