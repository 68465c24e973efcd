// The splash video through libvpx: its presentation times, a video player's time following them, and its
// pictures drawn as SDL converts and blends them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/ui/Ui.h"
#include "engine/video/Video.h"
#include "platform/sdl/VideoDecoder.h"
#include "platform/sdl/Vpx.h"
#include "sdl/SdlTestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::VideoDecoder;

const fs::path kSplash = fs::path(MEMORY_GAME_ASSETS_DIR) / "video/splash.ivf";
constexpr double kFrame = 1.0 / 30;

TEST(VideoDecoder, SplashFramesRiseByOneThirtiethToNearlyEightSeconds) {
    std::string error;
    auto decoder = VideoDecoder::Open(kSplash, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->Width(), 540);
    EXPECT_EQ(decoder->Height(), 960);
    EXPECT_NEAR(decoder->FrameDuration(), kFrame, 1e-9);
    EXPECT_NEAR(decoder->Duration(), 8.0, 1e-3);
    EXPECT_EQ(decoder->Time(), -1);

    std::vector<double> times;
    while (decoder->Next()) {
        times.push_back(decoder->Time());
        platform::VideoPicture picture = decoder->Picture();
        ASSERT_TRUE(picture.planes[0] && picture.planes[1] && picture.planes[2]);
        ASSERT_GE(picture.pitches[0], picture.width);
        ASSERT_GE(picture.pitches[1], picture.width / 2);
        ASSERT_EQ(picture.width, 540);
        ASSERT_EQ(picture.matrix, platform::YuvMatrix::Bt601);
    }
    EXPECT_TRUE(decoder->LastError().empty()) << decoder->LastError();
    ASSERT_EQ(times.size(), 240u);
    EXPECT_EQ(times.front(), 0.0);
    for (std::size_t i = 1; i < times.size(); ++i) ASSERT_NEAR(times[i] - times[i - 1], kFrame, 1e-6) << "frame " << i;
    EXPECT_NEAR(times.back(), 8.0 - kFrame, 1e-6);

    ASSERT_TRUE(decoder->Rewind());
    ASSERT_TRUE(decoder->Next());
    EXPECT_EQ(decoder->Time(), 0.0);
}

TEST(VideoDecoder, FileThatIsNoVp9ClipIsRefusedByName) {
    sdl_testing::TempDir dir;
    std::ifstream in(kSplash, std::ios::binary);
    const std::string splash((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir.Path() / name, std::ios::binary) << bytes;
        return dir.Path() / name;
    };
    std::string otherCodec = splash;
    otherCodec.replace(8, 4, "AV01");
    const fs::path files[] = {dir.Path() / "missing.ivf", write("notes.ivf", "not a video"),
                              write("cut.ivf", splash.substr(0, splash.size() - 100)), write("av1.ivf", otherCodec),
                              write("empty.ivf", splash.substr(0, 32))};
    for (const fs::path& file : files) {
        std::string error;
        EXPECT_FALSE(VideoDecoder::Open(file, error)) << file;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    // The code a file names goes into the line escaped: a garbage one holds no terminal control or bare byte.
    std::string garbage = splash;
    garbage.replace(8, 4, std::string("\x1b\n\0\xff", 4));
    for (const auto& [file, named] :
         {std::pair{dir.Path() / "av1.ivf", std::string("(\"AV01\")")},
          std::pair{write("garbage.ivf", garbage), std::string("(\"\\x1b\\n\\x00\\xff\")")}}) {
        std::string error;
        EXPECT_FALSE(VideoDecoder::Open(file, error));
        EXPECT_NE(error.find("not VP9 video " + named), std::string::npos) << error;
    }
}

// A scene with one video player on the splash video, in a temporary assets folder.
class SplashPlayer : public ::testing::Test {
protected:
    void Open(bool looping, platform::SdlOptions window = {108, 192}) {
        fs::create_directories(_root.Path() / "video");
        fs::create_directories(_root.Path() / "scenes");
        fs::copy_file(kSplash, _root.Path() / "video/splash.ivf");
        std::ofstream(_root.Path() / "scenes/video.json")
            << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                 {"name": "Video", "rect": {"stretch": true}, "components": [
                   {"type": "VideoPlayer", "clip": "video/splash.ivf", "isLooping": )"
            << (looping ? "true" : "false") << R"(}]},
                 {"name": "Fade", "rect": {"stretch": true}, "components": [
                   {"type": "Image", "color": [0, 0, 0, 0]}]}]}]})";
        engine::RegisterEngineComponents(_types);
        _backend = sdl_testing::OpenBackend(_types, _root.Path(), {"scenes/video.json"}, window);
        ASSERT_TRUE(_backend);
        _backend->GetEngine().LoadSceneNow(0);
        _player = _backend->GetEngine().Find("Canvas/Video")->GetComponent<engine::VideoPlayer>();
        ASSERT_TRUE(_player);
    }

    sdl_testing::TempDir _root;
    engine::TypeRegistry _types;
    std::unique_ptr<platform::SdlBackend> _backend;
    engine::VideoPlayer* _player = nullptr;
};

