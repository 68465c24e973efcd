// The spoken phrases in both languages, the faces' spoken names, and the card's and icons' names on screen.
#include "core/Spoken.h"

#include <array>

#include "core/MemoryGameCard.h"
#include "core/ports/GameTexts.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Ui.h"

namespace {

// Turns game state into text for the screen reader. Say picks a phrase by its Fala number, in the
// language read from the settings at that call, and fills in the number and name. The Speak
// methods write such phrases into a node's name, while the show and hide component sends them
// through Announce. Face names come from the word on the card, then from the one installed namer,
// then from the file name.
struct Frase {
    const char* en;
    const char* pt;
};

// In the order of Fala.
constexpr std::array<Frase, 16> kFrases{{
    {"Card {n} of {s}, face down", "Carta {n} de {s}, virada para baixo"},
    {"Card {n}, {s}", "Carta {n}, {s}"},
    {"Card {n}, found", "Carta {n}, encontrada"},
    {"Pause", "Pausa"},
    {"Sound on", "Som ligado"},
    {"Sound off", "Som desligado"},
    {"{s}, no ad available", "{s}, nenhum anúncio disponível"},
    {"Pair", "Par"},
    {"Not a pair", "Não é um par"},
    {"{n} moves left", "{n} jogadas restantes"},
    {"Victory, {n} stars", "Vitória, {n} estrelas"},
    {"Out of moves", "Sem jogadas"},
    {"Ad playing", "Anúncio em exibição"},
    {"Ad closed", "Anúncio fechado"},
    {"Fewer cards", "Menos cartas"},
    {"More cards", "Mais cartas"},
}};

// The singular of the phrases that count.
constexpr Frase kUmaJogada{"1 move left", "1 jogada restante"};
constexpr Frase kUmaEstrela{"Victory, 1 star", "Vitória, 1 estrela"};

bool Portugues(engine::Engine& engine) { return IdiomaGuardado(engine.GetSettings()) == Idiomas::PORTUGUES; }

void Replace(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. An empty `from` would match without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Shared by every engine in the process; installing another namer replaces it, and null removes
// it.
PictureNamer gPictureNamer = nullptr;

}  // namespace

std::string Say(engine::Engine& engine, Fala fala, long n, const std::string& s) {
    const auto index = static_cast<std::size_t>(fala);
    // Components cast a plain int field to Fala, so the number can be out of range; a negative one
    // becomes a huge index and is caught here too.
    if (index >= kFrases.size()) return {};
    Frase frase = kFrases[index];
    // Only exactly 1 takes the singular; 0 keeps the plural, "0 moves left".
    if (fala == Fala::JogadasRestam && n == 1) frase = kUmaJogada;
    if (fala == Fala::Vitoria && n == 1) frase = kUmaEstrela;
    std::string text = Portugues(engine) ? frase.pt : frase.en;
    // The number goes in before the name, so a name that itself contains "{n}" is left as it is.
    Replace(text, "{n}", std::to_string(n));
    Replace(text, "{s}", s);
    return text;
}

std::string FaceName(engine::Engine& engine, const engine::Sprite* picture, const std::string& word) {
    if (!word.empty()) {
        std::string spoken = word;
        // Just the sign is replaced, so the spaces must come from the word: "3 + 4" reads "3 plus
        // 4".
        Replace(spoken, "+", Portugues(engine) ? "mais" : "plus");
        return spoken;
    }
    if (!picture) return {};
    // An empty answer from the namer falls through to the file name without folder and extension,
    // such as "cat" for "cat.png".
    if (gPictureNamer)
        if (std::string name = gPictureNamer(engine, *picture, Portugues(engine) ? 1 : 0); !name.empty()) return name;
    return picture->File().stem().string();
}

void InstallPictureNamer(PictureNamer namer) { gPictureNamer = namer; }

std::string CardFaceName(const MemoryGameCard& card) {
    // A word on the face is a label inside the card's turning part.
    std::string word;
    if (engine::GameObject* content = card.CardContent()) {
        engine::ForEachInTree(*content, [&](engine::GameObject& o) {
            // The first word found wins, as later objects are passed over; a label that shows
            // nothing leaves the search open.
            if (!o.ActiveInHierarchy() || !word.empty()) return false;
            if (auto* label = o.GetComponent<engine::Label>(); label && label->IsActiveAndEnabled())
                word = label->ShownText();
            return true;
        });
    }
    return FaceName(card.GetEngine(), card.FrontSprite(), word);
}

void Announce(engine::Engine& engine, std::string text) { engine.GetAccessibility().Announce(std::move(text)); }

// Cards are numbered in the order they lie on the board, counting those still on it.
void MemoryGameCard::Speak(engine::AccessibleNode& node) const {
    engine::Engine& engine = GetEngine();
    long number = 0, count = 0;
    // A card without a parent is numbered 0 of 0.
    if (engine::GameObject* board = gameObject()->Parent()) {
        for (engine::GameObject* sibling : board->Children()) {
            // Inactive cards take no number, so the others move up: with the second of four gone,
            // the last is card 3 of 3.
            auto* card = sibling->ActiveInHierarchy() ? sibling->GetComponent<MemoryGameCard>() : nullptr;
            if (!card) continue;
            ++count;
            if (card == this) number = count;
        }
    }
    // Tested first, so that the name of a face-down card never gives away its face, whether or not
    // its node is disabled.
    if (!_isShowing)
        node.name = Say(engine, Fala::CartaVirada, number, std::to_string(count));
    else if (node.disabled)
        node.name = Say(engine, Fala::CartaAchada, number);
    else
        node.name = Say(engine, Fala::CartaFace, number, CardFaceName(*this));
}

void NomeFalado::Speak(engine::AccessibleNode& node) const {
    if (static_cast<Fala>(_fala) == Fala::SemAnuncio && !node.disabled) return;  // its label says it
    // The node's present name fills "{s}": "Continue" becomes "Continue, no ad available". Phrases
    // without that mark replace the name entirely.
    node.name = Say(GetEngine(), static_cast<Fala>(_fala), 0, node.name);
}

// The phrase is built at the moment of showing, so it follows a language changed since the last
// time.
void FalaAoMostrar::OnEnable() { Announce(GetEngine(), Say(GetEngine(), static_cast<Fala>(_aoMostrar))); }

void FalaAoMostrar::OnDisable() { Announce(GetEngine(), Say(GetEngine(), static_cast<Fala>(_aoEsconder))); }
