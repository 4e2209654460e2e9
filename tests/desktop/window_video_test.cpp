/*
 * Covers how the desktop program gets its video driver, from two sides. The first test runs the
 * built program in a child process with no usable display and checks its exit status, its error
 * text and the absence of a data directory. The second works in this process: it starts SDL, hands
 * the window's backend to the shared director, queues key presses and a quit, and lets the window
 * loop consume them before it reads the saved window state.
 */
#include "desktop/DesktopHost.h"
#include "desktop/window/GameWindow.h"
#include "desktop/window/VideoStart.h"
#include "desktop/window/WindowRunner.h"
#include "desktop/window/WindowState.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// A file that can't be opened reads as an empty text, which then fails the check for the message.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct NoDisplayCase {
    const char* name;
    const char* display;  // the DISPLAY the program sees; null: none
};

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

// SDL copies the event into its queue, so the local may go; the event system must be initialised
// first.
void pushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

void pushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace

// Without a display SDL would fall back to a driver that shows nothing; the program says so on one
// line and stops instead of running unseen, before it has made or claimed the data directory.
TEST_P(NoDisplayTest, TheProgramSaysThereIsNoDisplayAndExitsWithStatusOne)
{
    TempDirectory work;
    // env takes its options before the first NAME=value, so -u DISPLAY has to stand ahead of the
    // assignments that follow in the command.
    std::string display = GetParam().display ? std::string("DISPLAY=") + GetParam().display : std::string("-u DISPLAY");
    // SDL_VIDEODRIVER is removed because a driver asked for by name would be taken. A program that
    // hangs is ended by timeout with status 124, which fails the check for 1.
    std::string command = "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY " + display + " XDG_RUNTIME_DIR=" + work.path() +
                          " XDG_CONFIG_HOME=" + work.file("config") + " SDL_AUDIODRIVER=dummy timeout 30 " +
                          TARNIX_BINARY_DIR "/bin/tarnix --data-dir " + work.file("data") + " >/dev/null 2>" +
                          work.file("stderr.txt");
    int status = std::system(command.c_str());
    std::string errors = readText(work.file("stderr.txt"));
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1) << errors;
    std::istringstream lines(errors);
    // Counts lines holding both phrases: a message split over two lines gives 0, one printed twice
    // gives 2.
    int saying = 0;
    for (std::string line; std::getline(lines, line);)
        saying += line.find("no display") != std::string::npos && line.find("--headless") != std::string::npos;
    EXPECT_EQ(saying, 1) << errors;
    EXPECT_FALSE(std::filesystem::exists(work.file("data"))) << "the data directory was set up for nothing";
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest,
                         testing::Values(NoDisplayCase{"NoServerOnTheDisplay", ":97"},
                                         NoDisplayCase{"NoDisplayAtAll", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// A driver asked for by name is taken, even one that shows nothing: the window runner then plays
// on it, keys and all, and remembers its window on the way out. The screensaver stays allowed.
TEST(WindowRunnerTest, RunsOnTheDriverAskedForAndRemembersFullScreenFromF11AndAltEnter)
{
    TempDirectory work;
    // Two presses are F11 and then Alt+Enter, so ending at false shows that both keys switch the
    // same setting.
    struct Case {
        int presses;
        bool fullscreen;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(SDL_Init(SDL_INIT_EVENTS) == 0);
        ASSERT_TRUE(desktop::startWindowVideo());
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
        EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the game holds no screensaver off";
        std::string state = work.file("config/tarnix/window.plist");
        auto window = desktop::GameWindow::create(640, 960, false, state);
        ASSERT_NE(window, nullptr);
        int minimumWidth = 0, minimumHeight = 0;
        SDL_GetWindowMinimumSize(window->window(), &minimumWidth, &minimumHeight);
        EXPECT_EQ(minimumWidth, 320);
        EXPECT_EQ(minimumHeight, 480);
        engine::Director* director = engine::Director::shared();
        director->setBackend(window->takeBackend());
        director->runWithScene(engine::Scene::create());
        for (int press = 0; press < c.presses; ++press)
            press % 2 == 0 ? pushKey(SDLK_F11) : pushKey(SDLK_RETURN, KMOD_LALT);
        // Queued behind the keys, so the loop has handled them when it comes to the quit.
        pushQuit();
        desktop::DesktopHost host;
        EXPECT_EQ(desktop::runWindowLoop(host, *window), 0);
        std::optional<desktop::WindowState> saved = desktop::loadWindowState(state);
        ASSERT_TRUE(saved.has_value()) << c.presses;
        EXPECT_EQ(saved->fullscreen, c.fullscreen) << c.presses;
        EXPECT_GE(saved->width, 320);
        director->reset();
        director->setBackend(nullptr);
        SDL_Quit();
        // The folder outlives the round; a state left here would be found by the next window at
        // the same path.
        std::filesystem::remove(state);
    }
}
