#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "puzzle/PuzzleListener.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/rules/Board.h"

#include <map>
#include <string>
#include <vector>

namespace puzzle_testing {

// The listener and the services of a puzzle in one, recording what the puzzle asks of them: per kind of
// call, and every call in order in `trace`. Stored puzzles are read from `puzzlesDb`.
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
    void setMoveCount(int count) override
    {
        moves = count;
        trace.push_back("setMoveCount(" + std::to_string(count) + ")");
    }
    void updateMoveCount() override
    {
        ++moveCountUpdates;
        trace.push_back("updateMoveCount");
    }
    void puzzleReady(bool ready) override { call(ready ? "puzzleReady(true)" : "puzzleReady(false)"); }
    void showHintTutorial() override { call("showHintTutorial"); }
    void updateHintButton() override { call("updateHintButton"); }
    // A plain node stands for the waiting panel.
    engine::Node* createWaitingDialog(const std::string& message) override
    {
        call("createWaitingDialog(" + message + ")");
        return engine::Node::create();
    }
    void puzzleSolved() override { call("puzzleSolved"); }
    void stopTimer() override { call("stopTimer"); }
    void enableMenuList(bool enabled) override { call(enabled ? "enableMenuList(true)" : "enableMenuList(false)"); }

    std::optional<StoredPuzzle> storedPuzzle(int puzzle, int pack) override
    {
        return readStoredPuzzle(puzzlesDb_, puzzle, pack);
    }
    bool playSound(const std::string& name) override
    {
        sounds.push_back(name);
        trace.push_back("playSound(" + name + ")");
        return true;
    }
    void increaseValueForStat(const std::string& name) override
    {
        stats[name] += 1;
        trace.push_back("increaseValueForStat(" + name + ")");
    }
    double valueForStat(const std::string& name) override
    {
        trace.push_back("valueForStat(" + name + ")");
        return stats[name];
    }
    void updateAchievement(const std::string& identifier, double percent, bool show) override
    {
        achievements.push_back(identifier);
        achievementReports.push_back({identifier, percent, show});
        trace.push_back("updateAchievement(" + identifier + ")");
    }

    struct AchievementReport {
        std::string identifier;
        double percent = 0;
        bool show = false;
    };

    int moves = 0;
    int moveCountUpdates = 0;
    std::vector<std::string> calls;
    std::vector<std::string> sounds;
    std::map<std::string, double> stats;
    std::vector<std::string> achievements;
    std::vector<AchievementReport> achievementReports;
    std::vector<std::string> trace;

private:
    FakePuzzleHost() = default;

    void call(const std::string& what)
    {
        calls.push_back(what);
        trace.push_back(what);
    }

    engine::RefPtr<Board> board_;
    sqlite3* puzzlesDb_ = nullptr;
};

}  // namespace puzzle_testing
