// The headless game on the software backend (640 x 960, or the size after --size WxH), played as a person would: what each frame
// costs (input, Director::step and the drawing it does) in the game scene, the puzzle browser and the
// solved dialogs' entrances of every offered theme, a hint on the hardest stored puzzle, and the
// resident memory afterwards. One benchmark iteration is one frame (or one hint, or one solve);
// the counters give the median and the worst. A scene's build, the frame that makes and first draws
// it, is its own counter build_ms; a dialog's build is the first frame of its entrance.
#include "bench/play/FrameSeries.h"
#include "bench/play/PlaySession.h"
#include "soak/ProcessStatus.h"

#include "app/AppGlobals.h"
#include "desktop/CommandLine.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItemToggle.h"
#include "engine/scroll/TableView.h"
#include "game/Game.h"
#include "game/dialogs/PuzzleSolvedDialog.h"
#include "game/dialogs/RelaxPuzzleSolvedDialog.h"
#include "menus/MenuPages.h"
#include "menus/PuzzleMenu.h"
#include "puzzle/Block.h"
#include "puzzle/rules/Board.h"
#include "puzzle/Puzzle.h"
#include "puzzle/solver/BasicSolver.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

using play_bench::FrameSeries;
using play_bench::PlaySession;

constexpr int kOfferedThemes[] = {2, 0, 1};
constexpr unsigned kChallenge = 1;
constexpr unsigned kRelax = 0;
constexpr int kSceneFrames = 300;
constexpr int kDialogFrames = 240;
constexpr int kBrowserFrames = 600;
// Ten seconds of still time, after a settling time that covers every page's entrance.
constexpr int kStillFrames = 600;
constexpr float kSettleSeconds = 3;
// The largest sub-pack of pack 0 ("Original", puzzles 100 to 299).
constexpr unsigned kBrowserPack = 0;
constexpr unsigned kBrowserSubPack = 1;

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.empty() ? 0 : values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Times the scene's build into build_ms; false (the benchmark skipped) when it was not made.
template <class Build> auto buildScene(benchmark::State& state, Build build)
{
    auto start = std::chrono::steady_clock::now();
    auto* made = build();
    state.counters["build_ms"] = millisecondsSince(start);
    if (!made)
        state.SkipWithError("the scene could not be made");
    return made;
}

template <class Frame> void runFrames(benchmark::State& state, FrameSeries& frames, Frame frame)
{
    int index = 0;
    for (auto _ : state) {
        double ms = frames.time([&] { frame(index); });
        state.SetIterationTime(ms / 1000.0);
        ++index;
    }
    frames.report(state);
}

void gameIdle(benchmark::State& state, int theme)
{
    PlaySession& session = PlaySession::shared();
    session.useTheme(theme);
    if (!buildScene(state, [&] { return session.showGame(kChallenge, 0, 0); }))
        return;
    FrameSeries frames;
    runFrames(state, frames, [&](int) { session.driver().step(); });
}

// A page left alone: after kSettleSeconds for its entrance, one iteration per 1/60 s step of still
// time. drawn_per_s is how many of those steps drew a frame, per second of still time.
template <class Show> void stillPage(benchmark::State& state, int theme, Show show)
{
    PlaySession& session = PlaySession::shared();
    session.useTheme(theme);
    if (!buildScene(state, show))
        return;
    session.driver().advance(kSettleSeconds);
    engine::Director* director = engine::Director::shared();
    uint64_t drawnBefore = director->getDrawnFrames();
    FrameSeries frames;
    runFrames(state, frames, [&](int) { session.driver().step(); });
    double seconds = static_cast<double>(state.iterations()) * desktop::HeadlessDriver::kStep;
    state.counters["drawn_per_s"] = static_cast<double>(director->getDrawnFrames() - drawnBefore) / seconds;
}

