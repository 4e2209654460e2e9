#pragma once

#include <string>
#include <vector>

// The game tests link their own achievements front in place of the host's: it keeps every
// achievement reported, in order, and the scores set.
namespace recording_social_center {

struct Score {
    double score;
    double time;
    int mode;
};

std::vector<std::string>& achievements();
std::vector<Score>& scores();
void clear();

}  // namespace recording_social_center
