// The splash video through FFmpeg: its presentation times, and a video player's time following them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>

#include "engine/Log.h"
#include "engine/video/Video.h"
#include "platform/sdl/Ffmpeg.h"
#include "platform/sdl/VideoDecoder.h"
#include "sdl/SdlTestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::VideoDecoder;

const fs::path kSplash = fs::path(MEMORY_GAME_ASSETS_DIR) / "video/splash.mp4";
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
        ASSERT_TRUE(picture.pixels);
        ASSERT_GE(picture.pitch, picture.width * 4);
        ASSERT_EQ(picture.width, 540);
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

TEST(VideoDecoder, FramesComeOutAsTrueColourRgba) {
    std::string error;
    auto decoder = VideoDecoder::Open(sdl_testing::FixtureRoot() / "video/green.mp4", error);
    ASSERT_TRUE(decoder) << error;
    ASSERT_TRUE(decoder->Next());
    platform::VideoPicture picture = decoder->Picture();
    const std::uint8_t* centre = picture.pixels + static_cast<std::ptrdiff_t>(picture.height / 2) * picture.pitch +
                                 static_cast<std::ptrdiff_t>(picture.width / 2) * 4;
    EXPECT_LT(centre[0], 60);   // red
    EXPECT_GT(centre[1], 150);  // green
    EXPECT_LT(centre[2], 60);   // blue
    EXPECT_EQ(centre[3], 255);  // opaque
}

TEST(VideoDecoder, FileThatIsNoVideoIsRefusedByName) {
    sdl_testing::TempDir dir;
    const fs::path notVideo = dir.Path() / "notes.mp4";
    std::ofstream(notVideo) << "not a video";
    for (const fs::path& file : {dir.Path() / "missing.mp4", notVideo}) {
        std::string error;
        EXPECT_FALSE(VideoDecoder::Open(file, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
}

// A scene with one video player on the splash video, in a temporary assets folder.
class SplashPlayer : public ::testing::Test {
protected:
    void Open(bool looping) {
        fs::create_directories(_root.Path() / "video");
        fs::create_directories(_root.Path() / "scenes");
        fs::copy_file(kSplash, _root.Path() / "video/splash.mp4");
        std::ofstream(_root.Path() / "scenes/video.json")
            << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                 {"name": "Video", "rect": {"stretch": true}, "components": [
                   {"type": "VideoPlayer", "clip": "video/splash.mp4", "isLooping": )"
            << (looping ? "true" : "false") << "}]}]}]}";
        engine::RegisterEngineComponents(_types);
        _backend = sdl_testing::OpenBackend(_types, _root.Path(), {"scenes/video.json"}, {108, 192});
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

// Whether FFmpeg's container library is mapped into this process.
bool FfmpegMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libavformat.so") != std::string::npos) return true;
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
    if (platform::ffmpeg::kUnloads) {
        EXPECT_FALSE(FfmpegMapped()) << "a finished clip lets its decoder and FFmpeg go";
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
        EXPECT_TRUE(FfmpegMapped());
    }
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

TEST_F(SplashPlayer, WithoutFfmpegTheClipFollowsFrameTimeAfterOneInformationLine) {
    std::string ignored;
    platform::ffmpeg::Load(ignored).reset();  // what an earlier window loaded ahead goes
    std::vector<std::string>& names = platform::ffmpeg::LibraryNames();
    const std::vector<std::string> real = names;
    names.back() = "libavformat-not-installed.so.1";
    engine::LogCapture log;
    Open(false);
    for (int i = 0; i < 30; ++i) _backend->Frame(1.0 / 60);
    names = real;
    EXPECT_NEAR(_player->Time(), 0.5, 1e-9);
    EXPECT_TRUE(_player->IsPlaying());
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    const std::vector<std::string> info = log.Messages(engine::LogLevel::Info);
    ASSERT_EQ(std::count_if(info.begin(), info.end(),
                            [](const std::string& line) { return line.find("no video decoder") != std::string::npos; }),
              1)
        << ::testing::PrintToString(info);
    if (platform::ffmpeg::kUnloads) {
        EXPECT_FALSE(FfmpegMapped()) << "the libraries opened before the missing one are closed again";
    }
}

}  // namespace