// Whether libvpx is mapped into this process.
bool VpxMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/libvpx.so") != std::string::npos) return true;
    return false;
}

bool OnAFrame(double time) { return std::abs(time / kFrame - std::round(time / kFrame)) < 1e-4; }

TEST_F(SplashPlayer, TimeIsThePresentationTimeOfTheFrameOnShowUntilTheClipFinishes) {
    Open(false);
    const double dt = 1.0 / 60;
    double elapsed = 0, last = 0;
    int frames = 0;
    while (_player->IsPlaying() && frames < 600) {
        _backend->Frame(dt);
        elapsed += dt;
        ++frames;
        const double t = _player->Time();
        ASSERT_TRUE(OnAFrame(t)) << "time " << t << " after " << elapsed << " s";
        ASSERT_LE(t, elapsed + 1e-6);
        ASSERT_GT(t, elapsed - kFrame - 1e-6);
        ASSERT_GE(t, last);
        last = t;
    }
    EXPECT_FALSE(_player->IsPlaying());
    EXPECT_NEAR(elapsed, 8.0, dt + 1e-6);  // the last frame is shown for its full duration
    EXPECT_NEAR(_player->Time(), 8.0 - kFrame, 1e-6);
    EXPECT_TRUE(_backend->GetEngine().IsIdle());
    if (platform::vpx::kUnloads) {
        EXPECT_FALSE(VpxMapped()) << "a finished clip lets its decoder and libvpx go";
    }

    // Played again after it finished, or stopped and played, it starts over.
    for (bool stop : {false, true}) {
        if (stop) {
            for (int i = 0; i < 30; ++i) _backend->Frame(dt);
            ASSERT_NEAR(_player->Time(), 0.5, kFrame);
            _player->Stop();
        }
        _player->Play();
        _backend->Frame(dt);
        EXPECT_EQ(_player->Time(), 0.0) << (stop ? "after a stop" : "after the end");
        EXPECT_TRUE(_player->IsPlaying());
        EXPECT_TRUE(VpxMapped());
    }
}

// A window that skips the frames before the engine's next due time still shows every picture, each in the
// frame at its presentation time, and the clip still ends on time.
TEST_F(SplashPlayer, FramesAtTheDueTimesShowEveryPictureOnTime) {
    Open(false);
    _backend->Frame(1.0 / 60);
    double elapsed = 1.0 / 60;
    int frames = 1;
    while (_player->IsPlaying() && frames < 600) {
        const double due = _backend->GetEngine().SecondsUntilDue();
        ASSERT_GT(due, 0) << "at " << elapsed << " s";
        const double before = _player->Time();
        _backend->Frame(due);
        elapsed += due;
        ++frames;
        if (!_player->IsPlaying()) break;
        ASSERT_NEAR(_player->Time(), before + kFrame, 1e-6) << "the next picture, at " << elapsed << " s";
        ASSERT_NEAR(_player->Time(), elapsed, 1e-5);
    }
    EXPECT_EQ(frames, 241) << "one frame a picture, and one that ends the clip";
    EXPECT_NEAR(elapsed, 8.0, 1e-5);
    EXPECT_TRUE(_backend->GetEngine().IsIdle());
}

TEST_F(SplashPlayer, LoopingClipStartsOverAtItsEnd) {
    Open(true);
    for (int i = 0; i < 8 * 60 - 1; ++i) _backend->Frame(1.0 / 60);
    EXPECT_NEAR(_player->Time(), 8.0 - kFrame, 1e-6);
    _backend->Frame(0.05);  // 8.033 s: the first frame past the end
    EXPECT_TRUE(_player->IsPlaying());
    EXPECT_LE(_player->Time(), 0.05);
    EXPECT_TRUE(OnAFrame(_player->Time()));
}

TEST_F(SplashPlayer, WithoutLibvpxTheClipFollowsFrameTimeAfterOneInformationLine) {
    std::string ignored;
    platform::vpx::Load(ignored).reset();  // what an earlier window loaded ahead goes
    std::string& name = platform::vpx::LibraryName();
    const std::string real = name;
    name = "libvpx-not-installed.so.1";
    engine::LogCapture log;
    Open(false);
    for (int i = 0; i < 30; ++i) _backend->Frame(1.0 / 60);
    name = real;
    EXPECT_NEAR(_player->Time(), 0.5, 1e-9);
    EXPECT_TRUE(_player->IsPlaying());
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    const std::vector<std::string> info = log.Messages(engine::LogLevel::Info);
    ASSERT_EQ(std::count_if(info.begin(), info.end(),
                            [](const std::string& line) { return line.find("no video decoder") != std::string::npos; }),
              1)
        << ::testing::PrintToString(info);
    if (platform::vpx::kUnloads) {
        EXPECT_FALSE(VpxMapped()) << "nothing of the decoder stays loaded";
    }
}

