#include "puzzle/solver/KeyStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr auto kUnranked = [](uint64_t) { return 0u; };
constexpr auto kNoNote = [](uint64_t) { return uint8_t{0}; };

// Records keys first to last, at most a batch at a time, all from position 0.
void recordKeys(KeyStore& store, uint64_t first, uint64_t last)
{
    std::vector<uint64_t> batch;
    for (uint64_t key = first; key <= last; ++key) {
        batch.push_back(key);
        if (batch.size() == KeyStore::kMaxBatch || key == last) {
            store.recordAll(batch.data(), static_cast<int>(batch.size()), 0, kUnranked, kNoNote);
            batch.clear();
        }
    }
}

TEST(SolverKeyStoreTest, RecordsABatchFetchedBeforeTheTableGrew)
{
    // A search fetches the slots of the next batch before it records the one before, which may
    // grow the table: the fetched batch is then recorded as if it had been fetched afterwards.
    KeyStore store;
    store.recordStart(0, 0);
    std::vector<uint64_t> batch = {5000, 7, 6000};
    KeyStore::Fetched fetched;
    store.fetch(batch.data(), static_cast<int>(batch.size()), fetched);
    // Thousands of keys, far beyond the first table's size, among them 7.
    recordKeys(store, 1, 4000);
    ASSERT_EQ(store.size(), 4001u);

    store.recordFetched(batch.data(), static_cast<int>(batch.size()), fetched, 9, kUnranked, kNoNote);
    ASSERT_EQ(store.size(), 4003u);
    EXPECT_EQ(store.key(4001), 5000u);
    EXPECT_EQ(store.key(4002), 6000u);
    EXPECT_EQ(store.parent(4001), 9u);
    EXPECT_EQ(store.parent(7), 0u) << "a key recorded before keeps its first parent";

    // Every key is found again: recording them all once more adds none.
    recordKeys(store, 0, 4000);
    store.recordAll(batch.data(), static_cast<int>(batch.size()), 0, kUnranked, kNoNote);
    EXPECT_EQ(store.size(), 4003u);
}

}  // namespace
