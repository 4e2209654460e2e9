#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools::art {

// Writes every theme sound as an MP3 file under outDir (outDir/sound/click_PB.mp3, ...). Prints
// one line per file to `out`. False with the reason in `error`.
bool writeThemeSounds(const std::string& outDir, std::ostream& out, std::string& error);

// `sounds --out DIR`. Returns 0 when every file was written, 1 when one failed, 2 for bad
// arguments; messages go to `err`.
int runSoundsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools::art
