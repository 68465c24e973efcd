// Fuzz target: the automation script reader on any text. A script it accepts holds only commands that can run:
// lines in order, waits within a day, card indexes from 0, paths and file names not empty.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "app/Script.h"

namespace {

struct Sound {
    bool operator()(const app::Wait& wait) const { return wait.seconds >= 0 && wait.seconds <= app::kLongestWait; }
    bool operator()(const app::Tap& tap) const { return !tap.path.empty(); }
    bool operator()(const app::TapCard& tap) const { return tap.index >= 0; }
    bool operator()(const app::PressKey&) const { return true; }
    bool operator()(const app::Hide&) const { return true; }
    bool operator()(const app::Show&) const { return true; }
    bool operator()(const app::Dump& dump) const { return !dump.file.empty(); }
    bool operator()(const app::Screenshot& shot) const { return !shot.file.empty(); }
    bool operator()(const app::Quit&) const { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto lines = app::ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script", error);
    if (!lines) {
        if (error.rfind("fuzz.script:", 0) != 0) __builtin_trap();  // every refusal names its file and line
        return 0;
    }
    int last = 0;
    for (const app::ScriptLine& line : *lines) {
        if (line.number <= last || !std::visit(Sound{}, line.command)) __builtin_trap();
        last = line.number;
    }
    return 0;
}
