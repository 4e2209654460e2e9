#include "bench/reference/LiteralSolver.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "puzzle/solver/BasicSolver.h"
#include "puzzle/solver/BlockLanes.h"
#include "puzzle/solver/KeyStore.h"
#include "puzzle/solver/SolverSearch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

struct HardPosition {
    const char* state;
    size_t moves;
};

// Farthest positions of the reachable sets of generated boards (see tools::farthestPosition),
// with their solution lengths.
const std::vector<HardPosition> kHardSet = {
    {"C.22B.CBB.BCCBBXXC333B.C..BB2222B22.", 51},
    {"..B333..BB...XXB..22B22CBBB22CBB.22C", 50},
    {"333BCCB22BCCB.XXCC22B....BB22..B2222", 49},
    {"...B22.22BB.XXBBB.22BB22B333.BB.22.B", 49},
    {"333BCBB22BCBB.XXC.22B....BB22..B2222", 48},
    {"22B...B.B22BB.XXBB22.CBB333CBB333CB.", 46},
    {"C22.BBCBB.BBCBBXXB22BB.B..BB22.2222.", 44},
    {"333C22...C22XXBC.BB.B22BB.22BB2222BB", 40},
};

// Checks that both solvers give the same solution of the expected length and record the
// same positions; false after reporting the first difference.
bool agreeOnHardSet(benchmark::State& state)
{
    engine::RefPtr<BasicSolver> solver = BasicSolver::create();
    LiteralSolver literal;
    for (const HardPosition& position : kHardSet) {
        solver->solveNow(position.state);
        literal.solve(position.state);
        if (solver->solution().size() != position.moves || solver->solution() != literal.solution()
            || solver->positionCount() != literal.positionCount()) {
            state.SkipWithError((std::string("the solvers disagree on ") + position.state).c_str());
            return false;
        }
    }
    return true;
}

void BM_BasicSolver(benchmark::State& state)
{
    const HardPosition& position = kHardSet[static_cast<size_t>(state.range(0))];
    {
        // Memory of a solver that has solved nothing else before.
        engine::RefPtr<BasicSolver> fresh = BasicSolver::create();
        fresh->solveNow(position.state);
        state.counters["positions"] = static_cast<double>(fresh->positionCount());
        state.counters["bytes_per_position"] =
            static_cast<double>(fresh->bytesReserved()) / static_cast<double>(fresh->positionCount());
    }
    engine::RefPtr<BasicSolver> solver = BasicSolver::create();
    for (auto _ : state) {
        solver->solveNow(position.state);
        benchmark::DoNotOptimize(solver->solution().data());
    }
    state.counters["moves"] = static_cast<double>(solver->solution().size());
    state.SetLabel(position.state);
    solver.reset();
    engine::AutoreleasePool::shared().drain();
}

void BM_LiteralSolver(benchmark::State& state)
{
    const HardPosition& position = kHardSet[static_cast<size_t>(state.range(0))];
    LiteralSolver literal;
    for (auto _ : state) {
        literal.solve(position.state);
        benchmark::DoNotOptimize(literal.solution().data());
    }
    state.counters["moves"] = static_cast<double>(literal.solution().size());
    state.counters["positions"] = static_cast<double>(literal.positionCount());
    state.SetLabel(position.state);
}

// Both solvers over the whole hard set in each iteration: the mean time per solve of each
// and how many times faster the solver is.
void BM_HardSetSpeedup(benchmark::State& state)
{
    if (!agreeOnHardSet(state))
        return;
    using Clock = std::chrono::steady_clock;
    engine::RefPtr<BasicSolver> solver = BasicSolver::create();
    LiteralSolver literal;
    Clock::duration solverTime{};
    Clock::duration literalTime{};
    for (auto _ : state) {
        for (const HardPosition& position : kHardSet) {
            Clock::time_point start = Clock::now();
            solver->solveNow(position.state);
            Clock::time_point middle = Clock::now();
            literal.solve(position.state);
            Clock::time_point end = Clock::now();
            solverTime += middle - start;
            literalTime += end - middle;
        }
    }
    double solves = static_cast<double>(state.iterations() * static_cast<int64_t>(kHardSet.size()));
    double solverMs = std::chrono::duration<double, std::milli>(solverTime).count() / solves;
    double literalMs = std::chrono::duration<double, std::milli>(literalTime).count() / solves;
    state.counters["solver_ms_per_solve"] = solverMs;
    state.counters["literal_ms_per_solve"] = literalMs;
    state.counters["speedup"] = literalMs / solverMs;
    solver.reset();
    engine::AutoreleasePool::shared().drain();
}

// The ten shipped puzzles that cost the solver most: the most positions recorded, not the most moves.
const std::vector<const char*> kCostlyShipped = {
    "CB.22.CB..CBCXX.CB22B.C...B22..2222.", ".22C22..BC22XXBC..2222BB.22.BB.2222.",
    "........BCCCXXBCCC22BCCCBBB22.BB.22.", ".2222B..22.B.XXCBB333CBB..BC22..B.22",
    ".333BCBB..BCBBCXXC22C...B.CB22B22B..", ".B.22..BC22BXXCBBBC.CBBBC..B.BC22B..",
    "22BB.CB.BB.CBXXB.C...B...B.22..B2222", "333.B....CB..XXC.C...C.CBB.22CBB333.",
    "22B.C...B.C.BBXXCBBBB..B..B.22.22.22", "22B..C22B.BCBBXXBCBB.B22.B.B22.B....",
};

