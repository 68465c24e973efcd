// Starting the game: the log and the seed, the engine's configuration from the assets, the back end and the
// stand-ins hooked to its frames.
#include "app/Game.h"

#include <cstdlib>
#include <ctime>

#include "app/AssetCheck.h"
#include "app/DataFolder.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace app {

namespace {

// "pt_BR.UTF-8" -> "pt_BR": the device's culture, for upper-casing.
std::string DeviceLocale() {
    // The order is the POSIX precedence, LC_ALL first. A variable set to an empty string counts as
    // unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale = value;
        locale = locale.substr(0, locale.find_first_of(".@"));
        // Tested after the cut, so "C.UTF-8" is also recognised as "C". Such a value names no
        // language, and the search goes on to the next variable.
        if (locale != "C" && locale != "POSIX") return locale;
    }
    return "en_US";
}

// Today as the device's clock and time zone count it (the page's, in the browser).
class LocalCalendar final : public engine::Calendar {
public:
    engine::Date Today() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
};

}  // namespace

std::unique_ptr<Game> Game::Start(const Options& options, std::uint64_t seed, const std::filesystem::path& dataDir,
                                  const std::filesystem::path& assets, const engine::TypeRegistry& types,
                                  const MakeBackend& makeBackend, std::string& error, int& failure) {
    engine::Log::AddSink(std::make_shared<engine::StderrLogSink>());
    engine::Random::Seed(seed);

    engine::EngineConfig config;
    config.assetsRoot = assets;
    config.dataDir = dataDir;
    config.buildScenes = BuildScenes(assets, error);
    if (config.buildScenes.empty()) {
        failure = 2;
        return nullptr;
    }
    config.version = MEMORY_GAME_VERSION;
    config.locale = DeviceLocale();

    std::unique_ptr<Game> game(new Game(options, dataDir));
    game->_backend = makeBackend(std::move(config), types, error);
    if (!game->_backend) {
        failure = 1;
        return nullptr;
    }
    engine::Engine& engine = game->GetEngine();
    if (options.date)
        game->_calendar = std::make_unique<engine::FixedCalendar>(*options.date);
    else
        game->_calendar = std::make_unique<LocalCalendar>();
    engine.SetCalendar(game->_calendar.get());
    LocalServices& services = game->_services;
    game->_backend->SetBeforeFrame([&engine, &services](double dt) { services.BeforeFrame(engine, dt); });
    game->_backend->SetBusyCheck([&services] { return services.Busy(); });
    return game;
}

}  // namespace app
