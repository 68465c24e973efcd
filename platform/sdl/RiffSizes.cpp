// Checking a RIFF file's stated sizes: its header's and each chunk's, up to the end of the file.
#include "platform/sdl/RiffSizes.h"

#include <cstdint>

#include "engine/Log.h"

namespace platform {

namespace {

std::uint64_t Le32(std::string_view bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
}

}  // namespace

std::string RiffSizeProblem(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF") return {};
    const std::uint64_t follows = bytes.size() - 8;
    if (const std::uint64_t stated = Le32(bytes, 4); stated != follows)
        return "the RIFF header says " + std::to_string(stated) + " bytes follow, the file has " +
               std::to_string(follows);
    // Chunks: a four-letter name, a size, and that many bytes (padded to an even count).
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint64_t size = Le32(bytes, at + 4), left = bytes.size() - at - 8;
        if (size > left)
            return "its " + engine::Quoted(bytes.substr(at, 4)) + " chunk says " + std::to_string(size) +
                   " bytes, the file has " + std::to_string(left) + " after it";
        at += 8 + static_cast<std::size_t>(size + (size & 1));
    }
    return {};
}

}  // namespace platform
