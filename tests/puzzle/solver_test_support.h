#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Joins six rows of six cells, top row first, into a state string.
inline std::string boardOf(const std::vector<std::string>& rows)
{
    std::string state;
    for (const std::string& row : rows)
        state += row;
    return state;
}

// A random legal position: the red block somewhere in row 2, then up to `attempts` blocks of
// random kind and place, each kept when it lands on empty cells.
inline std::string randomBoard(std::mt19937& random, int attempts)
{
    std::string state(36, '.');
    auto place = [&](char entity, bool horizontal, int length, int row, int column) {
        for (int i = 0; i < length; ++i) {
            if (state[static_cast<size_t>((row + (horizontal ? 0 : i)) * 6 + column + (horizontal ? i : 0))] != '.')
                return;
        }
        for (int i = 0; i < length; ++i)
            state[static_cast<size_t>((row + (horizontal ? 0 : i)) * 6 + column + (horizontal ? i : 0))] = entity;
    };
    place('X', true, 2, 2, static_cast<int>(random() % 4));
    for (int attempt = 0; attempt < attempts; ++attempt) {
        bool horizontal = random() % 2 == 0;
        int length = random() % 3 == 0 ? 3 : 2;
        int along = static_cast<int>(random() % static_cast<unsigned>(7 - length));
        int across = static_cast<int>(random() % 6);
        char entity = horizontal ? (length == 2 ? '2' : '3') : (length == 2 ? 'B' : 'C');
        place(entity, horizontal, length, horizontal ? across : along, horizontal ? along : across);
    }
    return state;
}

// Plays one move code on a state string: the block whose top-left cell the code names slides,
// one cell at a time, the code's distance in its direction. Returns an empty string when the
// code does not describe a legal slide.
inline std::string applyMoveCode(const std::string& state, int32_t code)
{
    int distance = code & 15;
    int direction = (code >> 4) & 15;
    int row = (code >> 8) & 15;
    int column = (code >> 12) & 15;
    if (row > 5 || column > 5)
        return {};
    char entity = state[static_cast<size_t>(row * 6 + column)];
    bool horizontal = entity == '2' || entity == '3' || entity == 'X';
    bool vertical = entity == 'B' || entity == 'C';
    int length = entity == '3' || entity == 'C' ? 3 : 2;
    int rowStep = direction == 4 ? -1 : direction == 8 ? 1 : 0;
    int columnStep = direction == 1 ? -1 : direction == 2 ? 1 : 0;
    if (distance == 0 || (rowStep == 0 && columnStep == 0) || (rowStep != 0 && !vertical)
        || (columnStep != 0 && !horizontal))
        return {};
    std::string next = state;
    for (int step = 0; step < distance; ++step) {
        // The cell the block enters and the one it leaves.
        int enterRow = rowStep > 0 ? row + length : row + rowStep;
        int enterColumn = columnStep > 0 ? column + length : column + columnStep;
        int leaveRow = rowStep < 0 ? row + length - 1 : row;
        int leaveColumn = columnStep < 0 ? column + length - 1 : column;
        if (enterRow < 0 || enterRow > 5 || enterColumn < 0 || enterColumn > 5
            || next[static_cast<size_t>(enterRow * 6 + enterColumn)] != '.')
            return {};
        next[static_cast<size_t>(enterRow * 6 + enterColumn)] = entity;
        next[static_cast<size_t>(leaveRow * 6 + leaveColumn)] = '.';
        row += rowStep;
        column += columnStep;
    }
    return next;
}