// The splash's picture at the window's own size, the clip alone or under a fade, is what SDL's software
// renderer shows of it: the picture converted by SDL from YUV, copied, and blended over black under the fade.
// Its first second plays under an opaque cover, whose frames are decoded only once it is uncovered.
TEST_F(SplashPlayer, PictureFillingTheWindowIsWhatSdlShowsOfItPlainAndFadedAfterACover) {
    Open(false, {540, 960});
    auto* fade = _backend->GetEngine().Find("Canvas/Fade")->GetComponent<engine::Image>();
    fade->SetColor({0, 0, 0, 1});
    for (int i = 0; i < 60; ++i) _backend->Frame(1.0 / 60);
    ASSERT_NEAR(_player->Time(), 1.0, 1e-6) << "a covered clip's time goes on frame by frame";
    // The same picture from a decoder of its own, converted by SDL.
    std::string error;
    auto decoder = VideoDecoder::Open(kSplash, error);
    ASSERT_TRUE(decoder) << error;
    while (decoder->Time() < _player->Time() - 1e-6) ASSERT_TRUE(decoder->Next());
    const platform::VideoPicture picture = decoder->Picture();
    std::vector<std::uint8_t> planes;
    for (int plane = 0; plane < 3; ++plane)
        for (int y = 0; y < (plane == 0 ? 960 : 480); ++y) {
            const std::uint8_t* row = picture.planes[plane] + static_cast<std::ptrdiff_t>(y) * picture.pitches[plane];
            planes.insert(planes.end(), row, row + (plane == 0 ? 540 : 270));
        }
    SDL_Surface* converted = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(converted && window);
    SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_BT601);
    ASSERT_EQ(SDL_ConvertPixels(540, 960, SDL_PIXELFORMAT_IYUV, planes.data(), 540, SDL_PIXELFORMAT_RGB888,
                                converted->pixels, converted->pitch),
              0);
    for (const float opacity : {0.0f, 0.5f, 0.8f}) {
        fade->SetColor({0, 0, 0, opacity});
        SDL_FillRect(window, nullptr, 0);
        SDL_SetSurfaceBlendMode(converted, opacity > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetSurfaceAlphaMod(converted, static_cast<std::uint8_t>(std::lround((1 - opacity) * 255)));
        ASSERT_EQ(SDL_BlitSurface(converted, nullptr, window, nullptr), 0);
        platform::RgbaImage frame;
        ASSERT_TRUE(_backend->ReadFrame(frame, error)) << error;
        ASSERT_EQ(frame.width, 540);
        ASSERT_EQ(frame.height, 960);
        int wrong = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(static_cast<const Uint32*>(window->pixels)[y * window->pitch / 4 + x], window->format, &r,
                           &g, &b);
                const platform::Pixel p = frame.At(x, y);
                wrong += p.r != r || p.g != g || p.b != b;
            }
        EXPECT_EQ(wrong, 0) << "pixels unlike SDL's under a fade of " << opacity;
    }
    SDL_FreeSurface(converted);
    SDL_FreeSurface(window);
}

// A frame that cannot be decoded halfway through: one error line naming the clip, and the clip plays on to
// its end on time, the last good picture on show until then and after (when its decoder has gone).
TEST_F(SplashPlayer, DamagedFrameIsOneErrorLineAndTheClipStillEndsOnTime) {
    std::ifstream in(kSplash, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Frame 120's bytes, after the file's header and the frames before it, each behind a 12-byte header that
    // starts with its size.
    auto sizeAt = [&](std::size_t at) {
        std::size_t size = 0;
        for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<unsigned char>(bytes[at + i]);
        return size;
    };
    std::size_t at = 32;
    for (int frame = 0; frame < 120; ++frame) at += 12 + sizeAt(at);
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + 12), sizeAt(at), '\xff');
    engine::LogCapture log;
    Open(false);
    std::ofstream(_root.Path() / "video/splash.ivf", std::ios::binary | std::ios::trunc) << bytes;
    auto shown = [&] {
        platform::RgbaImage frame;
        std::string error;
        EXPECT_TRUE(_backend->ReadFrame(frame, error)) << error;
        return frame.bytes;
    };
    std::vector<std::uint8_t> lastGood;
    int frames = 0;
    for (; _player->IsPlaying() && frames < 600; ++frames) {
        _backend->Frame(1.0 / 60);
        if (frames == 238) lastGood = shown();  // 3.98 s: frame 119 on show
        if (frames == 300) {
            EXPECT_TRUE(shown() == lastGood) << "after the damaged frame";
        }
    }
    EXPECT_EQ(frames, 480) << "the clip ends after its 8 s";
    EXPECT_TRUE(shown() == lastGood) << "after the end";
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("splash.ivf"), std::string::npos) << errors[0];
}

}  // namespace
