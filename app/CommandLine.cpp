// Reading of the command line: the options of both games defined once on CLI11, with the game's own messages.
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <functional>
#include <stdexcept>

#include "core/modes/Daily.h"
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

// A bad argument, in the game's words.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// CLI11 reads "--name=" as "--name" with no value, where the game tells them apart ("--script=" is an empty
// name, "--headless=" a value where none belongs): a known option written so gets a NUL after its '=', which
// no argument can hold.
const std::string kWrittenEmpty(1, '\0');

void MarkWrittenEmpty(const CLI::App& app, std::string& arg) {
    if (arg.starts_with("--") && arg.find('=') == arg.size() - 1 &&
        app.get_option_no_throw(arg.substr(0, arg.size() - 1)))
        arg += kWrittenEmpty;
}

// The value as the player wrote it.
std::string Written(const CLI::results_t& values) {
    if (values.empty() || values.back() == kWrittenEmpty) return "";
    return values.back();
}

// An option that takes one value (the next argument, whatever it is, or the text after '='): `read` keeps it
// or throws a Refusal. `what` names the value in "--name needs WHAT".
void AddValue(CLI::App& app, const std::string& name, const std::string& what,
              std::function<void(const std::string&)> read) {
    app.add_option(name,
                   [read = std::move(read)](const CLI::results_t& values) {
                       read(Written(values));
                       return true;
                   })
        ->type_name(what)
        ->trigger_on_parse();
}

// A file or folder name: an empty one would silently mean the default.
void AddName(CLI::App& app, const std::string& name, const std::string& what, std::string& target) {
    AddValue(app, name, what, [name, what, &target](const std::string& value) {
        if (value.empty()) throw Refusal(name + " needs " + what + ", not an empty name");
        target = value;
    });
}

template <class Mode>
void AddMode(CLI::App& app, const std::string& name, std::string_view values,
             std::optional<Mode> (*parse)(std::string_view), Mode& target) {
    AddValue(app, name, "a mode", [name, values, parse, &target](const std::string& value) {
        const std::optional<Mode> mode = parse(value);
        if (!mode) throw Refusal(name + " takes one of " + std::string(values) + ", not " + engine::Quoted(value));
        target = *mode;
    });
}

// An option that takes no value: "--name=anything" is refused.
void AddFlag(CLI::App& app, const std::string& name, bool& target) {
    app.add_option(name,
                   [name, &target](const CLI::results_t& values) {
                       if (!values.empty() && !values.back().empty())
                           throw Refusal(name + " takes no value, not " + engine::Quoted(Written(values)));
                       target = true;
                       return true;
                   })
        ->expected(0, 0)
        ->trigger_on_parse();
}

void DefineOptions(CLI::App& app, Options& options) {
    app.set_help_flag();  // the game's own --help prints Usage()
    app.allow_extras();   // an unknown argument is refused by name after the rest is read
    AddFlag(app, "--headless", options.headless);
    AddFlag(app, "--help", options.help);
    AddFlag(app, "--version", options.version);
    // The folder is optional: the next argument is it unless it is another option.
    app.add_option("--check-assets",
                   [&options](const CLI::results_t& values) {
                       if (!values.empty() && values.back() == kWrittenEmpty)
                           throw Refusal("--check-assets= needs a folder");
                       options.checkAssets = Written(values);
                       return true;
                   })
        ->expected(0, 1)
        ->trigger_on_parse();
    AddName(app, "--data-dir", "a folder", options.dataDir);
    AddName(app, "--assets", "a folder", options.assetsDir);
    AddName(app, "--script", "a file", options.script);
    AddName(app, "--record", "a file", options.record);
    AddValue(app, "--seed", "a number", [&options](const std::string& value) {
        std::uint64_t seed = 0;
        if (!ParseNumber(value, seed)) throw Refusal("--seed takes a whole number, not " + engine::Quoted(value));
        options.seed = seed;
    });
    AddValue(app, "--fps", "a number", [&options](const std::string& value) {
        int fps = 0;
        if (!ParseNumber(value, fps) || fps < 1 || fps > 1000)
            throw Refusal("--fps takes a whole number from 1 to 1000, not " + engine::Quoted(value));
        options.fps = fps;
    });
    AddValue(app, "--window", "a size", [&options](const std::string& value) {
        const auto x = value.find('x');
        int width = 0, height = 0;
        if (x == std::string::npos || !ParseNumber(value.substr(0, x), width) ||
            !ParseNumber(value.substr(x + 1), height) || width < 100 || width > 4096 || height < 100 || height > 4096)
            throw Refusal("--window takes a size such as 540x1200, 100 to 4096 each, not " + engine::Quoted(value));
        options.windowWidth = width;
        options.windowHeight = height;
    });
    AddValue(app, "--date", "a date", [&options](const std::string& value) {
        int year = 0, month = 0, day = 0;
        std::optional<engine::Date> date;
        if (value.size() == 10 && value[4] == '-' && value[7] == '-' && ParseNumber(value.substr(0, 4), year) &&
            ParseNumber(value.substr(5, 2), month) && ParseNumber(value.substr(8, 2), day))
            date = daily::DateOfNumber(daily::DateNumber({year, month, day}));
        if (!date || daily::DateText(*date) != value)
            throw Refusal("--date takes a day such as 2027-01-05, years 2000 to 9999, not " + engine::Quoted(value));
        options.date = date;
    });
    AddMode(app, "--ads", sdk::ads::kAdsModeValues, sdk::ads::ParseAdsMode, options.ads);
    AddMode(app, "--analytics", sdk::analytics::kAnalyticsModeValues, sdk::analytics::ParseAnalyticsMode,
            options.analytics);
    AddMode(app, "--review", sdk::review::kReviewModeValues, sdk::review::ParseReviewMode, options.review);
}

}  // namespace

