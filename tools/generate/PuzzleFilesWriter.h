#pragma once

#include "tools/generate/LayoutSearch.h"
#include "tools/generate/SubPackPlan.h"

#include <array>
#include <string>
#include <vector>

namespace tools {

using PackPuzzles = std::array<std::vector<Candidate>, kPackCount>;

// Writes the files the game reads its puzzles from into `directory`: puzzles.db (tables `packs`
// and `puzzles`, the latter indexed by pack and puzzle), minmoves000.dat to minmoves003.dat (one
// byte per puzzle, its minimum moves) and subpacks.plist. Each file is written aside and then
// put in place. False with the reason in `error` when a file cannot be written.
bool writePuzzleFiles(
    const PackPuzzles& packs, const SubPackPlan& subPacks, const std::string& directory, std::string& error);

// Writes the sub-pack list to `path`: an array of one array per pack of dictionaries with a
// "name", a "start" and an "end".
bool writeSubPackList(const SubPackPlan& plan, const std::string& path, std::string& error);

// Writes the users database the game starts with (UsersDatabaseContent) to `path`.
bool writeUsersDatabase(const std::string& path, std::string& error);

}  // namespace tools