// The finger holds the block of the solution's first move and swings it there and back, once a
// second, never letting go.
void gameDrag(benchmark::State& state, int theme)
{
    PlaySession& session = PlaySession::shared();
    session.useTheme(theme);
    Game* game = buildScene(state, [&] { return session.showGame(kChallenge, 0, 0); });
    if (!game)
        return;
    session.driver().advance(1.0f);
    Puzzle& puzzle = *game->getPuzzle();
    engine::RefPtr<BasicSolver> solver(BasicSolver::create());
    solver->solveNow(puzzle.puzzleString());
    if (solver->solution().empty()) {
        state.SkipWithError("no solution to take a block from");
        return;
    }
    int32_t code = solver->solution().back();
    engine::Point from(static_cast<float>(code >> 12 & 0xF), static_cast<float>(code >> 8 & 0xF));
    engine::Point to = Puzzle::hintTargetOf(static_cast<uint32_t>(code));
    Block* block = nullptr;
    for (int index = 0; index < puzzle.getBlockCount() && !block; ++index) {
        Block* candidate = puzzle.blockWithTag(Puzzle::kFirstBlockTag + index);
        if (candidate && candidate->getGridPos() == from)
            block = candidate;
    }
    if (!block) {
        state.SkipWithError("no block where the first move starts");
        return;
    }
    const Board& board = *puzzle.getBoard();
    engine::Size size = block->getContentSize();
    engine::Point along((to.x - from.x) * board.getCellWidth(), (from.y - to.y) * board.getCellHeight());
    engine::Point begin = PlaySession::framePixelOf(*block, {size.width / 2, size.height / 2});
    engine::Point end =
        engine::Director::shared()->convertToUI(puzzle.convertToWorldSpace(block->getPosition() + along));
    desktop::HeadlessDriver& driver = session.driver();
    FrameSeries frames;
    runFrames(state, frames, [&](int index) {
        if (index == 0) {
            driver.touchDown(begin.x, begin.y);
        } else {
            float t = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * static_cast<float>(index) / 60.0f);
            driver.touchMove(begin.x + (end.x - begin.x) * t, begin.y + (end.y - begin.y) * t);
        }
        driver.step();
    });
    driver.touchUp(begin.x, begin.y);
    driver.advance(0.5f);
}

// After the page's slide, flicks up the list: the finger goes 600 pixels up over 10 frames, lifts,
// and the list coasts for 30 frames before the next flick.
void browserScroll(benchmark::State& state, int theme)
{
    PlaySession& session = PlaySession::shared();
    session.useTheme(theme);
    PuzzleMenu* menu = buildScene(state, [&] { return session.showBrowser(kBrowserPack, kBrowserSubPack); });
    if (!menu)
        return;
    desktop::HeadlessDriver& driver = session.driver();
    engine::TableView* table = menu->getTableView();
    engine::Point start;
    constexpr int kSlideFrames = 15, kCycle = 40, kFlickFrames = 10;
    constexpr float kFlickPixels = 600;
    FrameSeries frames;
    float travelled = 0;
    runFrames(state, frames, [&](int index) {
        if (index == kSlideFrames) {
            const engine::Size& view = table->getViewSize();
            start = PlaySession::framePixelOf(*table, {view.width / 2, view.height / 4});
        }
        int phase = (index - kSlideFrames) % kCycle;
        float before = table->getContentOffset().y;
        if (index >= kSlideFrames) {
            if (phase == 0)
                driver.touchDown(start.x, start.y);
            else if (phase <= kFlickFrames)
                driver.touchMove(start.x, start.y - kFlickPixels * static_cast<float>(phase) / kFlickFrames);
            else if (phase == kFlickFrames + 1)
                driver.touchUp(start.x, start.y - kFlickPixels);
        }
        driver.step();
        travelled += std::abs(table->getContentOffset().y - before);
    });
    state.counters["cells_scrolled"] = travelled / menu->tableCellSizeForIndex(table, 0).height;
    state.counters["cells"] = menu->numberOfCellsInTableView(table);
}

