// The SDL back end on a small fixture scene: what a screenshot shows (colours where the scene puts them, a
// turned card narrowed and mirrored, UTF-8 labels, shrink-to-fit, the video frame), windows of other shapes, sound and
// the still screen, and a picture covering the whole window unstretched.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Ui.h"
#include "engine/video/Video.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/SdlAudio.h"
#include "sdl/SdlTestSupport.h"

namespace {

using platform::Pixel;
using platform::RgbaImage;
using sdl_testing::CanvasPixel;
using sdl_testing::Describe;
using sdl_testing::Near;

constexpr float kScale = 0.5f;  // the default 540 x 960 window shows the 1080 x 1920 canvas at half size
const Pixel kBackground{51, 51, 64, 255};

class SmokeScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents(_types);
        _backend = sdl_testing::OpenBackend(_types, sdl_testing::FixtureRoot(), {"scenes/smoke.json"}, _options);
        ASSERT_TRUE(_backend);
        _backend->GetEngine().LoadSceneNow(0);
    }

    // A screenshot after `frames` frames of 1/60 s, read back from its PNG file.
    RgbaImage Shot(int frames = 3) {
        for (int i = 0; i < frames; ++i) _backend->Frame(1.0 / 60);
        sdl_testing::TempDir dir;
        const std::string file = (dir.Path() / "shot.png").string();
        std::string error;
        EXPECT_TRUE(_backend->Screenshot(file, error)) << error;
        RgbaImage image;
        EXPECT_TRUE(platform::ReadPng(file, image, error)) << error;
        return image;
    }

    // Frames of `step` seconds until the scene's clip has ended; a clip still playing after a minute fails the
    // test instead of hanging it.
    void PlayClipToItsEnd(double step) {
        auto* video = _backend->GetEngine().Find("Canvas/Video")->GetComponent<engine::VideoPlayer>();
        for (double played = 0; video->IsPlaying(); played += step) {
            ASSERT_LT(played, 60.0) << "the clip never ends";
            _backend->Frame(step);
        }
    }

    platform::SdlOptions _options;
    engine::TypeRegistry _types;
    std::unique_ptr<platform::SdlBackend> _backend;
};

// Pixels of a canvas box (x, y, width, height) that pass `match`, with the columns and rows they span.
struct Found {
    int count = 0, left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    int Width() const { return right - left + 1; }
};

template <class Match>
Found Scan(const RgbaImage& image, engine::Rect box, Match match) {
    Found found;
    for (int y = static_cast<int>(box.y * kScale); y < static_cast<int>((box.y + box.height) * kScale); ++y)
        for (int x = static_cast<int>(box.x * kScale); x < static_cast<int>((box.x + box.width) * kScale); ++x) {
            if (!match(image.At(x, y))) continue;
            ++found.count;
            found.left = std::min(found.left, x);
            found.right = std::max(found.right, x);
            found.top = std::min(found.top, y);
            found.bottom = std::max(found.bottom, y);
        }
    return found;
}

TEST_F(SmokeScene, ColoursAreWhereTheSceneDrawsThem) {
    RgbaImage image = Shot();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    struct Case {
        const char* what;
        engine::Vec2 canvas;
        Pixel expected;
    };
    const Case cases[] = {
        {"background", {1000, 60}, kBackground},
        {"block", {60, 60}, {230, 153, 26, 255}},
        {"right of the block", {260, 60}, kBackground},
        // The card turned by 60 degrees: 200 of its 400 units wide, about its centre at x 290.
        {"card, left half", {240, 860}, {255, 0, 0, 255}},
        {"card, right half", {340, 860}, {0, 0, 255, 255}},
        {"left of the narrowed card", {175, 860}, kBackground},
        {"right of the narrowed card", {405, 860}, kBackground},
        // The card turned by 120 degrees shows its picture mirrored.
        {"turned card, left half", {740, 860}, {0, 0, 255, 255}},
        {"turned card, right half", {840, 860}, {255, 0, 0, 255}},
        {"left of the turned card", {675, 860}, kBackground},
        {"video frame", {540, 360}, {0, 192, 0, 255}},
        {"above the video", {540, 195}, kBackground},
    };
    for (const Case& c : cases) {
        Pixel p = CanvasPixel(image, c.canvas, kScale);
        EXPECT_TRUE(Near(p, c.expected.r, c.expected.g, c.expected.b, 12))
            << c.what << ": " << Describe(p) << ", expected " << Describe(c.expected);
    }
    Found card = Scan(image, {100, 859, 400, 2}, [](Pixel p) { return !Near(p, 51, 51, 64, 8); });
    EXPECT_NEAR(card.Width(), 200 * kScale, 2) << "a card at half its turn is half as wide";
}

