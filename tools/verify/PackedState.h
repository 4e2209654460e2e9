#pragma once

#include <cstdint>
#include <string_view>

// A position as three bit planes over the 36 cells: bit i of plane k is bit k of the code of
// cell i, where the codes are "." 0, "X" 1, "2" 2, "3" 3, "B" 4 and "C" 5.
struct CellPlanes {
    static constexpr int kCells = 36;
    static constexpr uint64_t kBoard = (uint64_t{1} << kCells) - 1;

    uint64_t plane[3] = {0, 0, 0};

    static constexpr uint64_t codeOf(char entity)
    {
        switch (entity) {
        case 'X': return 1;
        case '2': return 2;
        case '3': return 3;
        case 'B': return 4;
        case 'C': return 5;
        default: return 0;
        }
    }
    static constexpr char entityOf(uint64_t code) { return ".X23BC.."[code & 7]; }

    uint64_t code(int index) const
    {
        return (plane[0] >> index & 1) | (plane[1] >> index & 1) << 1 | (plane[2] >> index & 1) << 2;
    }
};

// A position in two words, which name it whatever order its blocks were found in: the three
// planes, planes 0 and 1 in the low 36 bits of words 0 and 1, plane 2 split over their high 28
// bits.
struct PackedState {
    uint64_t words[2] = {0, 0};

    static PackedState fromPlanes(const CellPlanes& cells)
    {
        return {{cells.plane[0] | cells.plane[2] << CellPlanes::kCells,
                 cells.plane[1] | (cells.plane[2] >> (64 - CellPlanes::kCells)) << CellPlanes::kCells}};
    }

    // Packs a string of 36 state characters.
    static PackedState fromString(std::string_view state)
    {
        CellPlanes cells;
        for (int index = 0; index < CellPlanes::kCells; ++index) {
            uint64_t code = CellPlanes::codeOf(state[static_cast<size_t>(index)]);
            for (int k = 0; k < 3; ++k)
                cells.plane[k] |= (code >> k & 1) << index;
        }
        return fromPlanes(cells);
    }

    CellPlanes planes() const
    {
        return {{words[0] & CellPlanes::kBoard, words[1] & CellPlanes::kBoard,
                 words[0] >> CellPlanes::kCells | (words[1] >> CellPlanes::kCells) << (64 - CellPlanes::kCells)}};
    }

    // Writes the 36 state characters into `out`.
    void unpack(char* out) const
    {
        CellPlanes cells = planes();
        for (int index = 0; index < CellPlanes::kCells; ++index)
            out[index] = CellPlanes::entityOf(cells.code(index));
    }

    bool operator==(const PackedState&) const = default;
};
