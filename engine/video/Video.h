// The video model: a player with an enabled flag and a playback time; a back end that draws decodes it.
#pragma once

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace engine {

class VideoPlayer;

// How playback time moves. Without a device (headless) it follows frame time; the SDL back end sets it from
// the presentation times of the frames it decodes.
class VideoDevice {
public:
    virtual ~VideoDevice() = default;
    // Once a frame, for every playing player on an active object, with the frame time.
    virtual void Advance(VideoPlayer& player, double deltaTime) = 0;
    // Seconds of frame time until the player's next picture comes on show (or its clip ends); 0 when its time
    // moves with every frame.
    virtual double SecondsToNextPicture(const VideoPlayer& player) const = 0;
};

class VideoPlayer : public Component {
public:
    template <class C>
    static void Describe(TypeBuilder<C>& t) {
        t.Field("clip", &VideoPlayer::_clip)
            .Field("playOnAwake", &VideoPlayer::_playOnAwake)
            .Field("isLooping", &VideoPlayer::_isLooping)
            .State("time", &VideoPlayer::_time)
            .State("isPlaying", &VideoPlayer::_isPlaying);
    }
    VideoClip* Clip() const { return _clip; }
    double Time() const { return _time; }  // seconds of playback
    void SetTime(double seconds) { _time = seconds; }
    bool IsPlaying() const { return _isPlaying; }
    bool IsLooping() const { return _isLooping; }
    void Play() { _isPlaying = true; }
    void Stop() {
        _isPlaying = false;
        _time = 0;
    }
    void Finish() { _isPlaying = false; }

protected:
    void Awake() override {
        if (_playOnAwake) Play();
    }

private:
    VideoClip* _clip = nullptr;
    bool _playOnAwake = true;
    bool _isLooping = false;
    double _time = 0;
    bool _isPlaying = false;
};

}  // namespace engine
