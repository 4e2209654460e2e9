#pragma once

#include "puzzle/solver/StateValidation.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A position a player brings to play: a state string as the solver reads it (36 characters, row
// by row from the top-left: "." empty, "X" the red block, "2"/"3" horizontal and "B"/"C" vertical
// blocks), checked for everything that would keep it from being a puzzle and solved for its
// minimum.
struct CustomPosition {
    enum class Fault {
        None,
        // Not 36 characters (`count` holds how many, whitespace aside).
        Length,
        // A character that is not one of ".X23BC" (`character`, at `index` from 0).
        UnknownCharacter,
        // A run of cells too short for one block (`shape` says where).
        ShortBlock,
        // A run longer than a block that does not split into whole blocks: blocks laid over each
        // other (`shape` says where).
        Overlap,
        NoRedBlock,
        SeveralRedBlocks,
        // The red block lies in `redRow` (from 0), not in the exit's row.
        RedOffExitRow,
        // The red block is at the exit already.
        AlreadySolved,
        // No sequence of moves brings the red block out.
        Unsolvable,
    };

    // The row of the exit, from 0 at the top.
    static constexpr int kExitRow = 2;

    Fault fault = Fault::None;
    // The state without whitespace: what was checked and, without a fault, what is played.
    std::string state;
    size_t count = 0;
    size_t index = 0;
    std::string character;
    StateFault shape;
    int redRow = 0;
    // The moves of a shortest solution, when there is no fault.
    unsigned minimum = 0;

    bool isPlayable() const { return fault == Fault::None; }
    // The blocks of a playable position as board-string descriptors (packBlockDescriptor), in the
    // order of their top-left cells, row by row: each run of a block's character is split into
    // blocks from its left or top end.
    std::vector<uint32_t> blockDescriptors() const;
};

// Checks `text` as a position to play: whitespace anywhere in it (a copied board of six lines, a
// trailing newline) is left out, and the rest must be a state string of one red block on the exit's
// row, not solved yet and solvable. The solve runs on the calling thread.
CustomPosition checkCustomPosition(std::string_view text);
