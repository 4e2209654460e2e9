#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "puzzle/Board.h"
#include "puzzle/PuzzleHost.h"

#include <map>
#include <string>
#include <vector>

namespace puzzle_testing {

// A host that records what the puzzle asks of it.
class FakePuzzleHost : public engine::Ref, public PuzzleHost {
public:
    static FakePuzzleHost* create(Board* board, sqlite3* puzzlesDb)
    {
        FakePuzzleHost* host = new FakePuzzleHost();
        host->board_ = board;
        host->puzzlesDb_ = puzzlesDb;
        return engine::createAutoreleased(host, true);
    }

    void puzzleHostRetain() override { retain(); }
    void puzzleHostRelease() override { release(); }

    Board* board() override { return board_.get(); }
    int moveCount() const override { return moves; }
    void setMoveCount(int count) override { moves = count; }
    void updateMoveCount() override { ++moveCountUpdates; }
    void puzzleReady(bool ready) override { calls.push_back(ready ? "puzzleReady(true)" : "puzzleReady(false)"); }
    void showHintTutorial() override { calls.push_back("showHintTutorial"); }
    void puzzleSolved() override { calls.push_back("puzzleSolved"); }
    void stopTimer() override { calls.push_back("stopTimer"); }
    void enableMenuList(bool enabled) override { calls.push_back(enabled ? "enableMenuList(true)" : "enableMenuList(false)"); }

    sqlite3* puzzlesDb() override { return puzzlesDb_; }
    bool playSound(const std::string& name) override
    {
        sounds.push_back(name);
        return true;
    }
    void increaseValueForStat(const std::string& name) override { stats[name] += 1; }
    double valueForStat(const std::string& name) override { return stats[name]; }
    void updateAchievement(const std::string& identifier, double percent, bool show) override
    {
        achievements.push_back(identifier);
    }

    int moves = 0;
    int moveCountUpdates = 0;
    std::vector<std::string> calls;
    std::vector<std::string> sounds;
    std::map<std::string, double> stats;
    std::vector<std::string> achievements;

private:
    FakePuzzleHost() = default;

    engine::RefPtr<Board> board_;
    sqlite3* puzzlesDb_ = nullptr;
};

}  // namespace puzzle_testing
