// The SDL back end's video device: one decoder and one texture per playing video player. The engine calls
// Advance for every playing player at the start of each frame; the renderer asks for the texture to draw.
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

    // Moves the player's own playback position on by `deltaTime` and decodes every frame due by then; the
    // player's time is the presentation time of the frame on show. A non-looping clip that has shown its
    // last frame for that frame's duration finishes; a looping one starts over. A clip that cannot be
    // decoded is logged once and its time follows frame time, so the scenes that watch it still move on.
    void Advance(engine::VideoPlayer& player, double deltaTime) override;
    // The frame on show for `player`; null before its first frame.
    SDL_Texture* Texture(const engine::VideoPlayer* player) const;
    // After each frame: forgets the players that have been destroyed.
    void Prune();
    // How many pictures have been uploaded so far: a frame needs drawing again when it changes.
    std::uint64_t PicturesShown() const { return _picturesShown; }

private:
    struct Playback {
        engine::Ref<engine::VideoPlayer> player;
        const engine::VideoClip* clip = nullptr;
        std::unique_ptr<VideoDecoder> decoder;  // none when the clip could not be opened
        SDL_Texture* texture = nullptr;
        std::vector<std::uint8_t> planes;  // the picture's planes one after the other, for the conversion
        double position = 0;               // seconds of playback the player has been given
        double reported = 0;               // the time last written to the player
        bool pending = false;              // the decoder holds a frame that is not yet due
        bool ended = false;                // the decoder has no more frames
        bool finished = false;             // a non-looping clip ran to its end; playing it again starts over
        std::uint64_t lastFrame = 0;       // the engine's frame count at the last call
    };

    Playback& Find(engine::VideoPlayer& player);
    void Open(Playback& playback);
    void Seek(Playback& playback, double seconds);
    void Show(Playback& playback);
    void DecodeDue(Playback& playback);

    SDL_Renderer* _renderer;
    std::uint64_t _picturesShown = 0;
    std::vector<std::unique_ptr<Playback>> _playbacks;
};

}  // namespace platform
