#pragma once

#include <cstdio>
#include <string>

namespace tools {

// A one-line progress bar redrawn in place on a terminal; silent when the stream is not one.
class ProgressBar {
public:
    explicit ProgressBar(std::FILE* stream);
    ~ProgressBar();

    bool isShown() const { return shown_; }
    // Redraws the bar at `fraction` (0 to 1) followed by the status text.
    void update(double fraction, const std::string& status);
    // Ends the line of the bar.
    void finish();

private:
    std::FILE* stream_;
    bool shown_;
    bool drawn_ = false;
};

}  // namespace tools
