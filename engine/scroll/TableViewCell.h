#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// One row (or column) of a table view. The table places it by its bottom-left corner and reuses
// it for other indices once it has scrolled out of view; the data source fills it.
class TableViewCell : public Node {
public:
    static constexpr unsigned kNoIndex = static_cast<unsigned>(-1);

    static TableViewCell* create();
    bool init() override;

    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    // Forgets the index, as when the table takes the cell back for reuse.
    void reset() { idx_ = kNoIndex; }

protected:
    TableViewCell() = default;

private:
    unsigned idx_ = kNoIndex;
};

}  // namespace engine