std::string ReplayOptions(const Options& options, std::uint64_t seed) {
    std::string out = "--seed " + std::to_string(seed);
    if (options.headless && options.fps != 60) out += " --fps " + std::to_string(options.fps);
    if (!options.headless &&
        (options.windowWidth != Options().windowWidth || options.windowHeight != Options().windowHeight))
        out += " --window " + std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight);
    if (options.date) out += " --date " + daily::DateText(*options.date);
    if (options.ads != sdk::ads::AdsMode::Normal)
        out += " --ads=" + ModeName(options.ads, sdk::ads::kAdsModeValues, sdk::ads::ParseAdsMode);
    if (options.analytics != sdk::analytics::AnalyticsMode::Normal)
        out += " --analytics=" +
               ModeName(options.analytics, sdk::analytics::kAnalyticsModeValues, sdk::analytics::ParseAnalyticsMode);
    if (options.review != sdk::review::ReviewMode::Normal)
        out += " --review=" + ModeName(options.review, sdk::review::kReviewModeValues, sdk::review::ParseReviewMode);
    return out;
}

std::string Usage() {
    return "usage: memory-game [--headless] [--data-dir DIR] [--seed N] [--fps N] [--script FILE] [--record FILE] "
           "[--version]\n"
           "                   [--assets DIR] [--window WxH] [--date YYYY-MM-DD] [--ads=MODE] [--analytics=MODE]\n"
           "                   [--review=MODE]\n"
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
           "  --date YYYY-MM-DD the daily game's date instead of today's\n"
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
    CLI::App app;
    DefineOptions(app, options);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads from the back
    for (std::string& arg : reversed) MarkWrittenEmpty(app, arg);
    std::string refusal;
    try {
        app.parse(reversed);
    } catch (const Refusal& e) {
        refusal = e.what();
    } catch (const CLI::ArgumentMismatch& e) {
        // Only the last argument can run out of values: an option that takes one ends the line.
        const CLI::Option* option = app.get_option_no_throw(args.back());
        refusal = option ? args.back() + " needs " + option->get_type_name() : e.what();
    } catch (const CLI::ParseError& e) {
        refusal = e.what();
    }
    // The first bad argument is the one to name: an unknown one is kept aside while the rest is read. The one
    // short option, -h, is read here too: CLI11 would read "-hx" as -h and -x, where the game knows no "-hx".
    for (const std::string& arg : app.remaining()) {
        if (arg == "-h") {
            options.help = true;
            continue;
        }
        refusal = "unknown option " + engine::Quoted(arg);
        break;
    }
    if (!refusal.empty()) {
        error = refusal;
        return std::nullopt;
    }
    return options;
}

}  // namespace app
