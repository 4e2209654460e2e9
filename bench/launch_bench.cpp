// Launch to the first drawn frame, as the headless program launches: the resources found beside
// the binary, the databases placed in the data directory, SDL started, the 640 x 960 software
// frame, the whole launch sequence up to the splash, and its first frame drawn. Each iteration
// starts a fresh process (this program again, as its child) on the same data directory, so the
// assets and databases are warm in the page cache; a first child run warms them and is not
// counted; it also fills the store of decoded pictures (beside the data directory) that the
// counted runs read, as a player's second launch does. The figures are from before the child is spawned (launch_ms) and from the child's main
// (main_ms), each to its first frame, medians of the iterations.
#include "soak/HeadlessGame.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "launch/LaunchGame.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--launch-child";
constexpr int kLaunches = 15;
constexpr uint64_t kDecodedPictureBytes = 256ull << 20;

using Clock = std::chrono::steady_clock;

long long nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

std::string selfPath;
std::string dataDir;

// The child: launches as the headless program does, to the splash's first frame, and writes "MAIN
// FRAME" (steady-clock nanoseconds, the clock every process shares) to `out`; then shuts down.
int runChild(const std::string& data, int out, long long mainStart)
{
    engine::setLogSink([](const std::string&) {});
    engine::Director::shared()->getTextureCache().setDecodedPictureStore(
        std::make_unique<engine::DecodedPictureStore>(data + "-pictures", kDecodedPictureBytes));
    std::string error;
    std::unique_ptr<soak::HeadlessGame> game = soak::HeadlessGame::launch(data, error, splashScene);
    if (!game)
        return 1;
    dprintf(out, "%lld %lld\n", mainStart, nowNanoseconds());
    return 0;
}

struct Launch {
    long long spawned = 0, main = 0, frame = 0;
};

// One child run; false when it did not report a frame.
bool launchChild(Launch& launch)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::string fd = std::to_string(fds[1]);
    std::vector<char*> args{selfPath.data(), const_cast<char*>(kChildFlag), dataDir.data(), fd.data(), nullptr};
    launch.spawned = nowNanoseconds();
    pid_t child = 0;
    bool started = posix_spawn(&child, selfPath.c_str(), nullptr, nullptr, args.data(), environ) == 0;
    close(fds[1]);
    char text[128] = {};
    ssize_t length = started ? read(fds[0], text, sizeof text - 1) : -1;
    close(fds[0]);
    int status = 0;
    if (started)
        waitpid(child, &status, 0);
    return length > 0 && std::sscanf(text, "%lld %lld", &launch.main, &launch.frame) == 2 &&
           WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.empty() ? 0 : values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void launchToFirstFrame(benchmark::State& state)
{
    Launch warm;
    if (!launchChild(warm)) {
        state.SkipWithError("the game did not launch");
        return;
    }
    std::vector<double> total, fromMain;
    for (auto _ : state) {
        Launch launch;
        if (!launchChild(launch)) {
            state.SkipWithError("the game did not launch");
            return;
        }
        total.push_back(static_cast<double>(launch.frame - launch.spawned) / 1e6);
        fromMain.push_back(static_cast<double>(launch.frame - launch.main) / 1e6);
        state.SetIterationTime(total.back() / 1000.0);
    }
    state.counters["launch_ms"] = median(total);
    state.counters["launch_worst_ms"] = *std::max_element(total.begin(), total.end());
    state.counters["main_ms"] = median(fromMain);
}

BENCHMARK(launchToFirstFrame)->Iterations(kLaunches)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    long long mainStart = nowNanoseconds();
    if (argc == 4 && std::string(argv[1]) == kChildFlag)
        return runChild(argv[2], std::atoi(argv[3]), mainStart);
    benchmark::Initialize(&argc, argv);
    std::error_code error;
    selfPath = std::filesystem::canonical("/proc/self/exe", error).string();
    std::string pattern = (std::filesystem::temp_directory_path(error) / "tarnix-launch-XXXXXX").string();
    if (selfPath.empty() || !mkdtemp(pattern.data())) {
        std::fprintf(stderr, "tarnix-bench-launch: cannot prepare a data directory\n");
        return 1;
    }
    dataDir = pattern;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(dataDir, error);
    std::filesystem::remove_all(dataDir + "-pictures", error);
    return 0;
}