// Positions a player can reach: each costly start and, from it, walks of 1 to 12 random slides.
// `worst_ms` is the slowest hint among them (the median of five solves of each position).
void BM_ReachableInPlay(benchmark::State& state)
{
    std::vector<std::string> positions;
    std::mt19937 random(20261225);
    for (const char* start : kCostlyShipped) {
        positions.emplace_back(start);
        BlockLanes lanes;
        std::string reason;
        lanes.decode(start, reason);
        for (int walk = 0; walk < 12; ++walk) {
            uint64_t key = lanes.startKey();
            BlockLanes::Successors next;
            for (int slide = 0; slide <= walk; ++slide) {
                // In key order, so that the walks do not hang on the order successors are written in.
                int count = lanes.successors(key, BlockLanes::kNoBlock, next);
                std::sort(next.keys, next.keys + count);
                key = next.keys[random() % static_cast<unsigned>(count)];
            }
            positions.push_back(lanes.stateOf(key));
        }
    }
    engine::RefPtr<BasicSolver> solver = BasicSolver::create();
    using Clock = std::chrono::steady_clock;
    double worstMs = 0;
    double totalMs = 0;
    size_t worstPositions = 0;
    for (auto _ : state) {
        worstMs = 0;
        totalMs = 0;
        for (const std::string& position : positions) {
            std::vector<double> times;
            for (int run = 0; run < 5; ++run) {
                Clock::time_point begin = Clock::now();
                solver->solveNow(position);
                times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            }
            std::nth_element(times.begin(), times.begin() + 2, times.end());
            totalMs += times[2];
            if (times[2] > worstMs) {
                worstMs = times[2];
                worstPositions = solver->positionCount();
            }
        }
    }
    state.counters["positions_sampled"] = static_cast<double>(positions.size());
    state.counters["worst_ms"] = worstMs;
    state.counters["worst_positions"] = static_cast<double>(worstPositions);
    state.counters["mean_ms"] = totalMs / static_cast<double>(positions.size());
    solver.reset();
    engine::AutoreleasePool::shared().drain();
}

// The search against its floor: the search, then the table alone fed the very keys the search
// proposed, in the same batches, into a fresh store, each batch fetched just before it is
// recorded and, apart, fetched while the one before is recorded; the faster of the two is the
// floor. `search_over_floor` is how many times the floor the search takes; `ns_per_probe` the
// floor's cost of one proposed position.
void BM_SearchOverFloor(benchmark::State& state)
{
    const char* start = kCostlyShipped[static_cast<size_t>(state.range(0))];
    struct Batch {
        uint32_t parent;
        uint32_t first;
        int count;
    };
    std::vector<uint64_t> proposed;
    std::vector<Batch> batches;
    SolverSearch search;
    std::string reason;
    search.prepare(start, reason);
    search.runWatched(nullptr, [&](uint32_t parent, const uint64_t* keys, int count) {
        batches.push_back({parent, static_cast<uint32_t>(proposed.size()), count});
        proposed.insert(proposed.end(), keys, keys + count);
    });
    BlockLanes lanes;
    lanes.decode(start, reason);
    KeyStore store;
    auto unranked = [](uint64_t) { return 0u; };
    auto note = [](uint64_t) { return uint8_t{0}; };
    using Clock = std::chrono::steady_clock;
    Clock::duration searchTime{};
    Clock::duration eachTime{};
    Clock::duration aheadTime{};
    for (auto _ : state) {
        Clock::time_point begin = Clock::now();
        search.solve(start, reason);
        Clock::time_point searched = Clock::now();
        store.clear();
        store.recordStart(lanes.startKey(), BlockLanes::kNoBlock);
        for (const Batch& batch : batches)
            store.recordAll(proposed.data() + batch.first, batch.count, batch.parent, unranked, note);
        Clock::time_point each = Clock::now();
        store.clear();
        store.recordStart(lanes.startKey(), BlockLanes::kNoBlock);
        KeyStore::Fetched fetched[2];
        if (!batches.empty())
            store.fetch(proposed.data(), batches[0].count, fetched[0]);
        for (size_t at = 0; at < batches.size(); ++at) {
            if (at + 1 < batches.size())
                store.fetch(proposed.data() + batches[at + 1].first, batches[at + 1].count, fetched[~at & 1]);
            const Batch& batch = batches[at];
            store.recordFetched(proposed.data() + batch.first, batch.count, fetched[at & 1], batch.parent, unranked, note);
        }
        Clock::time_point end = Clock::now();
        benchmark::DoNotOptimize(store.size());
        searchTime += searched - begin;
        eachTime += each - searched;
        aheadTime += end - each;
    }
    double searchNs = std::chrono::duration<double, std::nano>(searchTime).count();
    double floorNs = std::chrono::duration<double, std::nano>(std::min(eachTime, aheadTime)).count();
    double iterations = static_cast<double>(state.iterations());
    state.counters["positions"] = static_cast<double>(store.size());
    state.counters["proposed"] = static_cast<double>(proposed.size());
    state.counters["search_ms"] = searchNs / iterations / 1e6;
    state.counters["floor_ms"] = floorNs / iterations / 1e6;
    state.counters["ns_per_probe"] = floorNs / iterations / static_cast<double>(proposed.size());
    state.counters["search_over_floor"] = searchNs / floorNs;
    state.SetLabel(start);
}

void hardSetArguments(benchmark::internal::Benchmark* benchmark)
{
    for (size_t index = 0; index < kHardSet.size(); ++index)
        benchmark->Arg(static_cast<int64_t>(index));
    benchmark->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_BasicSolver)->Apply(hardSetArguments);
BENCHMARK(BM_LiteralSolver)->Apply(hardSetArguments);
BENCHMARK(BM_ReachableInPlay)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SearchOverFloor)->DenseRange(0, static_cast<int>(kCostlyShipped.size()) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardSetSpeedup)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
