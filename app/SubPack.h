#pragma once

#include "engine/base/Ref.h"

#include <string>

// A named range of consecutive puzzles of a pack, as the browsers list them.
class SubPack : public engine::Ref {
public:
    static SubPack* SubPackWithPackNumber(int pack, const std::string& name, int start, int end, bool isNew);

    // |end - start| + 1.
    int numberOfPuzzlesInPack() const;

    int getPackNumber() const { return packNumber_; }
    int getStartPuzzle() const { return startPuzzle_; }
    // Inclusive.
    int getEndPuzzle() const { return endPuzzle_; }
    // The English name, which also asks for the localized one.
    const std::string& getName() const { return name_; }
    bool isNew() const { return isNew_; }

private:
    SubPack(int pack, const std::string& name, int start, int end, bool isNew);

    int packNumber_;
    int startPuzzle_;
    int endPuzzle_;
    std::string name_;
    bool isNew_;
};
