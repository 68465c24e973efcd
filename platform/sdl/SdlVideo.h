// The SDL back end's video device: one decoder and one texture per playing video player. The engine calls
// Advance for every playing player at the start of each frame; the renderer asks for the texture to draw, or
// has the picture converted straight into the window's pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/video/Video.h"
#include "platform/sdl/VideoDecoder.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlVideo : public engine::VideoDevice {
public:
    explicit SdlVideo(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlVideo() override;

    // Moves the player's own playback position on by `deltaTime`; every frame due by then comes on show, and
    // the player's time is the presentation time of the frame on show. Only the picture of the last is decoded,
    // and only once it is drawn, so a clip under a cover costs no decoding (what is owed is decoded at the
    // next draw). A non-looping clip that has shown its last frame for that frame's duration finishes; a
    // looping one starts over. A clip that cannot be decoded is logged once and its time follows frame time, so
    // the scenes that watch it still move on.
    void Advance(engine::VideoPlayer& player, double deltaTime) override;
    // Until the file's next frame comes due, or the clip's end once the last is on show; 0 before the first
    // Advance and while the time follows frame time (no decoder). In the browser, 0: the page's element moves
    // on its own and every frame reads its time.
    double SecondsToNextPicture(const engine::VideoPlayer& player) const override;
    // The frame on show for `player`, decoded and converted into its texture first when it is newer than the
    // texture; null before its first frame.
    SDL_Texture* Texture(const engine::VideoPlayer* player);
    // The size in pixels of the frame on show (decoded first); false before its first frame.
    bool PictureSize(const engine::VideoPlayer* player, int& width, int& height);
    // Converts the frame on show (decoded first) into 32-bit XRGB pixels of its own size, `pitch` bytes a row,
    // as its texture would show it, darkened as DarkenOverBlack does by `keep` below 255 (a fade over it);
    // false before its first frame.
    bool ConvertInto(const engine::VideoPlayer* player, void* pixels, int pitch, std::uint8_t keep = 255);
    // After each frame: forgets the players that have been destroyed.
    void Prune();
    // How many frames have come on show so far: a frame needs drawing again when it changes.
    std::uint64_t PicturesShown() const { return _picturesShown; }

private:
    struct Playback {
        engine::Ref<engine::VideoPlayer> player;
        const engine::VideoClip* clip = nullptr;
        std::unique_ptr<VideoDecoder> decoder;  // none when the clip could not be opened
        SDL_Texture* texture = nullptr;
        // The picture on show, in the decoder's frame buffer, which it holds (so it stays when the decoder
        // decodes on, fails or goes); converted to RGB only when drawn, so a picture under a cover never is.
        VideoPicture picture;
        int width = 0, height = 0;    // of the picture; 0 before the first
        bool textureStale = false;    // the texture holds an older picture
        double position = 0;          // seconds of playback the player has been given
        double reported = 0;          // the time last written to the player
        bool owed = false;            // the frame on show is taken but not yet decoded
        bool damaged = false;         // a frame could not be decoded: the last good picture stays
        bool ended = false;           // the file has no more frames
        bool finished = false;        // a non-looping clip ran to its end; playing it again starts over
        std::uint64_t lastFrame = 0;  // the engine's frame count at the last call
    };

    Playback& Find(engine::VideoPlayer& player);
    void Open(Playback& playback);
    void Seek(Playback& playback, double seconds);
    void Show(Playback& playback);
    Playback* Of(const engine::VideoPlayer* player) const;
    bool Convert(const Playback& playback, void* pixels, int pitch, std::uint8_t keep);
    static double End(const Playback& playback);  // when the clip finishes, once its last frame is on show
    void DecodeDue(Playback& playback);
    void Decode(Playback& playback);

    SDL_Renderer* _renderer;
    std::uint64_t _picturesShown = 0;
    std::vector<std::unique_ptr<Playback>> _playbacks;
};

}  // namespace platform
