#pragma once

#include "engine/base/Ref.h"
#include "puzzle/solver/SolverSearch.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Breadth-first search for a shortest solution of a position given as a state string: 36 cells
// row-major from the top-left, "." empty, "X" the red block, "2"/"3" horizontal and "B"/"C"
// vertical blocks of length 2/3. A move slides one block any distance along its axis; the
// position is solved when the red block covers row 2, column 5.
//
// solvePuzzleWithState runs the search on a worker thread. The running flag is the hand-off:
// the worker clears it (release) once the solution is complete, and the solution may be read
// after isRunning() (acquire) has returned false. A new solve or the solver's destruction stops
// a running worker and joins it first.
class BasicSolver : public engine::Ref {
public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 6;
    static constexpr int kCells = kRows * kColumns;
    static constexpr std::string_view kVertical = "BC";
    static constexpr std::string_view kHorizontal = "23X";
    static constexpr std::string_view kLong = "3C";
    // The red block is out when it covers this cell.
    static constexpr int kGoalRow = 2;
    static constexpr int kGoalColumn = 5;
    // What a cell outside the board reads as.
    static constexpr char kOutside = '@';

    // Move code fields: distance in bits 0-3, direction in 4-7, the moved block's top-left row
    // before the move in 8-11 and its column in 12-15.
    static constexpr int kLeft = 1;
    static constexpr int kRight = 2;
    static constexpr int kUp = 4;
    static constexpr int kDown = 8;

    static BasicSolver* create();

    // Starts solving `state` on a worker thread and returns at once. A state that does not decode
    // into blocks is logged and leaves an empty solution. When the worker cannot start, the solve
    // runs on the calling thread and is finished on return.
    void solvePuzzleWithState(const std::string& state);
    // Solves `state` on the calling thread with the same search.
    void solveNow(const std::string& state);
    // Stops a running solve and waits for its worker; a stopped solve leaves an empty solution.
    void cancel() { stopWorker(); }
    // Takes `moves` (last move first) as the solution of a finished solve of a position solved
    // before, as a guide continued from an earlier run needs; a running solve is stopped first.
    void takeSolution(std::vector<int32_t> moves);

    bool isRunning() const { return running_.load(std::memory_order_acquire); }
    // The move codes of the solution, last move first; empty while a solve is running, when the
    // start position is already solved and when it has no solution.
    const std::vector<int32_t>& solution() const;
    // Whether the last finished solve reached a solved position.
    bool foundGoal() const { return !isRunning() && search_.foundGoal(); }
    // The number of positions the last finished solve recorded.
    size_t positionCount() const { return isRunning() ? 0 : search_.positionCount(); }
    // Bytes held for the recorded positions.
    size_t bytesReserved() const { return isRunning() ? 0 : search_.bytesReserved(); }

    static bool isGoalWithState(std::string_view state);
    static char entityFromState(std::string_view state, int row, int column);
    static int indexFromRow(int row, int column) { return row * kColumns + column; }
    static bool isValue(int value, int limit) { return 0 <= value && value < limit; }
    static bool isEntity(char entity, std::string_view set)
    {
        for (char member : set) {
            if (member == entity)
                return true;
        }
        return false;
    }
    static int lengthOfBlock(char entity) { return isEntity(entity, kLong) ? 3 : 2; }
    static int countSpacesFromState(std::string_view state, int row, int column, int rowStep, int columnStep);
    // The move code of the one slide that leads from `parent` to `state`; direction 0 when the two
    // positions do not differ by one slide.
    static int32_t movementFromState(std::string_view state, std::string_view parent);

protected:
    BasicSolver() = default;
    ~BasicSolver() override;
    bool init() { return true; }

    // Starts the worker thread; false when it cannot be started.
    virtual bool startWorker();

private:
    static void thread_main(BasicSolver* solver);

    // Stops a running worker and waits for it.
    void stopWorker();
    // Stops a running worker and prepares the search from `state`; false (logged) when it does not
    // decode.
    bool prepare(const std::string& state);

    std::atomic<bool> running_{false};
    std::atomic<bool> cancelled_{false};
    SolverSearch search_;
    std::thread worker_;
};
