#pragma once

#include <string>
#include <vector>

namespace custom_position_cases {

// A text that is not a position to play, and the sentence that tells the player why.
struct FaultCase {
    const char* name;
    std::string text;
    std::string message;
};

inline std::string rows(std::initializer_list<const char*> lines)
{
    std::string state;
    for (const char* line : lines)
        state += line;
    return state;
}

// One case for each kind of fault, rows and columns counted from 1 as the player reads them.
inline std::vector<FaultCase> faultCases()
{
    return {
        {"TooShort", std::string(35, '.'),
         "A position has 36 characters, one for each cell of the board; this one has 35."},
        {"TooLongInCharactersNotBytes", std::string(30, '.') + "XX..é..",
         "A position has 36 characters, one for each cell of the board; this one has 37."},
        {"UnknownCharacter", rows({"......", "......", "XX..a.", "......", "......", "......"}),
         "Character 17 ('a') is not one of . X 2 3 B C."},
        {"UnknownWideCharacter", rows({"......", "......", "XX..", "é", ".", "......", "......", "......"}),
         "Character 17 ('é') is not one of . X 2 3 B C."},
        {"ShortBlockInARow", rows({"......", ".2....", "XX....", "......", "......", "......"}),
         "The block at row 2, column 2 is cut short: a '2' block covers 2 cells."},
        {"VerticalLaidFlat", rows({"......", "......", "XX....", "...BB.", "......", "......"}),
         "The block at row 4, column 4 is cut short: a 'B' block covers 2 cells."},
        {"Overlap", rows({"......", "......", "XX....", "......", "3333..", "......"}),
         "Blocks overlap at row 5, column 1: 4 '3' cells in a line do not make whole blocks of 3."},
        {"NoRedBlock", rows({"......", "......", "..22..", "......", "......", "......"}),
         "There is no red block: mark it XX on the third row."},
        {"TwoRedBlocks", rows({"......", "......", "XX....", "......", "XX....", "......"}),
         "There is more than one red block (X); a puzzle has one."},
        {"RedOffTheExitRow", rows({"XX....", "......", "......", "......", "......", "......"}),
         "The red block is on row 1; it must be on row 3, the row of the exit."},
        {"AlreadySolved", rows({"......", "......", "....XX", "......", "......", "......"}),
         "The red block is already at the exit: there is nothing to solve."},
        {"Unsolvable", rows({"......", "......", "XX.22.", "......", "......", "......"}),
         "This position has no solution: the red block can never reach the exit."},
    };
}

// A position of two moves: the standing block (rows 3 and 4, column 4) one cell down, then the red
// block out. Copied as six lines with a newline after each.
inline const char* kTwoMoves = "......\n......\nXX.B..\n...B..\n......\n......\n";

}  // namespace custom_position_cases