TEST_F(SmokeScene, LabelsDrawUtf8TextAndShrinkToFit) {
    RgbaImage image = Shot();
    auto white = [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    // "Configurações" and "Configuracoes" are as wide, and differ in their accents.
    Found accented = Scan(image, {40, 1280, 1000, 160}, white);
    Found plain = Scan(image, {40, 1480, 1000, 160}, white);
    ASSERT_GT(accented.count, 500);
    ASSERT_GT(plain.count, 500);
    EXPECT_NEAR(accented.Width(), plain.Width(), plain.Width() * 0.05);
    EXPECT_LT(static_cast<float>(accented.top), 1280 * kScale + (static_cast<float>(plain.top) - 1480 * kScale))
        << "the tilde rises above the plain line";
    int differing = 0;
    for (int y = 0; y < static_cast<int>(160 * kScale); ++y)
        for (int x = static_cast<int>(40 * kScale); x < static_cast<int>(1040 * kScale); ++x)
            differing += white(image.At(x, static_cast<int>(1280 * kScale) + y)) !=
                         white(image.At(x, static_cast<int>(1480 * kScale) + y));
    EXPECT_GT(differing, 30);

    // 200-unit text that cannot fit its 400 x 100 box is shrunk into it.
    auto yellow = [](Pixel p) { return p.r > 180 && p.g > 180 && p.b < 100; };
    Found fitted = Scan(image, {0, 1650, 1080, 220}, yellow);
    ASSERT_GT(fitted.count, 100);
    EXPECT_GE(fitted.left, 340 * kScale - 1);
    EXPECT_LE(fitted.right, 740 * kScale + 1);
    EXPECT_GE(fitted.top, 1710 * kScale - 1);
    EXPECT_LE(fitted.bottom, 1810 * kScale + 1);
}

// A clip covers its rectangle: a square clip in a rectangle twice as tall as it is wide fills it, its sides
// cut, instead of leaving bands above and below (a 9:16 splash on a taller phone).
TEST_F(SmokeScene, AClipCoversItsRectangle) {
    _backend->GetEngine().Find("Canvas/Video")->Transform().sizeDelta = {300, 600};
    RgbaImage image = Shot();
    for (engine::Vec2 point : {engine::Vec2{540, 80}, {540, 360}, {540, 640}, {400, 360}, {680, 360}}) {
        Pixel p = CanvasPixel(image, point, kScale);
        EXPECT_TRUE(Near(p, 0, 192, 0, 12)) << point.x << "," << point.y << ": " << Describe(p);
    }
    for (engine::Vec2 point : {engine::Vec2{540, 40}, {540, 680}, {370, 360}})
        EXPECT_TRUE(Near(CanvasPixel(image, point, kScale), kBackground.r, kBackground.g, kBackground.b, 12))
            << "outside the rectangle at " << point.x << "," << point.y;
}

// A window of another shape than 9:16: the canvas grows to a taller window's shape, and turns on its side
// for a wider one (2.22:1: 2400 x 1080); the background covers the whole window in both, and taps map through
// the same view.
class ShapedWindow : public SmokeScene, public ::testing::WithParamInterface<bool> {
protected:
    ShapedWindow() { _options = GetParam() ? platform::SdlOptions{540, 1200} : platform::SdlOptions{1200, 540}; }
};

TEST_P(ShapedWindow, FillsTheWindowWithoutBlackBars) {
    const bool tall = GetParam();
    RgbaImage image = Shot();
    const engine::Vec2 canvas = _backend->GetEngine().CanvasSize();
    EXPECT_NEAR(canvas.x, tall ? 1080 : 2400, 1e-3);
    EXPECT_NEAR(canvas.y, tall ? 2400 : 1080, 1e-3);
    for (auto [x, y] :
         {std::pair{5, 5}, {image.width - 5, 5}, {5, image.height - 5}, {image.width - 5, image.height - 5}})
        EXPECT_TRUE(Near(image.At(x, y), kBackground.r, kBackground.g, kBackground.b, 8))
            << x << "," << y << ": " << Describe(image.At(x, y));
    // The block anchored to the top-left corner keeps to the canvas's corner, which is the window's.
    const float scale = 0.5f;
    const int block = static_cast<int>(60 * scale);
    EXPECT_TRUE(Near(image.At(block, block), 230, 153, 26, 12)) << Describe(image.At(block, block));
    engine::Vec2 topLeft = _backend->WindowToCanvas(0, 0);
    engine::Vec2 bottomRight = _backend->WindowToCanvas(canvas.x * scale, canvas.y * scale);
    EXPECT_NEAR(topLeft.x, 0, 1e-2);
    EXPECT_NEAR(topLeft.y, 0, 1e-2);
    EXPECT_NEAR(bottomRight.x, canvas.x, 1e-2);
    EXPECT_NEAR(bottomRight.y, canvas.y, 1e-2);
}

// A picture spread over the whole window keeps its proportions and covers it, cut where it sticks out: one
// three times as wide as tall, its left third red, shows only its blue middle in the tall window; in the wide
// one (2.22:1) its red reaches 27.5% of the way across, where a stretched third would reach 33%.
TEST_P(ShapedWindow, APictureOverTheWholeWindowCoversItUnstretched) {
    engine::Engine& engine = _backend->GetEngine();
    auto* background = engine.Find("Canvas/Background")->GetComponent<engine::Image>();
    background->SetSprite(engine.Assets().Load<engine::Sprite>("sprites/thirds.png"));
    background->SetColor({1, 1, 1, 1});
    const RgbaImage image = Shot();
    const bool tall = GetParam();
    const int row = image.height - 8;  // below the scene's other objects
    const struct {
        float across;
        bool red;
    } expected[] = {{0.01f, !tall}, {0.25f, !tall}, {0.305f, false}, {0.99f, false}};
    for (const auto& e : expected) {
        const int x = static_cast<int>(e.across * static_cast<float>(image.width));
        const Pixel p = image.At(x, row);
        EXPECT_TRUE(e.red ? Near(p, 255, 0, 0, 16) : Near(p, 0, 0, 255, 16))
            << x << "," << row << " should be " << (e.red ? "red" : "blue") << ": " << Describe(p);
    }
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, ShapedWindow, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& shape) { return shape.param ? "Tall" : "Wide"; });

