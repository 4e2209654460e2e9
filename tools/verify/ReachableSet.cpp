#include "tools/verify/ReachableSet.h"

#include "tools/verify/BoardLayout.h"

#include <algorithm>
#include <string>

namespace tools {

namespace {

// Records in `store` every position one move away from position `head`, in the order the solver's
// search records them. The block that made a position is not slid again: its slides lead back to
// the position's parent or to positions the parent reached, recorded before.
void recordNext(const BlockLanes& lanes, KeyStore& store, uint32_t head, BlockLanes::Successors& next)
{
    uint64_t key = store.key(head);
    int count = lanes.successors(key, store.note(head), next);
    store.recordAll(
        next.keys, count, head, [&](uint64_t child) { return lanes.rank(child, key, next); },
        [key](uint64_t child) { return BlockLanes::movedBlock(child, key); });
}

}  // namespace

bool positionLess(const PackedState& a, const PackedState& b)
{
    return a.words[1] != b.words[1] ? a.words[1] < b.words[1] : a.words[0] < b.words[0];
}

bool ReachableSet::explore(const PackedState& start, size_t limit)
{
    positions_.clear();
    farthestMoves_ = kUnsolvable;
    farthest_ = 0;
    std::string reason;
    if (!lanes_.decode(stateStringOf(start), reason))
        return false;
    positions_.recordStart(lanes_.startKey(), BlockLanes::kNoBlock);
    BlockLanes::Successors next;
    for (uint32_t index = 0; index < positions_.size(); ++index) {
        if (positions_.size() > limit)
            return false;
        recordNext(lanes_, positions_, index, next);
    }
    return true;
}

PackedState ReachableSet::position(uint32_t index) const
{
    uint64_t key = positions_.key(index);
    CellPlanes cells;
    for (int block = 0; block < lanes_.blockCount(); ++block) {
        uint64_t code = CellPlanes::codeOf(lanes_.entityOf(block));
        uint64_t covered = lanes_.cellsOf(block, key);
        for (int k = 0; k < 3; ++k)
            cells.plane[k] |= covered & (0 - (code >> k & 1));
    }
    return PackedState::fromPlanes(cells);
}

PackedState ReachableSet::smallest() const
{
    PackedState smallest = position(0);
    for (uint32_t index = 1; index < positions_.size(); ++index) {
        PackedState candidate = position(index);
        if (positionLess(candidate, smallest))
            smallest = candidate;
    }
    return smallest;
}

void ReachableSet::countMoves()
{
    farthestMoves_ = kUnsolvable;
    farthest_ = 0;
    // Breadth-first outward from every solved position at once, the solved ones recorded in the
    // order they were found.
    fromGoals_.clear();
    std::vector<uint64_t> goals;
    for (uint32_t index = 0; index < positions_.size(); ++index) {
        if (lanes_.isGoal(positions_.key(index)))
            goals.push_back(positions_.key(index));
    }
    if (goals.empty())
        return;
    for (size_t first = 0; first < goals.size(); first += KeyStore::kMaxBatch) {
        int count = static_cast<int>(std::min<size_t>(KeyStore::kMaxBatch, goals.size() - first));
        fromGoals_.recordAll(
            goals.data() + first, count, KeyStore::kRoot, [](uint64_t) { return 0u; },
            [](uint64_t) { return BlockLanes::kNoBlock; });
    }
    BlockLanes::Successors next;
    int moves = 0;
    uint32_t layerStart = 0;
    uint32_t layerEnd = static_cast<uint32_t>(fromGoals_.size());
    for (uint32_t head = 0; head < fromGoals_.size(); ++head) {
        if (head == layerEnd) {
            ++moves;
            layerStart = layerEnd;
            layerEnd = static_cast<uint32_t>(fromGoals_.size());
        }
        recordNext(lanes_, fromGoals_, head, next);
    }
    farthestMoves_ = moves;

    // The farthest layer's position that the exploration recorded first.
    farthestKeys_.clear();
    for (uint32_t index = layerStart; index < fromGoals_.size(); ++index)
        farthestKeys_.push_back(fromGoals_.key(index));
    std::sort(farthestKeys_.begin(), farthestKeys_.end());
    for (uint32_t index = 0; index < positions_.size(); ++index) {
        if (std::binary_search(farthestKeys_.begin(), farthestKeys_.end(), positions_.key(index))) {
            farthest_ = index;
            return;
        }
    }
}

}  // namespace tools
