/*
 * Finds a shortest list of slides that brings X to the right end of the third row of a 6 by 6
 * board. solve() takes positions in the order they were found, explore() and slide() build their
 * neighbours, and propose() queues the new ones. From the goal, trace() follows the parents back
 * and movement() packs each step.
 */
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

// The breadth-first solver written the plain way, as the baseline the fast solver is measured
// and checked against: state strings as keys of an ordered map from position to parent, a
// linked list as the queue, every empty cell proposing its slides.
class LiteralSolver {
public:
    // The start must hold 36 characters. The solution stays empty both for a start already solved
    // and when the queue runs dry.
    void solve(const std::string& start)
    {
        parents_.clear();
        queue_.clear();
        solution_.clear();
        propose(start, "FIRST");
        while (!queue_.empty()) {
            // Copied, because pop_front() destroys the element while explore() and trace() still
            // need it.
            std::string state = queue_.front();
            queue_.pop_front();
            if (isGoal(state)) {
                trace(state);
                return;
            }
            explore(state);
        }
    }

    const std::vector<int32_t>& solution() const { return solution_; }
    size_t positionCount() const { return parents_.size(); }

private:
    static bool isValue(int value, int limit) { return 0 <= value && value < limit; }
    static int index(int row, int column) { return row * 6 + column; }
    static bool isEntity(char entity, const std::string& set) { return set.find(entity) != std::string::npos; }
    static int lengthOfBlock(char entity) { return isEntity(entity, "3C") ? 3 : 2; }
    static bool isGoal(const std::string& state) { return entity(state, 2, 5) == 'X'; }

    static char entity(const std::string& state, int row, int column)
    {
        // '@' is neither a space nor a block, so runs of spaces end at the edge and slide()
        // rejects it.
        if (!isValue(row, 6) || !isValue(column, 6))
            return '@';
        return state[static_cast<size_t>(index(row, column))];
    }

    static int countSpaces(const std::string& state, int row, int column, int rowStep, int columnStep)
    {
        int count = 0;
        while (entity(state, row, column) == '.') {
            ++count;
            row += rowStep;
            column += columnStep;
        }
        return count;
    }

    void propose(const std::string& state, const std::string& parent)
    {
        // Looking up an unseen position adds it with an empty parent, so empty means new. The
        // first parent found is kept, which keeps the path shortest.
        if (parents_[state].empty()) {
            parents_[state] = parent;
            queue_.push_back(state);
        }
    }

    void explore(const std::string& state)
    {
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 6; ++column) {
                if (entity(state, row, column) != '.')
                    continue;
                // Each count includes this cell, so up + down - 1 is the length of the whole run.
                // Other cells of the run repeat the same slides, which propose() drops.
                int up = countSpaces(state, row, column, -1, 0);
                int down = countSpaces(state, row, column, 1, 0);
                int left = countSpaces(state, row, column, 0, -1);
                int right = countSpaces(state, row, column, 0, 1);
                slide(state, row, column, "BC", up, -1, 0, up + down - 1);
                slide(state, row, column, "BC", down, 1, 0, up + down - 1);
                slide(state, row, column, "23X", left, 0, -1, left + right - 1);
                slide(state, row, column, "23X", right, 0, 1, left + right - 1);
            }
        }
    }

    void slide(const std::string& state, int row, int column, const std::string& set, int count, int rowStep,
               int columnStep, int steps)
    {
        // For a row starting "22.B", seen from column 2, count is 1 and c becomes 1, the block's
        // near end. The one step fills column 2 and clears column 0, a block length behind. Every
        // step keeps the same parent, so a slide of any distance is one move.
        int r = row + rowStep * count;
        int c = column + columnStep * count;
        char block = entity(state, r, c);
        if (!isEntity(block, set))
            return;
        int length = lengthOfBlock(block);
        std::string next = state;
        for (int step = 0; step < steps; ++step) {
            r -= rowStep;
            c -= columnStep;
            next[static_cast<size_t>(index(r, c))] = block;
            next[static_cast<size_t>(index(r + rowStep * length, c + columnStep * length))] = '.';
            propose(next, state);
        }
    }

    // Moves are added from the goal backwards, so solution_ holds the last move first.
    int trace(const std::string& state)
    {
        std::string parent = parents_[state];
        if (parent == "FIRST")
            return 0;
        solution_.push_back(movement(state, parent));
        return 1 + trace(parent);
    }

    // The first differing cell is the block's left or top cell before or after the move. If it is
    // empty now, the block went right or down; otherwise it came left or up, and adding the
    // distance gives its old cell. In row 0, "..22" becoming "22.." gives column 2, direction 1,
    // distance 2, packed as 0x2012.
    static int32_t movement(const std::string& state, const std::string& parent)
    {
        int i = 0;
        while (i < 36 && state[static_cast<size_t>(i)] == parent[static_cast<size_t>(i)])
            ++i;
        if (i == 36)
            return 0;
        int row = i / 6;
        int column = i % 6;
        char a = state[static_cast<size_t>(i)];
        char b = parent[static_cast<size_t>(i)];
        int distance = 0;
        int direction = 0;
        if (a == '.') {
            if (isEntity(b, "23X")) {
                distance = countSpaces(state, row, column, 0, 1);
                direction = 2;
            } else if (isEntity(b, "BC")) {
                distance = countSpaces(state, row, column, 1, 0);
                direction = 8;
            }
        } else if (b == '.') {
            if (isEntity(a, "23X")) {
                distance = countSpaces(parent, row, column, 0, 1);
                column += distance;
                direction = 1;
            } else if (isEntity(a, "BC")) {
                distance = countSpaces(parent, row, column, 1, 0);
                row += distance;
                direction = 4;
            }
        }
        return (column & 15) << 12 | (row & 15) << 8 | (direction & 15) << 4 | (distance & 15);
    }

    std::map<std::string, std::string> parents_;
    std::list<std::string> queue_;
    std::vector<int32_t> solution_;
};
