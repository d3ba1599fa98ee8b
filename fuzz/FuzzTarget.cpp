// One libFuzzer target: ZUU_FUZZ_TARGET names the reader (see FuzzEntries.hpp).

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzEntries.hpp"

namespace {

fuzz::Entry entry() {
    for (const auto& t : fuzz::targets())
        if (std::strcmp(t.name, ZUU_FUZZ_TARGET) == 0) return t.entry;
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Entry run = entry();
    run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
