// "database/subpacks.plist" of the resources holds the input. Whatever it holds, the four packs
// come up with their built-in counts, and every sub-pack read from it belongs to its pack, starts
// and ends inside it, and comes from an entry of the pack's list.
#include "app/AppGlobals.h"
#include "app/Pack.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "fuzz/support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Scratch folder that serves as the resource root. File names are appended to it directly, so it
// has to end in a separator.
std::string resources;

}  // namespace

using fuzz_support::check;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](const std::string&) {});
    resources = fuzz_support::makeScratchFolder();
    engine::FileUtils::shared().setResourceRoot(resources);
    engine::FileUtils::shared().setSearchPaths({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz_support::writeFile(resources + "database/subpacks.plist", input);
    // A separate parse of the same bytes, used as the reference for what the packs may contain. It
    // is empty when the input is not a readable property list.
    std::optional<engine::PlistValue> list = engine::parsePropertyList(input, "sub-pack list");

    // New globals for each input, so that no packs or totals from an earlier list are carried
    // over.
    engine::RefPtr<AppGlobals> globals = fuzz_support::FreshAppGlobals::make();
    globals->initializePuzzlePacks();
    check(globals->numberOfPacks() == Pack::kNumberOfPacks);
    unsigned total = 0;
    for (unsigned number = 0; number < Pack::kNumberOfPacks; ++number) {
        Pack* pack = globals->packFromId(number);
        check(pack && pack->getPuzzleCount() == Pack::builtInPuzzleCount(number));
        total += pack->getPuzzleCount();
        const engine::PlistValue* entry =
            list && list->isArray() && number < list->asArray().size() ? &list->asArray()[number] : nullptr;
        // An unreadable list, one too short for this pack or an entry that is not an array counts
        // as 0, and the pack must then have no sub-packs. Otherwise the count is only an upper
        // limit: a pack may hold fewer sub-packs than its entry has elements.
        size_t listed = entry && entry->isArray() ? entry->asArray().size() : 0;
        check(pack->getSubPacks().size() <= listed);
        for (const auto& subPack : pack->getSubPacks()) {
            check(subPack->getPackNumber() == static_cast<int>(number));
            int count = static_cast<int>(pack->getPuzzleCount());
            check(subPack->getStartPuzzle() >= 0 && subPack->getStartPuzzle() < count);
            check(subPack->getEndPuzzle() >= 0 && subPack->getEndPuzzle() < count);
            check(subPack->numberOfPuzzlesInPack() <= count);
        }
    }
    check(globals->getTotalPuzzles() == total);
    // The globals are let go before the drain, so anything autoreleased while they are torn down
    // is freed in the same run instead of piling up over many inputs.
    globals.reset();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
