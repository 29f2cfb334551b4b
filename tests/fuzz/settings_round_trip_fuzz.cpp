// Parse, write, parse: a file the parser accepts is written in a form that
// reads back as the same hive, and writing that again gives the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "os/posix/hive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto first = os::hive::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first)
        return 0;
    const std::string text = os::hive::Serialize(*first);
    const auto second = os::hive::Parse(text);
    CVF_FUZZ_CHECK(second.has_value());
    CVF_FUZZ_CHECK(*second == *first);
    CVF_FUZZ_CHECK(os::hive::Serialize(*second) == text);
    return 0;
}
