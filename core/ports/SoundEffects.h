// The game's sound effects as the board and the flow controller ask for them; the sound component plays them.
#pragma once

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Object.h"

// The board asks for a flip, a match and a miss at every turn, the flow controller for a win or a loss one
// second after a game ends, both through GetInstance() taken before their first frame. A card of a set played
// by ear turns with its face's own sound instead of the flip.
class SoundEffects : public engine::Component {
public:
    // The most recently woken sound component; none before the first one or once it is destroyed.
    static SoundEffects* GetInstance() { return instance.Get(); }

    virtual void PlayFlipCardAudioClip() = 0;
    virtual void PlayGoodMatchAudioClip() = 0;
    virtual void PlayBadMatchAudioClip() = 0;
    virtual void PlayWinAudioClip() = 0;
    virtual void PlayLoseClip() = 0;
    // The sound of a card's face (an instrument), as the card turns face up; none plays nothing.
    virtual void PlayFaceAudioClip(engine::AudioClip* clip) = 0;

protected:
    void Awake() override { instance = this; }

private:
    static inline engine::Ref<SoundEffects> instance;
};