TEST_F(SmokeScene, StillScreenDrawsNoFrames) {
    PlayClipToItsEnd(0.1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(_backend->GetEngine().IsIdle());
    const std::uint64_t drawn = _backend->FramesDrawn();
    _backend->Advance(0.3);
    EXPECT_EQ(_backend->FramesDrawn(), drawn);
    // The finished clip's last frame stays on screen.
    EXPECT_TRUE(Near(CanvasPixel(Shot(0), {540, 360}, kScale), 0, 192, 0, 12));
}

// A frame that would show what the window shows is not drawn: the 10 fps clip in 60 frames a second is
// drawn once a picture, and anything else that changes is drawn in the frame it changes.
TEST_F(SmokeScene, OnlyFramesThatChangeAreDrawn) {
    _backend->Frame(1.0 / 60);
    const std::uint64_t start = _backend->FramesDrawn();
    for (int i = 0; i < 60; ++i) _backend->Frame(1.0 / 60);
    EXPECT_EQ(_backend->FramesDrawn() - start, 10u) << "one a picture";
    PlayClipToItsEnd(1.0 / 60);
    if (HasFatalFailure()) return;
    const std::uint64_t still = _backend->FramesDrawn();
    _backend->Frame(1.0 / 60);
    EXPECT_EQ(_backend->FramesDrawn(), still);
    _backend->GetEngine().Find("Canvas/Block")->GetComponent<engine::Image>()->SetColor({0, 0, 1, 1});
    _backend->Frame(1.0 / 60);
    EXPECT_EQ(_backend->FramesDrawn(), still + 1);
}

// A translucent item over the whole window is drawn over a cleared window, frame after frame, not over the
// frames before it.
TEST_F(SmokeScene, ATranslucentCoverShowsTheClearedWindowUnderIt) {
    _backend->GetEngine().Find("Canvas/Background")->GetComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.25f, 0.5f});
    const Pixel p = CanvasPixel(Shot(6), {1060, 1900}, kScale);
    EXPECT_TRUE(Near(p, 26, 26, 32, 3)) << Describe(p);
}

