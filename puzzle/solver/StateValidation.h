#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The first thing that keeps a state string from decoding into blocks.
struct StateFault {
    enum class Kind {
        None,
        // Not 36 characters: `length` holds how many there are.
        Length,
        // A character that is not one of ".X23BC" at `index`.
        UnknownCharacter,
        // A run of `run` cells of `character` starting at `row`, `column` (from 0, the top-left) along
        // a row or a column that is not a whole number of blocks: shorter than one block, or longer
        // and not a multiple of its length.
        ShortRun,
        LongRun,
    };

    Kind kind = Kind::None;
    size_t length = 0;
    size_t index = 0;
    char character = 0;
    int row = 0;
    int column = 0;
    int run = 0;
    bool alongRow = true;
    // The length of the blocks `character` stands for.
    int blockLength = 0;
};

// Where `state` fails to be a state string that decodes into blocks: 36 characters from ".X23BC",
// every row run of "2", "3" or "X" a whole number of blocks of length 2, 3 or 2, and every column
// run of "B" or "C" a whole number of blocks of length 2 or 3. Kind None when it decodes.
StateFault findStateFault(std::string_view state);

// Whether `state` decodes into blocks; on failure `reason` holds a one-line description of the
// first fault found.
bool isDecodableState(std::string_view state, std::string& reason);
