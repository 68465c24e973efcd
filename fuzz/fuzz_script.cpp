// Fuzz target: the automation script reader on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    app::ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script", error);
    return 0;
}
