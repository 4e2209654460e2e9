#pragma once

#include <string>
#include <string_view>

// Whether `state` is a state string that decodes into blocks: 36 characters from ".X23BC",
// every row run of "2", "3" or "X" a whole number of blocks of length 2, 3 or 2, and every
// column run of "B" or "C" a whole number of blocks of length 2 or 3. On failure `reason`
// holds a one-line description of the first fault found.
bool isDecodableState(std::string_view state, std::string& reason);
