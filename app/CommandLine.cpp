// Parsing of the command line.
#include "app/CommandLine.h"

#include <charconv>

#include "engine/Log.h"

namespace app {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The name in `values` ("a, b, c") that `parse` reads as `mode`.
template <class Mode, class Parse>
std::string ModeName(Mode mode, std::string_view values, Parse parse) {
    while (!values.empty()) {
        const auto comma = values.find(", ");
        const std::string_view name = values.substr(0, comma);
        if (parse(name) == mode) return std::string(name);
        values = comma == std::string_view::npos ? std::string_view() : values.substr(comma + 2);
    }
    return "";
}

}  // namespace

std::string ReplayOptions(const Options& options, std::uint64_t seed) {
    std::string out = "--seed " + std::to_string(seed);
    if (options.headless && options.fps != 60) out += " --fps " + std::to_string(options.fps);
    if (!options.headless &&
        (options.windowWidth != Options().windowWidth || options.windowHeight != Options().windowHeight))
        out += " --window " + std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight);
    if (options.ads != sdk::ads::AdsMode::Normal)
        out += " --ads=" + ModeName(options.ads, sdk::ads::kAdsModeValues, sdk::ads::ParseAdsMode);
    if (options.analytics != sdk::analytics::AnalyticsMode::Normal)
        out += " --analytics=" +
               ModeName(options.analytics, sdk::analytics::kAnalyticsModeValues, sdk::analytics::ParseAnalyticsMode);
    if (options.review != sdk::review::ReviewMode::Normal)
        out += " --review=" + ModeName(options.review, sdk::review::kReviewModeValues, sdk::review::ParseReviewMode);
    return out;
}

double FixedFrameTime(const Options& options) {
    if (options.headless) return 1.0 / options.fps;
    return options.script.empty() && options.record.empty() ? 0 : 1.0 / 60;
}

std::string Usage() {
    return "usage: memory-game [--headless] [--data-dir DIR] [--seed N] [--fps N] [--script FILE] [--record FILE] "
           "[--version]\n"
           "                   [--assets DIR] [--window WxH] [--ads=MODE] [--analytics=MODE] [--review=MODE]\n"
           "       memory-game --check-assets [DIR]\n"
           "  --headless        no window: fixed frame time, as fast as the CPU allows\n"
           "  --data-dir DIR    where settings.json and analytics.jsonl live (default: the per-user data folder)\n"
           "  --seed N          seed the random generator for a reproducible run\n"
           "  --fps N           headless frames per second (default 60)\n"
           "  --script FILE     run an automation script (wait, tap, tap-card, key, dump, screenshot, quit),\n"
           "                    then exit\n"
           "  --record FILE     write the game played as an automation script that replays it\n"
           "  --assets DIR      the game's assets folder\n"
           "  --window WxH      the window's size in points, 100 to 4096 each (default 540x960)\n"
           "  --ads=MODE        rewarded-ads stand-in: " +
           std::string(sdk::ads::kAdsModeValues) +
           "\n"
           "  --analytics=MODE  analytics stand-in: " +
           std::string(sdk::analytics::kAnalyticsModeValues) +
           "\n"
           "  --review=MODE     store-review stand-in: " +
           std::string(sdk::review::kReviewModeValues) +
           "\n"
           "  --check-assets [DIR]  read every scene and level definition of DIR (default: the assets folder)\n"
           "                    strictly, list every problem with its file and field, exit 1 if there is any\n"
           "  --version         print the game's version and exit\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        auto next = [&](const char* what) -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return false;
            }
            value = args[++i];
            return true;
        };
        // A file or folder name: an empty one would silently mean the default.
        auto nextName = [&](const char* what) -> bool {
            if (!next(what)) return false;
            if (value.empty()) error = arg + " needs " + what + ", not an empty name";
            return !value.empty();
        };
        auto noValue = [&] {
            if (hasValue) error = arg + " takes no value, not " + engine::Quoted(value);
            return !hasValue;
        };
        if (arg == "--headless") {
            if (!noValue()) return std::nullopt;
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            if (!noValue()) return std::nullopt;
            options.help = true;
        } else if (arg == "--check-assets") {
            // The folder is optional: the next argument is it unless it is another option.
            if (!hasValue && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
            if (hasValue && value.empty()) {
                error = "--check-assets= needs a folder";
                return std::nullopt;
            }
            options.checkAssets = value;
        } else if (arg == "--version") {
            if (!noValue()) return std::nullopt;
            options.version = true;
        } else if (arg == "--data-dir") {
            if (!nextName("a folder")) return std::nullopt;
            options.dataDir = value;
        } else if (arg == "--assets") {
            if (!nextName("a folder")) return std::nullopt;
            options.assetsDir = value;
        } else if (arg == "--script") {
            if (!nextName("a file")) return std::nullopt;
            options.script = value;
        } else if (arg == "--record") {
            if (!nextName("a file")) return std::nullopt;
            options.record = value;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!next("a number")) return std::nullopt;
            if (!ParseNumber(value, seed)) {
                error = "--seed takes a whole number, not " + engine::Quoted(value);
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--fps") {
            if (!next("a number")) return std::nullopt;
            if (!ParseNumber(value, options.fps) || options.fps < 1 || options.fps > 1000) {
                error = "--fps takes a whole number from 1 to 1000, not " + engine::Quoted(value);
                return std::nullopt;
            }
        } else if (arg == "--window") {
            if (!next("a size")) return std::nullopt;
            const auto x = value.find('x');
            int width = 0, height = 0;
            if (x == std::string::npos || !ParseNumber(value.substr(0, x), width) ||
                !ParseNumber(value.substr(x + 1), height) || width < 100 || width > 4096 || height < 100 ||
                height > 4096) {
                error = "--window takes a size such as 540x1200, 100 to 4096 each, not " + engine::Quoted(value);
                return std::nullopt;
            }
            options.windowWidth = width;
            options.windowHeight = height;
        } else if (arg == "--ads") {
            if (!next("a mode")) return std::nullopt;
            auto mode = sdk::ads::ParseAdsMode(value);
            if (!mode) {
                error =
                    "--ads takes one of " + std::string(sdk::ads::kAdsModeValues) + ", not " + engine::Quoted(value);
                return std::nullopt;
            }
            options.ads = *mode;
        } else if (arg == "--analytics") {
            if (!next("a mode")) return std::nullopt;
            auto mode = sdk::analytics::ParseAnalyticsMode(value);
            if (!mode) {
                error = "--analytics takes one of " + std::string(sdk::analytics::kAnalyticsModeValues) + ", not " +
                        engine::Quoted(value);
                return std::nullopt;
            }
            options.analytics = *mode;
        } else if (arg == "--review") {
            if (!next("a mode")) return std::nullopt;
            auto mode = sdk::review::ParseReviewMode(value);
            if (!mode) {
                error = "--review takes one of " + std::string(sdk::review::kReviewModeValues) + ", not " +
                        engine::Quoted(value);
                return std::nullopt;
            }
            options.review = *mode;
        } else {
            error = "unknown option " + engine::Quoted(args[i]);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace app
