// The settings file's parser on any bytes: it never crashes, and what it
// accepts is a hive whose index finds every key and value it holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "os/posix/hive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using os::hive::Hive;
    const auto hive = os::hive::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!hive)
        return 0;
    for (const auto& key : hive->Keys()) {
        CVF_FUZZ_CHECK(hive->FindKey(key.path) == &key);
        CVF_FUZZ_CHECK(hive->KeyExists(key.path));
        for (const auto& value : key.values)
            CVF_FUZZ_CHECK(Hive::FindValue(key, value.name) == &value);
    }
    return 0;
}