// The game scene in the mode, settled; then the first frame makes the solved dialog and draws it,
// and the frames after run its entrance. dialog_ms is the making alone, a part of first_ms.
void solvedEntrance(benchmark::State& state, int theme, unsigned mode)
{
    PlaySession& session = PlaySession::shared();
    session.useTheme(theme);
    Game* game = buildScene(state, [&] { return session.showGame(mode, 0, 0); });
    if (!game)
        return;
    session.driver().advance(1.0f);
    unsigned moves = static_cast<unsigned>(game->getPuzzle()->getMinimumMoves());
    FrameSeries frames;
    bool made = true;
    double dialogMs = 0;
    runFrames(state, frames, [&](int index) {
        if (index == 0) {
            auto start = std::chrono::steady_clock::now();
            engine::Node* dialog = nullptr;
            if (mode == kChallenge)
                dialog = PuzzleSolvedDialog::dialogWithMoveCount(moves, 0, 3, false);
            else
                dialog = RelaxPuzzleSolvedDialog::create();
            made = dialog != nullptr;
            if (made)
                game->getCenterNode()->addChild(dialog, Game::kDialogZOrder, Game::kSolvedDialogTag);
            dialogMs = millisecondsSince(start);
        }
        session.driver().step();
    });
    state.counters["dialog_ms"] = dialogMs;
    if (!made)
        state.SkipWithError("the solved dialog could not be made");
}

struct Hardest {
    unsigned pack = 0;
    unsigned puzzle = 0;
    int minmove = -1;
};

// The stored puzzle with the largest minimum, the first such in pack and puzzle order.
Hardest hardestPuzzle()
{
    Hardest hardest;
    sqlite3_stmt* statement = nullptr;
    const char* sql = "SELECT pack, puzzle, minmove FROM puzzles ORDER BY minmove DESC, pack, puzzle LIMIT 1";
    if (sqlite3_prepare_v2(AppGlobals::sharedAppGlobals()->getPuzzlesDb(), sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        hardest.pack = static_cast<unsigned>(sqlite3_column_int(statement, 0));
        hardest.puzzle = static_cast<unsigned>(sqlite3_column_int(statement, 1));
        hardest.minmove = sqlite3_column_int(statement, 2);
    }
    sqlite3_finalize(statement);
    return hardest;
}

Game* showHardest(benchmark::State& state, Hardest& hardest)
{
    PlaySession& session = PlaySession::shared();
    Game* game = session.showGame(kChallenge, 0, 0);
    if (game)
        hardest = hardestPuzzle();
    if (hardest.minmove < 0 || !(game = session.showGame(kChallenge, hardest.pack, hardest.puzzle))) {
        state.SkipWithError("no hardest puzzle to show");
        return nullptr;
    }
    state.counters["pack"] = hardest.pack;
    state.counters["puzzle"] = hardest.puzzle;
    state.counters["minmove"] = hardest.minmove;
    return game;
}

// The solver alone on the hardest puzzle's start, on the calling thread.
void hardestSolve(benchmark::State& state)
{
    Hardest hardest;
    Game* game = showHardest(state, hardest);
    if (!game)
        return;
    std::string start = game->getPuzzle()->puzzleString();
    engine::RefPtr<BasicSolver> solver(BasicSolver::create());
    std::vector<double> times;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        solver->solveNow(start);
        times.push_back(millisecondsSince(begin));
        state.SetIterationTime(times.back() / 1000.0);
    }
    state.counters["solve_ms"] = medianOf(times);
    state.counters["moves"] = static_cast<double>(solver->solution().size());
    state.counters["positions"] = static_cast<double>(solver->positionCount());
}

