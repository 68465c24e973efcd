// What the game says to a screen reader, in the player's language: the names of cards and icon buttons, and
// the announcements of a turn, a level's end and an ad.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/ui/Accessible.h"

namespace engine {
class Engine;
class GameObject;
class Sprite;
}  // namespace engine

class MemoryGameCard;

// The phrases; `{n}` and `{s}` are filled in by Say.
enum class Fala {
    CartaVirada,     // "Card {n} of {s}, face down"
    CartaFace,       // "Card {n}, {s}"
    CartaAchada,     // "Card {n}, found"
    Pausa,           // "Pause"
    SomLigado,       // "Sound on"
    SomDesligado,    // "Sound off"
    SemAnuncio,      // "{s}, no ad available"
    Par,             // "Pair"
    NaoPar,          // "Not a pair"
    JogadasRestam,   // "{n} moves left"
    Vitoria,         // "Victory, {n} stars"
    Derrota,         // "Out of moves"
    AnuncioAberto,   // "Ad playing"
    AnuncioFechado,  // "Ad closed"
    MenosCartas,     // "Fewer cards"
    MaisCartas,      // "More cards"
};

// The phrase in the engine's stored language, with `{n}` and `{s}` replaced.
std::string Say(engine::Engine& engine, Fala fala, long n = 0, const std::string& s = {});

// A face's spoken name: the word on it if it shows one (a sum read "3 plus 4"), else the picture's name from
// the installed namer, else the picture's file name.
std::string FaceName(engine::Engine& engine, const engine::Sprite* picture, const std::string& word);

// How a picture is named in `language` (0 English, 1 Portuguese); none when it has no name.
using PictureNamer = std::string (*)(engine::Engine& engine, const engine::Sprite& picture, int language);
// The card sets install theirs: a picture is named by the word it carries in the word cards' set.
void InstallPictureNamer(PictureNamer namer);

// The face of a card, as announced when it turns.
std::string CardFaceName(const MemoryGameCard& card);

// Pushes a text to what the screen reader says next.
void Announce(engine::Engine& engine, std::string text);

// On an icon button's object: the button's spoken name.
class NomeFalado : public engine::Component, public engine::Speaks {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_fala", &NomeFalado::_fala);
    }
    void Speak(engine::AccessibleNode& node) const override;

private:
    int _fala = static_cast<int>(Fala::Pausa);
};

// On a screen's object: says one phrase as the screen shows and another as it goes (the ad playing).
class FalaAoMostrar : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_aoMostrar", &FalaAoMostrar::_aoMostrar).Field("_aoEsconder", &FalaAoMostrar::_aoEsconder);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _aoMostrar = static_cast<int>(Fala::AnuncioAberto);
    int _aoEsconder = static_cast<int>(Fala::AnuncioFechado);
};
