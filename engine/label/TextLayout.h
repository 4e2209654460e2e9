#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The width in pixels that a piece of UTF-8 text takes on one line.
using TextMeasure = std::function<int(std::string_view text)>;

// Splits UTF-8 text into the lines a label draws. Every "\n" ends a line. With a positive
// maxWidth, lines are also broken so that each fits: at spaces, and between the characters of
// scripts written without spaces (Japanese, Chinese), never before their closing punctuation;
// a word wider than the line is broken between its characters. Spaces at a break are dropped.
std::vector<std::string> layOutLines(std::string_view text, int maxWidth, const TextMeasure& measure);

// Byte length of the UTF-8 sequence that starts with this byte; 1 for a byte that starts none,
// so broken text still advances.
int utf8SequenceLength(unsigned char lead);

}  // namespace engine