// The hint button pressed on the hardest puzzle, frames paced at 1/60 s as the window's loop paces
// them: solved_ms when a frame first finds the solve done (the waiting panel goes), arrow_ms when
// the first step's arrow shows, after the game's pause of Puzzle::kHintDelay.
void hardestHint(benchmark::State& state)
{
    PlaySession& session = PlaySession::shared();
    desktop::HeadlessDriver& driver = session.driver();
    std::vector<double> solved, arrow;
    for (auto _ : state) {
        Hardest hardest;
        Game* game = showHardest(state, hardest);
        if (!game)
            return;
        AppGlobals* globals = AppGlobals::sharedAppGlobals();
        globals->currentProfile()->setHintPoint(10);
        globals->getConfig()->setTutorialHint(0);
        game->updateHintButton();
        driver.advance(1.0f);
        Puzzle& puzzle = *game->getPuzzle();

        auto press = std::chrono::steady_clock::now();
        game->getHintButton()->activate();
        auto next = press;
        double solvedAt = -1;
        const auto frame = std::chrono::microseconds(16667);
        for (int count = 0; count < 60 * 60; ++count) {
            next += frame;
            std::this_thread::sleep_until(next);
            driver.step();
            if (solvedAt < 0 && !puzzle.getChildByTag(Puzzle::kWaitingDialogTag))
                solvedAt = millisecondsSince(press);
            if (!puzzle.isSolving() && puzzle.getHintBlockTag() != 0)
                break;
        }
        arrow.push_back(millisecondsSince(press));
        solved.push_back(solvedAt);
        state.SetIterationTime(arrow.back() / 1000.0);
        if (puzzle.getHintBlockTag() == 0) {
            state.SkipWithError("no hint arrow within a minute");
            return;
        }
    }
    state.counters["solved_ms"] = medianOf(solved);
    state.counters["arrow_ms"] = medianOf(arrow);
}

void residentMemory(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(soak::statusKilobytes("VmRSS"));
    state.counters["VmRSS_MB"] = static_cast<double>(soak::statusKilobytes("VmRSS")) / 1024.0;
    state.counters["VmHWM_MB"] = static_cast<double>(soak::statusKilobytes("VmHWM")) / 1024.0;
}

void registerAll()
{
    auto frames = [](benchmark::internal::Benchmark* b, int iterations) {
        b->Iterations(iterations)->UseManualTime()->Unit(benchmark::kMillisecond);
    };
    benchmark::RegisterBenchmark("ResidentMemory/launched", residentMemory)->Iterations(1);
    for (int theme : kOfferedThemes) {
        std::string suffix = "/theme:" + std::to_string(theme);
        frames(benchmark::RegisterBenchmark(("GameIdle" + suffix).c_str(), gameIdle, theme), kSceneFrames);
        auto still = [&](const char* name, auto show) {
            frames(benchmark::RegisterBenchmark((name + suffix).c_str(),
                                                [theme, show](benchmark::State& state) { stillPage(state, theme, show); }),
                   kStillFrames);
        };
        still("StillBoard", [] { return PlaySession::shared().showGame(kChallenge, 0, 0); });
        still("StillModePage", [] { return PlaySession::shared().showMenuPage(kPuzzleModeMenuPage); });
        still("MainMenuPulse", [] { return PlaySession::shared().showMenuPage(kMainMenuPage); });
        frames(benchmark::RegisterBenchmark(("GameDrag" + suffix).c_str(), gameDrag, theme), kSceneFrames);
        frames(benchmark::RegisterBenchmark(("BrowserScroll" + suffix).c_str(), browserScroll, theme), kBrowserFrames);
        frames(benchmark::RegisterBenchmark(("ChallengeSolved" + suffix).c_str(), solvedEntrance, theme, kChallenge),
               kDialogFrames);
        frames(benchmark::RegisterBenchmark(("RelaxSolved" + suffix).c_str(), solvedEntrance, theme, kRelax),
               kDialogFrames);
    }
    frames(benchmark::RegisterBenchmark("HardestSolve", hardestSolve), 5);
    frames(benchmark::RegisterBenchmark("HardestHint", hardestHint), 3);
    benchmark::RegisterBenchmark("ResidentMemory/played", residentMemory)->Iterations(1);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    desktop::ParsedOptions parsed = desktop::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tarnix-bench-play: %s\n", parsed.error.c_str());
        return 2;
    }
    std::string error;
    if (!PlaySession::start(parsed.options.width, parsed.options.height, error)) {
        std::fprintf(stderr, "tarnix-bench-play: %s\n", error.c_str());
        return 1;
    }
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    PlaySession::stop();
    benchmark::Shutdown();
    return 0;
}
