#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Every position a search has seen, as 64-bit keys, each with the number of the position it was
// first reached from and a byte of the search's own. Positions are numbered in the order they are
// recorded, which is the order a breadth-first search expands them, so the store is also the
// search's queue. The keys live in fixed-size chunks and a set of them in an open-addressing table
// holding the keys themselves, so a lookup touches one place in memory and growing never copies the
// chunks; the table is rebuilt from the chunks after the old one is freed, so no two tables are
// ever held at once.
class KeyStore {
public:
    // The parent recorded for the start position.
    static constexpr uint32_t kRoot = UINT32_MAX;
    // The most keys one recordAll takes.
    static constexpr int kMaxBatch = 160;

    KeyStore();

    // Forgets every position; the memory is kept for the next search.
    void clear();

    // Records the start of a search.
    void recordStart(uint64_t key, uint8_t note);

    // Where the keys of a batch belong in the table, found (and the slots fetched into the cache) by
    // fetch before the batch is recorded, so that a search can compute its next batch while the
    // slots of this one arrive.
    struct Fetched {
        uint64_t slots[kMaxBatch];
        // The table the slots are of: recording a batch may grow it, and then they are found again.
        int shift;
    };

    // Finds the slots of `count` keys (at most kMaxBatch) and asks for them to be fetched.
    void fetch(const uint64_t* keys, int count, Fetched& fetched) const
    {
        for (int k = 0; k < count; ++k) {
            fetched.slots[k] = slotOf(keys[k]);
            __builtin_prefetch(&slots_[fetched.slots[k]]);
        }
        fetched.shift = shift_;
    }

    // Records each of `count` keys (at most kMaxBatch, all different), fetched into `fetched`, as
    // reached from position `parent`, unless it is already recorded, in which case the first parent
    // stays. The new ones are numbered in the order of rankOf(key) and get noteOf(key). No branch
    // hangs on whether a key is new. Forced inline: a search calls it for every position it expands.
    template <class Rank, class Note>
    [[gnu::always_inline]] void recordFetched(const uint64_t* keys, int count, Fetched& fetched, uint32_t parent,
                                              Rank&& rankOf, Note&& noteOf)
    {
        if (fetched.shift != shift_) {
            for (int k = 0; k < count; ++k)
                fetched.slots[k] = slotOf(keys[k]);
        }
        uint64_t fresh[kMaxBatch];
        int freshCount = 0;
        for (int k = 0; k < count; ++k) {
            uint64_t stored = keys[k] + 1;
            uint64_t* slot = settle(fetched.slots[k], stored);
            uint64_t there = *slot;
            *slot = stored;
            fresh[freshCount] = keys[k];
            freshCount += there == 0;
        }
        if (freshCount == 0)
            return;
        // The new keys are few, mostly one: insertion by rank.
        if (freshCount > 1) {
            unsigned ranks[kMaxBatch];
            for (int k = 0; k < freshCount; ++k) {
                uint64_t key = fresh[k];
                unsigned rank = rankOf(key);
                int at = k;
                for (; at > 0 && ranks[at - 1] > rank; --at) {
                    ranks[at] = ranks[at - 1];
                    fresh[at] = fresh[at - 1];
                }
                ranks[at] = rank;
                fresh[at] = key;
            }
        }
        reserveChunks(freshCount);
        for (int k = 0; k < freshCount; ++k)
            append(fresh[k], parent, noteOf(fresh[k]));
        if (size_ > limit_)
            grow();
    }

    // fetch, then recordFetched.
    template <class Rank, class Note>
    [[gnu::always_inline]] void recordAll(const uint64_t* keys, int count, uint32_t parent, Rank&& rankOf,
                                          Note&& noteOf)
    {
        Fetched fetched;
        fetch(keys, count, fetched);
        recordFetched(keys, count, fetched, parent, rankOf, noteOf);
    }

    size_t size() const { return size_; }
    uint64_t key(uint32_t index) const { return chunks_[index >> kChunkBits]->keys[index & kChunkMask]; }
    uint32_t parent(uint32_t index) const { return chunks_[index >> kChunkBits]->parents[index & kChunkMask]; }
    uint8_t note(uint32_t index) const { return chunks_[index >> kChunkBits]->notes[index & kChunkMask]; }

    // Bytes of memory the store holds. Growing frees before it allocates, so this is also the most
    // the store has held at once.
    size_t bytesReserved() const;

private:
    static constexpr int kChunkBits = 12;
    static constexpr uint32_t kChunkSize = uint32_t{1} << kChunkBits;
    static constexpr uint32_t kChunkMask = kChunkSize - 1;
    static constexpr int kInitialSlotBits = 10;
    // Keys are looked up a bucket of four slots at a time, all four compared without a branch; the
    // search moves on to the next bucket only when one is full of other keys.
    static constexpr uint64_t kBucket = 4;

    struct Chunk {
        uint64_t keys[kChunkSize];
        uint32_t parents[kChunkSize];
        uint8_t notes[kChunkSize];
    };

    // The first slot of the key's bucket.
    uint64_t slotOf(uint64_t key) const
    {
        return ((key ^ key >> 27) * 0x9E3779B97F4A7C15ull) >> shift_ & ~(kBucket - 1);
    }
    // The slot that holds `stored`, or else the free slot where it belongs, from the bucket at `slot`.
    [[gnu::always_inline]] uint64_t* settle(uint64_t slot, uint64_t stored) const
    {
        for (;; slot = (slot + kBucket) & mask_) {
            uint64_t* bucket = &slots_[slot];
            auto ends = [&](int at) { return unsigned{bucket[at] == stored} | unsigned{bucket[at] == 0}; };
            unsigned stop = ends(0) | ends(1) << 1 | ends(2) << 2 | ends(3) << 3;
            if (stop != 0)
                return bucket + std::countr_zero(stop);
        }
    }
    // Makes sure the chunks have room for `count` more keys.
    void reserveChunks(int count)
    {
        // A chunk is left unset (every key is written before it is read); plain new, since not
        // every standard library has make_unique_for_overwrite.
        while ((size_ + static_cast<size_t>(count)) >> kChunkBits >= chunks_.size())
            chunks_.push_back(std::unique_ptr<Chunk>(new Chunk));
    }
    void append(uint64_t key, uint32_t parent, uint8_t note)
    {
        Chunk& chunk = *chunks_[size_ >> kChunkBits];
        chunk.keys[size_ & kChunkMask] = key;
        chunk.parents[size_ & kChunkMask] = parent;
        chunk.notes[size_ & kChunkMask] = note;
        ++size_;
    }
    void resizeSlots(int bits);
    void grow();

    std::vector<std::unique_ptr<Chunk>> chunks_;
    size_t size_ = 0;
    // Key + 1 per slot; 0 marks a free slot.
    std::unique_ptr<uint64_t[]> slots_;
    uint64_t mask_ = 0;
    int shift_ = 0;
    // The table grows when it holds more keys than this: 11/16 of its slots, which leaves room for a
    // whole batch beyond it.
    size_t limit_ = 0;
};