// A black fade over the whole window darkens what is under it as a blended box would, whether that is one
// picture covering the window (drawn see-through over black) or several items (drawn once into a texture,
// again when one of them changes).
TEST_F(SmokeScene, AFadeDarkensWhatItCovers) {
    engine::Engine& engine = _backend->GetEngine();
    engine.Find("Canvas/Fade")->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
    RgbaImage image = Shot();
    struct Case {
        const char* what;
        engine::Vec2 canvas;
        Pixel expected;
    };
    const Case faded[] = {
        {"background", {1000, 60}, {26, 26, 32, 255}},
        {"block", {60, 60}, {115, 77, 13, 255}},
        {"card", {240, 860}, {128, 0, 0, 255}},
        {"video frame", {540, 360}, {0, 96, 0, 255}},
    };
    for (const Case& c : faded) {
        const Pixel p = CanvasPixel(image, c.canvas, kScale);
        EXPECT_TRUE(Near(p, c.expected.r, c.expected.g, c.expected.b, 8))
            << c.what << ": " << Describe(p) << ", expected " << Describe(c.expected);
    }
    engine.Find("Canvas/Block")->GetComponent<engine::Image>()->SetColor({0, 0, 1, 1});
    Pixel p = CanvasPixel(Shot(1), {60, 60}, kScale);
    EXPECT_TRUE(Near(p, 0, 0, 128, 8)) << "a change under the fade shows: " << Describe(p);
    engine.Find("Canvas/Video")->Transform().sizeDelta = {4000, 4000};
    p = CanvasPixel(Shot(), {60, 60}, kScale);
    EXPECT_TRUE(Near(p, 0, 96, 0, 8)) << "the clip alone under the fade: " << Describe(p);
}

// Exactly so: each colour byte under the fade is kept in proportion to the fade's complement, 191 / 256 for a fade
// of 0.25, rounded down, as SDL blends over black.
TEST_F(SmokeScene, AFadeKeepsEachByteOfWhatItCoversInProportion) {
    const RgbaImage plain = Shot();
    _backend->GetEngine().Find("Canvas/Fade")->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.25f});
    const RgbaImage faded = Shot(0);
    ASSERT_EQ(faded.bytes.size(), plain.bytes.size());
    int wrong = 0;
    for (std::size_t i = 0; i < plain.bytes.size(); ++i)
        wrong += i % 4 != 3 && faded.bytes[i] != (plain.bytes[i] * 191) >> 8;
    EXPECT_EQ(wrong, 0);
}

// A clip under an opaque cover over the whole window (a finished fade) plays on without being drawn.
TEST_F(SmokeScene, AClipUnderAnOpaqueCoverIsNotDrawn) {
    _backend->GetEngine().Find("Canvas/Fade")->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.9999999f});
    _backend->Frame(1.0 / 60);
    const std::uint64_t start = _backend->FramesDrawn();
    for (int i = 0; i < 60; ++i) _backend->Frame(1.0 / 60);
    EXPECT_EQ(_backend->FramesDrawn(), start);
    EXPECT_TRUE(Near(CanvasPixel(Shot(0), {540, 360}, kScale), 0, 0, 0, 2));
}

TEST_F(SmokeScene, OneShotsOverlapAndTheListenerVolumeIsTheMastersVolume) {
    _backend->Frame(1.0 / 60);
    EXPECT_EQ(_backend->GetEngine().GetAudioDevice(), nullptr) << "the output opens after the frame after the first";
    _backend->Frame(1.0 / 60);
    auto* audio = dynamic_cast<platform::SdlAudio*>(_backend->GetEngine().GetAudioDevice());
    ASSERT_TRUE(audio) << "the dummy audio driver opens an output";
    const std::filesystem::path wav = std::filesystem::path(MEMORY_GAME_ASSETS_DIR) / "sounds/victory.wav";
    engine::AssetStore store(wav.parent_path());
    engine::AudioClip* clip = store.Load<engine::AudioClip>("victory.wav");
    audio->PlayOneShot(*clip, 1.0f);
    audio->PlayOneShot(*clip, 0.4f);
    EXPECT_EQ(audio->Playing(), 2);
    _backend->GetEngine().SetListenerVolume(0.5f);
    EXPECT_EQ(audio->MasterVolume(), 64);
}

