/*
 * Sets up, empties and doubles the hash table that sits beside the chunks of keys. The chunks are
 * the lasting record, so the table can be dropped and refilled from them.
 */
#include "puzzle/solver/KeyStore.h"

#include <algorithm>

KeyStore::KeyStore()
{
    resizeSlots(kInitialSlotBits);
}

void KeyStore::clear()
{
    size_ = 0;
    std::fill_n(slots_.get(), mask_ + 1, uint64_t{0});
}

void KeyStore::recordStart(uint64_t key, uint8_t note)
{
    *settle(slotOf(key), key + 1) = key + 1;
    reserveChunks(1);
    append(key, kRoot, note);
}

size_t KeyStore::bytesReserved() const
{
    return chunks_.size() * sizeof(Chunk) + chunks_.capacity() * sizeof(chunks_[0]) + (mask_ + 1) * sizeof(uint64_t);
}

void KeyStore::resizeSlots(int bits)
{
    slots_.reset();
    size_t count = size_t{1} << bits;
    slots_ = std::make_unique<uint64_t[]>(count);
    mask_ = count - 1;
    shift_ = 64 - bits;
    // With 1024 slots this is 704; a batch of 160 then reaches 864, leaving free slots for settle
    // to stop at.
    limit_ = count / 16 * 11;
}

void KeyStore::grow()
{
    resizeSlots(64 - shift_ + 1);
    for (uint32_t index = 0; index < size_; ++index) {
        uint64_t key = this->key(index);
        *settle(slotOf(key), key + 1) = key + 1;
    }
}
