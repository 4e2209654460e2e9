#pragma once

#include "host/AlertViewDelegate.h"

#include <utility>
#include <vector>

// Keeps every (tag, index) press it receives.
class RecordingAlertDelegate : public AlertViewDelegate {
public:
    void clickedButtonAtIndex(int tag, int index) override { clicks.emplace_back(tag, index); }

    std::vector<std::pair<int, int>> clicks;
};