// A WAV whose RIFF sizes lie plays what it holds, with one line saying so; an honest one plays without a word.
TEST_F(SmokeScene, ASoundWhoseSizesLiePlaysWithOneLine) {
    _backend->Frame(1.0 / 60);
    _backend->Frame(1.0 / 60);
    auto* audio = dynamic_cast<platform::SdlAudio*>(_backend->GetEngine().GetAudioDevice());
    ASSERT_TRUE(audio);
    std::ifstream in(std::filesystem::path(MEMORY_GAME_ASSETS_DIR) / "sounds/victory.wav", std::ios::binary);
    const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto lie = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = wav;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* line;  // what the line says; none for an honest file
    } cases[] = {
        {"honest.wav", wav, nullptr},
        {"riff.wav", lie(4, 1000), "the RIFF header says 1000 bytes follow, the file has 132336"},
        {"data.wav", lie(40, 0x7fffffff), "its \"data\" chunk says 2147483647 bytes, the file has 132300 after it"},
        {"cut.wav", wav.substr(0, 60000), "the RIFF header says 132336 bytes follow, the file has 59992"},
    };
    sdl_testing::TempDir dir;
    engine::AssetStore store(dir.Path());
    for (const auto& c : cases) {
        std::ofstream(dir.Path() / c.name, std::ios::binary) << c.bytes;
        engine::LogCapture log;
        const int before = audio->Playing();
        audio->PlayOneShot(*store.Load<engine::AudioClip>(c.name), 1.0f);
        EXPECT_EQ(audio->Playing(), before + 1) << c.name << " plays";
        const auto lines = log.Lines();
        if (!c.line) {
            EXPECT_TRUE(lines.empty()) << c.name << ": " << lines.front().message;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].message, std::string(c.name) + ": the sound's sizes do not add up (" + c.line +
                                        "); it plays what the file holds");
    }
}

// A picture that cannot be decoded, and a sprite the scene could not load (which said so as it loaded), are a
// plain grey box; the decode's failure writes one line naming it, the unloaded sprite none.
TEST_F(SmokeScene, APictureThatCannotBeDecodedIsAPlainBoxAndOneLineNamingIt) {
    engine::Engine& engine = _backend->GetEngine();
    const struct {
        const char* path;
        bool loads;
        int lines;
    } cases[] = {{"sprites/broken.png", true, 1}, {"../outside.png", false, 0}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        engine::GameObject* broken = engine.CreateObject("Broken", engine.Find("Canvas"));
        broken->Transform().anchoredPosition = {-300, -600};
        broken->Transform().sizeDelta = {200, 200};
        auto* image = broken->AddComponent<engine::Image>();
        image->SetSprite(c.loads ? engine.Assets().Load<engine::Sprite>(c.path) : engine.Assets().Unloadable(c.path));
        image->SetColor({1, 1, 1, 1});
        Shot();
        RgbaImage image2 = Shot();
        const Pixel p = CanvasPixel(image2, {240, 1560}, kScale);
        EXPECT_TRUE(Near(p, 153, 153, 153, 3)) << c.path << ": " << Describe(p);
        const auto lines = log.Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const auto& line) { return line.message.find(c.path) != std::string::npos; }),
                  c.lines)
            << c.path;
        EXPECT_TRUE(Near(CanvasPixel(image2, {60, 60}, kScale), 230, 153, 26, 3)) << "the rest is drawn";
        engine.Destroy(broken);
    }
}

// A header promising more pixels than the game takes is refused before the decode allocates anything.
TEST(DecodePng, APictureLargerThanTheGameTakesIsRefusedByItsHeader) {
    std::string error;
    EXPECT_EQ(platform::DecodePng(sdl_testing::FixtureRoot() / "sprites/huge.png", 64, 64, error).surface, nullptr);
    EXPECT_EQ(error, "the picture is 30000 x 30000 pixels; the game takes 1 to 4096 a side");
}

TEST(SdlBackendWithoutSound, RunsSilentWithOneInformationLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    engine::TypeRegistry types;
    engine::RegisterEngineComponents(types);
    auto backend = sdl_testing::OpenBackend(types, sdl_testing::FixtureRoot(), {"scenes/smoke.json"});
    ASSERT_TRUE(backend);
    backend->GetEngine().LoadSceneNow(0);
    backend->Frame(1.0 / 60);  // the output is opened after the frame after the first
    backend->Frame(1.0 / 60);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(backend->HasAudio());
    EXPECT_EQ(backend->GetEngine().GetAudioDevice(), nullptr);
    auto lines = log.Messages(engine::LogLevel::Info);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("No audio device", 0) == 0; }),
              1);
}

}  // namespace
