#include "tools/generate/LayoutSearch.h"

#include "tools/generate/IdleBlocks.h"
#include "tools/generate/MoveCounter.h"
#include "tools/generate/Random.h"
#include "tools/verify/ReachableSet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace tools {

namespace {

// Reachable sets larger than this belong to loose layouts, never to hard puzzles; they are
// passed over.
constexpr size_t kReachableLimit = 15000;
// Blocks besides the red one in a fresh layout without a block limit.
constexpr int kFewestStartBlocks = 9;
constexpr int kMostStartBlocks = 13;
// The annealing temperature, in moves, falls from the first value to the last by the factor per step.
constexpr double kStartTemperature = 1.5;
constexpr double kEndTemperature = 0.3;
constexpr double kCooling = 0.9995;
// Steps without a new best after which the walk goes back to its best layout, and after which it
// ends. A walk without a ceiling that is not this hard after the checkpoint is dropped.
constexpr int kRevertAfter = 300;
constexpr int kGiveUpAfter = 1500;
constexpr int kCheckpoint = 300;
constexpr int kCheckpointMoves = 30;
// Positions a run keeps per move count.
constexpr int kKeptPerMoveCount = 40;

uint64_t cellsOf(const PlacedBlock& block)
{
    uint64_t cells = 0;
    for (int cell = 0; cell < block.length; ++cell) {
        int x = block.horizontal ? block.x + cell : block.x;
        int y = block.horizontal ? block.y : block.y + cell;
        cells |= uint64_t {1} << (y * kBoardSize + x);
    }
    return cells;
}

// Adds a block of random kind at a random free place; false when a few tries find none.
bool addRandomBlock(BlockList& blocks, Random& random)
{
    uint64_t taken = 0;
    for (const PlacedBlock& block : blocks)
        taken |= cellsOf(block);
    for (int attempt = 0; attempt < 40; ++attempt) {
        PlacedBlock block;
        block.horizontal = random.below(2) == 0;
        block.length = random.below(10) < 7 ? 2 : 3;
        block.x = random.below(block.horizontal ? kBoardSize - block.length + 1 : kBoardSize);
        block.y = random.below(block.horizontal ? kBoardSize : kBoardSize - block.length + 1);
        if ((block.horizontal && block.y == kRedRow) || (cellsOf(block) & taken) != 0)
            continue;
        blocks.push_back(block);
        return true;
    }
    return false;
}

void removeRandomBlock(BlockList& blocks, Random& random)
{
    size_t index = 0;
    do {
        index = static_cast<size_t>(random.below(static_cast<int>(blocks.size())));
    } while (blocks[index].red);
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(index));
}

BlockList freshLayout(Random& random, int blockLimit)
{
    BlockList blocks;
    blocks.push_back(PlacedBlock {random.below(kExitColumn), kRedRow, true, true, 2});
    int count = blockLimit > 0 ? 1 + random.below(blockLimit)
                               : kFewestStartBlocks + random.below(kMostStartBlocks - kFewestStartBlocks + 1);
    for (int block = 0; block < count; ++block)
        addRandomBlock(blocks, random);
    return blocks;
}

// One block more, one less, or one put elsewhere as another random block. At least one block
// besides the red one stays.
BlockList mutated(BlockList blocks, Random& random, int blockLimit)
{
    int others = static_cast<int>(blocks.size()) - 1;
    bool canAdd = blockLimit == 0 || others < blockLimit;
    int choice = random.below(3);
    if (others == 0 || (choice == 0 && canAdd) || (choice == 1 && others < 2 && canAdd)) {
        addRandomBlock(blocks, random);
    } else if (choice == 1 && others >= 2) {
        removeRandomBlock(blocks, random);
    } else {
        removeRandomBlock(blocks, random);
        addRandomBlock(blocks, random);
    }
    return blocks;
}

class Search {
public:
    explicit Search(const SearchRun& run)
        : run_(run)
        , random_(run.seed)
    {
    }

    std::vector<Candidate> run()
    {
        for (int step = 0; step < run_.steps;)
            step += walk(run_.steps - step);
        return std::move(found_);
    }

private:
    // One walk from a fresh layout; returns the steps it took, at most stepsLeft.
    int walk(int stepsLeft)
    {
        int ceiling = run_.highestCeiling > 0
            ? run_.lowestCeiling + random_.below(run_.highestCeiling - run_.lowestCeiling + 1)
            : 0;
        auto scoreOf = [ceiling](int moves) { return ceiling == 0 || moves <= ceiling ? moves : 2 * ceiling - moves; };
        BlockList current = freshLayout(random_, run_.blockLimit);
        BlockList best = current;
        int score = -1;
        int bestScore = -1;
        int stale = 0;
        double temperature = kStartTemperature;
        int steps = run_.walkSteps > 0 ? std::min(stepsLeft, run_.walkSteps) : stepsLeft;
        int step = 0;
        while (step < steps && stale < kGiveUpAfter) {
            if (ceiling == 0 && step == kCheckpoint && bestScore < kCheckpointMoves)
                break;
            BlockList next = step == 0 ? current : mutated(current, random_, run_.blockLimit);
            ++step;
            ++stale;
            if (!reachable_.explore(positionOf(next), kReachableLimit))
                continue;
            reachable_.countMoves();
            if (reachable_.farthestMoves() < 1)
                continue;
            int moves = reachable_.farthestMoves();
            keep(moves);
            int nextScore = scoreOf(moves);
            if (score < 0 || nextScore >= score || random_.unit() < std::exp((nextScore - score) / temperature)) {
                score = nextScore;
                current = blocksOf(reachable_.position(reachable_.farthest()));
            }
            if (nextScore > bestScore) {
                bestScore = nextScore;
                best = current;
                stale = 0;
            }
            temperature = std::max(kEndTemperature, temperature * kCooling);
            if (stale > 0 && stale % kRevertAfter == 0) {
                current = best;
                score = bestScore;
            }
        }
        return step;
    }

    // Keeps the hardest position of the reachable set just explored when the run wants it.
    void keep(int moves)
    {
        if (moves < run_.keptFrom || keptPerMoveCount_[moves] >= kKeptPerMoveCount)
            return;
        BlockList blocks = blocksOf(reachable_.position(reachable_.farthest()));
        PuzzleLook look = PuzzleLook::of(blocks);
        for (const auto& [keptMoves, keptLook] : keptLooks_) {
            if (keptMoves >= moves && areNearCopies(keptLook, look))
                return;
        }
        keptLooks_.push_back({moves, look});
        ++keptPerMoveCount_[moves];
        Candidate candidate;
        candidate.blocks = withoutIdleBlocks(std::move(blocks), moves, counter_);
        candidate.moves = moves;
        candidate.look = PuzzleLook::of(candidate.blocks);
        found_.push_back(std::move(candidate));
    }

    const SearchRun& run_;
    Random random_;
    ReachableSet reachable_;
    MoveCounter counter_;
    std::map<int, int> keptPerMoveCount_;
    // The moves and the look of every position kept, as found (with its idle blocks).
    std::vector<std::pair<int, PuzzleLook>> keptLooks_;
    std::vector<Candidate> found_;
};

}  // namespace

std::vector<Candidate> runSearch(const SearchRun& run)
{
    return Search(run).run();
}

}  // namespace tools
