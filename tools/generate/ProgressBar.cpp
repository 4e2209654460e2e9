/*
 * Draws a progress bar over itself on one terminal line. Each update goes back to the start of the
 * line and prints it again, and finish, which the destructor also runs, ends the line once if
 * anything was drawn.
 */
#include "tools/generate/ProgressBar.h"

#include <algorithm>
#include <unistd.h>

namespace tools {

namespace {

constexpr int kWidth = 30;

}  // namespace

ProgressBar::ProgressBar(std::FILE* stream)
    : stream_(stream)
    , shown_(isatty(fileno(stream)) != 0)
{
}

ProgressBar::~ProgressBar()
{
    finish();
}

void ProgressBar::update(double fraction, const std::string& status)
{
    if (!shown_)
        return;
    fraction = std::clamp(fraction, 0.0, 1.0);
    // The cast rounds down, so the bar fills up only at 1.0: 0.99 gives 29 of the 30 marks.
    int full = static_cast<int>(fraction * kWidth);
    std::string bar(static_cast<size_t>(full), '#');
    bar.append(static_cast<size_t>(kWidth - full), '-');
    // \033[K clears what a longer earlier line left behind.
    std::fprintf(stream_, "\r[%s] %3d%% %s\033[K", bar.c_str(), static_cast<int>(fraction * 100), status.c_str());
    std::fflush(stream_);
    drawn_ = true;
}

void ProgressBar::finish()
{
    if (drawn_) {
        std::fputc('\n', stream_);
        std::fflush(stream_);
        drawn_ = false;
    }
}

}  // namespace tools
