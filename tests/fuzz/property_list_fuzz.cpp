// libFuzzer target for the property-list reader: any input either fails cleanly or yields a value
// that the writer turns into text which reads back equal.
#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::optional<engine::PlistValue> value = engine::parsePropertyList(input, "fuzz input");
    if (!value)
        return 0;
    std::string written = engine::writePropertyList(*value);
    if (written.empty() || engine::parsePropertyList(written, "rewritten fuzz input") != value)
        std::abort();
    return 0;
}
