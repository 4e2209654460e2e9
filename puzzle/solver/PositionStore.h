#pragma once

#include "puzzle/solver/PackedState.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Every position a search has seen, each with the position it was first reached from.
// Positions are numbered in the order they are recorded, which is also the order a
// breadth-first search expands them, so the store doubles as the search's queue.
// Lookups go through an open-addressing hash table of position numbers.
class PositionStore {
public:
    // The parent recorded for the start position.
    static constexpr uint32_t kRoot = UINT32_MAX;

    PositionStore();

    // Forgets every position; the memory is kept for the next search.
    void clear();

    // Records `state` as reached from position `parent` unless it is already recorded,
    // in which case the first parent stays. Returns the position's number and whether it is new.
    // Forced inline: a search calls it for every position it proposes.
    [[gnu::always_inline]] std::pair<uint32_t, bool> record(const PackedState& state, uint32_t parent)
    {
        uint64_t slot = slotOf(state);
        while (uint32_t entry = slots_[slot]) {
            if (states_[entry - 1] == state)
                return {entry - 1, false};
            slot = (slot + 1) & mask_;
        }
        auto index = static_cast<uint32_t>(states_.size());
        slots_[slot] = index + 1;
        states_.push_back(state);
        parents_.push_back(parent);
        if (states_.size() * 2 > slots_.size())
            grow();
        return {index, true};
    }

    size_t size() const { return states_.size(); }
    const PackedState& state(uint32_t index) const { return states_[index]; }
    uint32_t parent(uint32_t index) const { return parents_[index]; }

    // Bytes of memory the store holds, capacity included.
    size_t bytesReserved() const;

private:
    static constexpr int kInitialSlotBits = 6;

    uint64_t slotOf(const PackedState& state) const
    {
        uint64_t hash = (state.words[0] ^ (state.words[1] * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
        return (hash ^ (hash >> 31)) >> shift_;
    }
    void resizeSlots(int bits);
    void grow();

    std::vector<PackedState> states_;
    std::vector<uint32_t> parents_;
    // Position number + 1 per slot; 0 marks a free slot.
    std::vector<uint32_t> slots_;
    uint64_t mask_ = 0;
    int shift_ = 0;
};
