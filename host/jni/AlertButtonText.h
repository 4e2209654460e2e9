#pragma once

#include <string>
#include <vector>

// The host takes an alert's further button titles as one text, each title followed by "\n", of at
// most kMaxAlertButtonText bytes. Titles are taken whole and in order; from the first one that
// does not fit, it and every later title are left out, so the titles shown keep their indices.
inline constexpr size_t kMaxAlertButtonText = 255;

std::string joinAlertButtonTitles(const std::vector<std::string>& titles);
