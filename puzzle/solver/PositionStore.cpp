/*
 * Keeps a hash table of position numbers over the recorded states, which themselves never move to
 * another number when the table doubles.
 */
#include "puzzle/solver/PositionStore.h"

#include <algorithm>

PositionStore::PositionStore()
{
    resizeSlots(kInitialSlotBits);
}

void PositionStore::clear()
{
    states_.clear();
    parents_.clear();
    std::fill(slots_.begin(), slots_.end(), 0u);
}

size_t PositionStore::bytesReserved() const
{
    return states_.capacity() * sizeof(PackedState) + parents_.capacity() * sizeof(uint32_t)
        + slots_.capacity() * sizeof(uint32_t);
}

void PositionStore::resizeSlots(int bits)
{
    slots_.assign(size_t{1} << bits, 0u);
    mask_ = slots_.size() - 1;
    shift_ = 64 - bits;
}

void PositionStore::grow()
{
    // One bit more than now: shift_ 58 means 6 bits, so 64 slots become 128.
    resizeSlots(64 - shift_ + 1);
    for (uint32_t index = 0; index < states_.size(); ++index) {
        uint64_t slot = slotOf(states_[index]);
        // Recorded states are all different, so only a free slot is looked for.
        while (slots_[slot])
            slot = (slot + 1) & mask_;
        slots_[slot] = index + 1;
    }
}
