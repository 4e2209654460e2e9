/*
 * Describes a range of puzzles that does not change once it is made.
 */
#include "app/SubPack.h"

#include <cstdlib>

SubPack* SubPack::SubPackWithPackNumber(int pack, const std::string& name, int start, int end, bool isNew)
{
    return engine::createAutoreleased(new SubPack(pack, name, start, end, isNew), true);
}

SubPack::SubPack(int pack, const std::string& name, int start, int end, bool isNew)
    : packNumber_(pack), startPuzzle_(start), endPuzzle_(end), name_(name), isNew_(isNew)
{
}

int SubPack::numberOfPuzzlesInPack() const
{
    // Both ends count: 1 to 30 is 30 puzzles, and so is 30 to 1.
    return std::abs(endPuzzle_ - startPuzzle_) + 1;
}
