#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "puzzle/PuzzleListener.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/rules/Board.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace puzzle_testing {

// The listener and the services of a puzzle in one, holding what the puzzle left them with: the move
// counter, the states it put the scene in, the sounds, statistics and achievements. Stored puzzles are
// read from `puzzlesDb`.
class FakePuzzleHost : public engine::Ref, public PuzzleListener, public PuzzleServices {
public:
    static FakePuzzleHost* create(Board* board, sqlite3* puzzlesDb)
    {
        FakePuzzleHost* host = new FakePuzzleHost();
        host->board_ = board;
        host->puzzlesDb_ = puzzlesDb;
        return engine::createAutoreleased(host, true);
    }

    Board* board() { return board_.get(); }
    int moveCount() const override { return moves; }
    void setMoveCount(int count) override { moves = count; }
    void updateMoveCount() override { ++moveCountUpdates; }
    void puzzleReady(bool isReady) override { ready = isReady; }
    void showHintTutorial() override { ++hintTutorials; }
    void updateHintButton() override { ++hintButtonUpdates; }
    // A plain node stands for the waiting panel.
    engine::Node* createWaitingDialog(const std::string& message) override
    {
        waitingDialogs.push_back(message);
        return engine::Node::create();
    }
    void puzzleSolved() override { ++solvedReports; }
    void stopTimer() override { ++timerStops; }
    void enableMenuList(bool enabled) override { menuListStates.push_back(enabled); }

    std::optional<StoredPuzzle> storedPuzzle(int puzzle, int pack) override
    {
        return readStoredPuzzle(puzzlesDb_, puzzle, pack);
    }
    bool playSound(const std::string& name) override
    {
        sounds.push_back(name);
        return true;
    }
    void increaseValueForStat(const std::string& name) override { stats[name] += 1; }
    double valueForStat(const std::string& name) override { return stats[name]; }
    void updateAchievement(const std::string& identifier, double percent, bool show) override
    {
        achievementReports.push_back({identifier, percent, show});
    }

    // Back to a host the puzzle has told nothing.
    void clearOutcomes()
    {
        moves = 0;
        moveCountUpdates = 0;
        ready.reset();
        hintTutorials = 0;
        hintButtonUpdates = 0;
        waitingDialogs.clear();
        solvedReports = 0;
        timerStops = 0;
        menuListStates.clear();
        sounds.clear();
        stats.clear();
        achievementReports.clear();
    }

    struct AchievementReport {
        std::string identifier;
        double percent = 0;
        bool show = false;
    };

    int moves = 0;
    int moveCountUpdates = 0;
    // The last puzzleReady, none before the first.
    std::optional<bool> ready;
    int hintTutorials = 0;
    int hintButtonUpdates = 0;
    // The message of each waiting panel asked for.
    std::vector<std::string> waitingDialogs;
    int solvedReports = 0;
    int timerStops = 0;
    // Each state the menu list was put in, the latest last.
    std::vector<bool> menuListStates;
    std::vector<std::string> sounds;
    std::map<std::string, double> stats;
    std::vector<AchievementReport> achievementReports;

private:
    FakePuzzleHost() = default;

    engine::RefPtr<Board> board_;
    sqlite3* puzzlesDb_ = nullptr;
};

}  // namespace puzzle_testing
