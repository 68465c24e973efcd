// The sizes a WAV file's RIFF header and chunks state, checked against the file's length before the mixer reads it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// What is wrong with the sizes a RIFF file (a WAV) states for itself and its chunks ("the RIFF header says 90
// bytes follow, the file has 1200"); empty when they add up, or when `bytes` is no RIFF file (an Ogg sound).
std::string RiffSizeProblem(std::string_view bytes);

}  // namespace platform
