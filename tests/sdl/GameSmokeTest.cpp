// The whole game on the SDL back end with the dummy drivers: the splash video plays, the fade covers the
// screen before the game scene loads, the game scene shows its version label, and Play deals a board. And
// the play command on a machine with no display.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/Log.h"
#include "engine/ui/Ui.h"
#include "engine/video/Video.h"
#include "game/Registration.h"
#include "presentation/Textos.h"
#include "sdl/SdlTestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::Pixel;
using platform::RgbaImage;

constexpr double kFrame = 1.0 / 60;
constexpr float kScale = 0.5f;

int Brightness(Pixel p) { return (p.r + p.g + p.b) / 3; }

// Pixels of the canvas rectangle `r` that pass `match`.
template <class Match>
int Count(const RgbaImage& image, engine::Rect r, Match match) {
    int count = 0;
    for (int y = static_cast<int>(r.y * kScale); y < static_cast<int>((r.y + r.height) * kScale); ++y)
        for (int x = static_cast<int>(r.x * kScale); x < static_cast<int>((r.x + r.width) * kScale); ++x)
            count += match(image.At(x, y));
    return count;
}

class Game : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh text table, so this engine stores its language as a first start does.
        Textos::Reset();
        game::RegisterComponents(_types);
        const fs::path assets = MEMORY_GAME_ASSETS_DIR;
        std::ifstream in(assets / "scenes/build.json");
        std::vector<std::string> scenes;
        for (auto& scene : engine::Json::parse(in)) scenes.push_back(scene.get<std::string>());
        _backend = sdl_testing::OpenBackend(_types, assets, scenes, {}, _data.Path());
        ASSERT_TRUE(_backend);
        _backend->GetEngine().LoadSceneNow(0);
    }

    RgbaImage Read() {
        RgbaImage image;
        std::string error;
        EXPECT_TRUE(_backend->ReadFrame(image, error)) << error;
        return image;
    }

    // Frames until `done` holds, at most `seconds` of them.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            _backend->Frame(kFrame);
        }
        return done();
    }

    engine::Engine& Engine() { return _backend->GetEngine(); }

    sdl_testing::TempDir _data;
    engine::TypeRegistry _types;
    std::unique_ptr<platform::SdlBackend> _backend;
    engine::LogCapture _log;
};

TEST_F(Game, SplashFadesOutIntoTheGameSceneWithItsVersionLabelAndDealsABoard) {
    auto* video = Engine().Find("Canvas/Video")->GetComponent<engine::VideoPlayer>();
    ASSERT_TRUE(video);
    const engine::Rect screen{0, 0, 1080, 1920};
    auto dark = [](Pixel p) { return Brightness(p) <= 8; };
    const int all = static_cast<int>(1080 * kScale) * static_cast<int>(1920 * kScale);

    // The logo is on screen before the fade starts at 5 s of video.
    ASSERT_TRUE(RunUntil([&] { return video->Time() >= 4.9; }, 6));
    const RgbaImage logo = Read();
    EXPECT_LT(Count(logo, screen, dark), all * 0.9) << "the splash video is drawn";
    auto bright = [](Pixel p) { return Brightness(p) > 60; };
    const int lit = Count(logo, screen, bright);

    // Half-way through the fade the picture is dimmed, not cut to black.
    ASSERT_TRUE(RunUntil([&] { return video->Time() >= 5.5; }, 2));
    const int dimmed = Count(Read(), screen, bright);
    EXPECT_LT(dimmed, lit * 0.9) << "the fade darkens the picture";
    EXPECT_LT(Count(Read(), screen, dark), all) << "the picture still shows through the fade";

    // Just before the game scene loads, the fade covers the whole screen.
    ASSERT_TRUE(RunUntil([&] { return video->Time() >= 6.95; }, 3));
    ASSERT_EQ(Engine().SceneIndex(), 0);
    EXPECT_EQ(Count(Read(), screen, dark), all);

    ASSERT_TRUE(RunUntil([&] { return Engine().SceneIndex() == 1; }, 1));
    engine::GameObject* fade = Engine().Find("Canvas/Fade");
    ASSERT_TRUE(fade);
    ASSERT_TRUE(RunUntil([&] { return !fade->ActiveSelf(); }, 3)) << "the game scene uncovers itself";
    ASSERT_TRUE(RunUntil([&] { return Engine().IsIdle(); }, 3)) << "the first screen comes to rest";

    RgbaImage game = Read();
    EXPECT_LT(Count(game, screen, dark), all / 100);
    engine::GameObject* version = Engine().Find("Canvas/Version");
    ASSERT_TRUE(version);
    EXPECT_NE(version->GetComponent<engine::RichText>()->ShownText().find("1.2.3"), std::string::npos);
    const int ink = Count(game, version->WorldRect(), [](Pixel p) { return Brightness(p) < 150; });
    EXPECT_GT(ink, 20) << "the version label's text is drawn";

    // Play deals the board: every card shows its back where the grid puts it, once the cards have faded in.
    engine::GameObject* play = Engine().Find("Canvas/Menu/Play");
    ASSERT_TRUE(play);
    _backend->Frame(kFrame, {play->WorldRect().Center()});
    engine::GameObject* grid = Engine().Find("Canvas/Gameplay/Board/Grid");
    ASSERT_TRUE(grid);
    ASSERT_TRUE(RunUntil([&] { return grid->ChildCount() > 0 && Engine().IsIdle(); }, 4));
    RgbaImage board = Read();
    for (int i = 0; i < grid->ChildCount(); ++i) {
        engine::Rect card = grid->Child(i)->WorldRect();
        engine::Rect left{card.x + card.width * 0.15f, card.y + card.height * 0.3f, card.width * 0.1f,
                          card.height * 0.4f};
        // A back's patterned panel is much darker than the pale game background around the cards.
        auto back = [](Pixel p) { return Brightness(p) < 160; };
        EXPECT_GT(Count(board, left, back), Count(board, left, [](Pixel) { return true; }) / 2) << "card " << i;
    }
    EXPECT_FALSE(_log.Contains("cannot load")) << "every sprite loads";
}

TEST(PlayCommand, WithoutADisplaySaysSoInOneLineAndNamesTheHeadlessOption) {
    sdl_testing::TempDir data;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " +
                                std::string(MEMORY_GAME_BINARY) + " --data-dir " + data.Path().string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
}

}  // namespace
