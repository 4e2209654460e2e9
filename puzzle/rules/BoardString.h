#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Board strings, the `board` column of the puzzle database: one entry per block, five decimal
// numbers "x,y,horizontal,red,length" each entry ended by a space, e.g. "0,2,1,1,2 " is the red
// block, horizontal, length 2, at column 0 of row 2.

// A block's starting geometry in the low 12 bits of one word: length in bits 0-1, the red flag
// in bit 2, the horizontal flag in bit 3, the row in bits 4-7 and the column in bits 8-11.
// The numbers are packed as they stand (length | red << 2 | horizontal << 3 | y << 4 | x << 8),
// so values out of their range spill into other fields; the block and the board judge the result.
uint32_t packBlockDescriptor(int x, int y, int horizontal, int red, int length);

// One descriptor per entry, in the order of the text. Scanning stops at the first newline. A space
// ends an entry and a comma ends a number; any other character belongs to the current number, of
// which the first 7 characters are kept and converted as a C integer (an empty number is 0).
// Numbers after the fifth of an entry are dropped, missing ones are 0, and text after the last
// space makes no entry.
std::vector<uint32_t> decodeBoardString(std::string_view text);
