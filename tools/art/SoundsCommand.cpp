/*
 * Renders the synthesized sounds to MP3 files and wraps that in a command with exit codes. Sounds
 * are encoded and written one at a time, and the first failure ends the run, leaving the files
 * already written in place.
 */
#include "tools/art/SoundsCommand.h"

#include "tools/art/Mp3Encoder.h"
#include "tools/art/ThemeSounds.h"
#include "tools/cli/RequiredOptions.h"

#include <filesystem>
#include <fstream>
#include <ostream>

namespace tools::art {

bool writeThemeSounds(const std::string& outDir, std::ostream& out, std::string& error)
{
    for (const ThemeSound& sound : synthesizeThemeSounds()) {
        std::optional<std::vector<uint8_t>> mp3 = encodeMp3(sound.samples, error);
        if (!mp3) {
            error = sound.name + ": " + error;
            return false;
        }
        std::filesystem::path file = std::filesystem::path(outDir) / sound.name;
        std::error_code failure;
        // The sound's name carries a subfolder, such as sound/, which must exist before the stream
        // opens.
        std::filesystem::create_directories(file.parent_path(), failure);
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(mp3->data()), static_cast<std::streamsize>(mp3->size()));
        // Closing flushes the buffer, so a write that fails only then still shows in the stream's
        // state below.
        stream.close();
        if (failure || !stream) {
            error = "cannot write '" + file.string() + "'";
            return false;
        }
        out << sound.name << ": " << static_cast<double>(sound.samples.size()) / kSampleRate << " s, " << mp3->size()
            << " bytes\n";
    }
    return true;
}

int runSoundsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::optional<std::vector<std::string>> values
        = readRequiredOptions("tarnix-art sounds", args, {"--out"}, "usage: tarnix-art sounds --out DIR\n", err);
    if (!values)
        return 2;
    std::string error;
    // --out is the one option asked for, so its value is at index 0.
    if (!writeThemeSounds((*values)[0], out, error)) {
        err << "tarnix-art sounds: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tools::art
