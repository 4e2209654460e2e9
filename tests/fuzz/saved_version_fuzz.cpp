// "version.dat" in the writable directory holds the input. The saved version reads as its first
// little-endian word, 0 when the file holds fewer than four bytes. Raising it rewrites the file to
// the current version exactly when the saved one is older, leaves a newer file as it was and
// leaves no temporary file behind; the file reads back as the version the globals then hold.
#include "app/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

constexpr uint32_t kLastOlderVersion = 0x010008FF;

std::string writable;

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

using fuzz_support::check;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](const std::string&) {});
    writable = fuzz_support::makeScratchFolder();
    engine::FileUtils::shared().setWritablePath(writable);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string path = writable + "version.dat";
    fuzz_support::writeFile(path, input);

    uint32_t stored = size < 4 ? 0 : uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    engine::RefPtr<AppGlobals> globals = fuzz_support::FreshAppGlobals::make();
    globals->loadSavedGameVersionFromFile();
    check(globals->getSavedGameVersion() == stored);

    bool raised = globals->updateSavedGameVersion();
    check(raised == (stored <= kLastOlderVersion));
    check(!std::filesystem::exists(path + ".tmp"));
    uint32_t expected = raised ? AppGlobals::kSavedGameVersion : stored;
    check(globals->getSavedGameVersion() == expected);
    if (!raised)
        check(fileText(path) == input);

    engine::RefPtr<AppGlobals> again = fuzz_support::FreshAppGlobals::make();
    again->loadSavedGameVersionFromFile();
    check(again->getSavedGameVersion() == expected);
    return 0;
}
