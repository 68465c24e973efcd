// The mode screens' two text tables.
#include "core/modes/ModeTexts.h"

#include <array>

namespace {

// Holds the texts as one table with a row per ModeText and a column per language, filled once at
// start-up. ModeString picks the row by the enum's number, so the two orders must stay the same.
struct Texts {
    const char* en;
    const char* pt;
};

const std::array<std::array<std::string, 2>, 26> kTexts = [] {
    const Texts list[] = {
        {"Levels", "Níveis"},
        {"Free play", "Jogo livre"},
        {"Two players", "Dois jogadores"},
        {"Against the computer", "Contra o computador"},
        {"Mode", "Modo"},
        {"Cards", "Cartas"},
        {"Start", "Começar"},
        {"Back", "Voltar"},
        {"Menu", "Menu"},
        {"Play Again", "Jogar Novamente"},
        {"Easy", "Fácil"},
        {"Medium", "Médio"},
        {"Hard", "Difícil"},
        {"Player 1", "Jogador 1"},
        {"Player 2", "Jogador 2"},
        {"You", "Você"},
        {"Computer", "Computador"},
        {"turn", "vez"},
        {"Moves", "Jogadas"},
        {"Time", "Tempo"},
        {"Best", "Recorde"},
        {"New best!", "Novo recorde!"},
        {"wins!", "venceu!"},
        {"Draw!", "Empate!"},
        {"pairs", "pares"},
        {"pair", "par"},
    };
    // This checks the number of rows only; a row out of order still compiles and shows the wrong
    // text.
    static_assert(sizeof list / sizeof list[0] == 26, "one pair of texts for every ModeText");
    std::array<std::array<std::string, 2>, 26> texts;
    // Copied into strings so that ModeString can return references that stay valid while the
    // program runs.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = {list[i].en, list[i].pt};
    return texts;
}();

}  // namespace

const std::string& ModeString(ModeText text, int language) {
    // FreePlay is 1, so in language 2 it reads row 1, column 1: "Jogo livre".
    return kTexts[static_cast<std::size_t>(text)][language == 2 ? 1 : 0];
}
