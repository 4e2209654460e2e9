#pragma once

#include "engine/base/Ref.h"
#include "puzzle/solver/BlockLanes.h"
#include "puzzle/solver/KeyStore.h"
#include "puzzle/solver/PackedState.h"

#include <algorithm>
#include <atomic>
#include <bit>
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

    bool isRunning() const { return running_.load(std::memory_order_acquire); }
    // The move codes of the solution, last move first; empty while a solve is running, when the
    // start position is already solved and when it has no solution.
    const std::vector<int32_t>& solution() const;
    // Whether the last finished solve reached a solved position.
    bool foundGoal() const { return !isRunning() && foundGoal_; }
    // The number of positions the last finished solve recorded.
    size_t positionCount() const { return isRunning() ? 0 : positions_.size(); }
    // Bytes held for the recorded positions.
    size_t bytesReserved() const { return isRunning() ? 0 : positions_.bytesReserved(); }

    static bool isGoalWithState(std::string_view state);
    static bool isGoalWithState(const PackedState& state);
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

    // Calls propose(next) for every position one move away from `state`, in the order that
    // decides which parent a position gets: empty cells row by row, and for each the block above
    // its vertical run sliding down, the block below sliding up, the block left of its horizontal
    // run sliding right and the block right of it sliding left, each by every distance the run
    // allows. Every cell of a run would propose the same slides; only the first, the top or left
    // end, does, since the parent map would discard the repeats.
    template <class Propose>
    static void exploreFromState(const PackedState& state, Propose&& propose);

protected:
    BasicSolver() = default;
    ~BasicSolver() override;
    bool init() { return true; }

    // Starts the worker thread; false when it cannot be started.
    virtual bool startWorker();

private:
    static void thread_main(BasicSolver* solver);

    // Slides the block whose cell next to an empty run is `index`, and which reaches from there
    // away from the run by steps of `away` cells, into the run by every distance from 1 to `steps`.
    template <class Propose>
    static void slideWithState(const CellPlanes& cells, int index, int away, int steps, Propose& propose);

    // Stops a running worker and waits for it.
    void stopWorker();
    // Empties the positions and the solution and stores the start state; false when it does not decode.
    bool prepare(const std::string& state);
    void runSearch();
    // Appends the move codes from position `index` back to the start, last move first.
    void traceWithState(uint32_t index);

    std::atomic<bool> running_{false};
    std::atomic<bool> cancelled_{false};
    // The blocks of the start position, which name every position the search reaches by a key.
    BlockLanes lanes_;
    // The parent map and, in record order, the queue.
    KeyStore positions_;
    std::vector<int32_t> solution_;
    bool foundGoal_ = false;
    std::thread worker_;
};

template <class Propose>
void BasicSolver::exploreFromState(const PackedState& state, Propose&& propose)
{
    constexpr uint64_t kFirstColumn = 0b000001'000001'000001'000001'000001'000001;
    constexpr uint64_t kLastColumn = kFirstColumn << (kColumns - 1);
    CellPlanes cells = state.planes();
    uint64_t empty = cells.empty();
    uint64_t vertical = cells.vertical();
    uint64_t horizontal = cells.horizontal();

    // A vertical run starts at an empty cell under a full one or on the top edge, a horizontal
    // run at an empty cell right of a full one or on the left edge.
    uint64_t verticalStarts = empty & ~(empty << kColumns);
    uint64_t horizontalStarts = empty & ~((empty << 1) & ~kFirstColumn);
    // The runs a block can slide into, marked at their starts, by the side the block is on. The
    // marks for blocks below and right of a run begin at its far end and spread back to its start.
    uint64_t fromAbove = verticalStarts & vertical << kColumns;
    uint64_t fromLeft = horizontalStarts & (horizontal << 1) & ~kFirstColumn;
    uint64_t fromBelow = empty & vertical >> kColumns;
    uint64_t fromRight = empty & (horizontal >> 1) & ~kLastColumn;
    // Cells with at least k + 1 empty cells from them downward, k = 0 to 5.
    uint64_t emptyBelow[kRows] = {empty};
    for (int k = 1; k < kRows; ++k) {
        fromBelow |= fromBelow >> kColumns & empty;
        fromRight |= fromRight >> 1 & empty & ~kLastColumn;
        emptyBelow[k] = emptyBelow[k - 1] & empty >> (kColumns * k);
    }
    fromBelow &= verticalStarts;
    fromRight &= horizontalStarts;

    for (uint64_t starts = fromAbove | fromBelow | fromLeft | fromRight; starts != 0; starts &= starts - 1) {
        int index = std::countr_zero(starts);
        if ((fromAbove | fromBelow) >> index & 1) {
            int down = 0;
            for (uint64_t run : emptyBelow)
                down += static_cast<int>(run >> index & 1);
            if (fromAbove >> index & 1)
                slideWithState(cells, index - kColumns, -kColumns, down, propose);
            if (fromBelow >> index & 1)
                slideWithState(cells, index + kColumns * down, kColumns, down, propose);
        }
        if ((fromLeft | fromRight) >> index & 1) {
            int right = std::min(std::countr_one(empty >> index), kColumns - index % kColumns);
            if (fromLeft >> index & 1)
                slideWithState(cells, index - 1, -1, right, propose);
            if (fromRight >> index & 1)
                slideWithState(cells, index + right, 1, right, propose);
        }
    }
}

// Forced inline: the expansion calls it four times per run, and the calls cost more than the slides.
template <class Propose>
[[gnu::always_inline]] inline void BasicSolver::slideWithState(const CellPlanes& cells, int index, int away,
                                                               int steps, Propose& propose)
{
    int stride = away < 0 ? -away : away;
    int length = cells.longBlocks() >> index & 1 ? 3 : 2;
    uint64_t shape = length == 3 ? 1 | uint64_t{1} << stride | uint64_t{1} << 2 * stride : 1 | uint64_t{1} << stride;
    uint64_t block = shape << (away > 0 ? index : index + away * (length - 1));
    uint64_t code = cells.code(index);
    for (int distance = 1; distance <= steps; ++distance) {
        uint64_t to = away > 0 ? block >> stride * distance : block << stride * distance;
        propose(PackedState::fromPlanes(cells.moved(code, block, to)));
    }
}
