// The game's languages and text keys, and the texts as core asks for them: the flow controller's language
// button switches the language and the menu reads its labels, without knowing the tables.
#pragma once

#include <string>

#include "engine/Settings.h"

namespace engine {
class Engine;
}

// The languages, as stored under "Idioma"; the flow controller also picks its logo by this value.
enum class Idiomas {
    _chaveInicial = 0,  // no language
    INGLES = 1,
    PORTUGUES = 2,
    _chaveFinal = 3,  // one past the last language
};

// The keys of the texts; a binder's `chave` holds the value in scene files. Numbers not listed carry no text.
// Slots 0 to 18 are the first table's; every text added since lives beyond it, so those slots read as before.
enum class ChaveTextos {
    _chaveInicial = 0,  // no text
    AJUDA = 1,
    JOGADAS = 2,
    MAIS_AJUDAS = 4,
    CONFIGURACOES = 5,
    SOM = 6,
    IDIOMA = 7,
    IDIOMA_SELECIONADO = 8,  // names the current language in that language
    AVALIAR = 9,
    VITORIA = 10,
    FRASE_VITORIA = 11,
    PROXIMA_FASE = 12,
    DERROTA = 13,
    FRASE_DERROTA = 14,
    JOGAR_NOVAMENTE = 15,
    MAIS_JOGADAS = 16,
    _chaveFinal = 18,    // the end of the first table: no text, in either language
    RECOMPENSA_EM = 19,  // "{n}": seconds left on the stand-in ad screen
    RECOMPENSA_GANHA = 20,
    FECHAR = 21,
    AVALIACAO_TITULO = 22,  // the stand-in rating dialog
    AVALIACAO_FRASE = 23,
    AGORA_NAO = 24,
    NIVEL = 25,  // "{n}": the level reached, on the menu's play button
    TEMPO = 26,  // the victory panel's results
    ESTRELAS = 27,
    CONTINUAR = 28,  // the pause panel
    REINICIAR = 29,
    MENU = 30,
    REINICIAR_PERGUNTA = 31,
    SIM = 32,
    NAO = 33,
    JOGAR = 34,           // the menu's play button outside the levels
    ANUNCIO_TITULO = 35,  // the stand-in ad screen
    // The other ways to play: their names in GameMode order from NIVEIS, the setup, the game and its end.
    NIVEIS = 36,
    JOGO_LIVRE = 37,
    DOIS_JOGADORES = 38,
    CONTRA_COMPUTADOR = 39,
    MODO = 40,
    CARTAS = 41,
    COMECAR = 42,
    VOLTAR = 43,
    FACIL = 44,  // the computer's strengths, in order from FACIL
    MEDIO = 45,
    DIFICIL = 46,
    JOGADOR_1 = 47,
    JOGADOR_2 = 48,
    VOCE = 49,
    COMPUTADOR = 50,
    VEZ = 51,
    RECORDE = 52,
    NOVO_RECORDE = 53,
    VENCE = 54,
    EMPATE = 55,
    PARES = 56,
    PAR = 57,
    SAIR_PERGUNTA = 58,  // Menu during a mode's game asks first
    // The start menu's line on what Play starts, one a way to play in GameMode order from DICA_NIVEIS.
    DICA_NIVEIS = 59,
    DICA_JOGO_LIVRE = 60,
    DICA_DOIS_JOGADORES = 61,
    DICA_CONTRA_COMPUTADOR = 62,
    COMO_JOGAR = 63,  // the "How to play" screen: its title and paragraphs
    COMO_JOGADA = 64,
    COMO_ESTRELAS = 65,
    COMO_MAIS_JOGADAS = 66,
    COMO_JOGO_LIVRE = 67,
    COMO_DOIS_JOGADORES = 68,
    COMO_CONTRA_COMPUTADOR = 69,
    MOVIMENTO = 70,  // the menu's motion switch: "Motion: Full" or "Motion: Reduced"
    MOVIMENTO_COMPLETO = 71,
    MOVIMENTO_REDUZIDO = 72,
    TEXTO = 73,  // the menu's text size switch: "Text: Normal" or "Text: Large"
    TEXTO_NORMAL = 74,
    TEXTO_GRANDE = 75,
    RECORDES = 76,  // the records screen: its title (the menu's button), its rows and what they count
    JOGOS = 77,
    VITORIAS = 78,
    VITORIAS_JOGADOR_1 = 79,
    JOGO_DO_DIA = 80,
    SEQUENCIA = 81,
    NIVEIS_TRES_ESTRELAS = 82,
    MELHORES_JOGO_LIVRE = 83,
    NENHUM_AINDA = 84,
    E_MAIS = 85,        // "{n}": the free-play bests there is no room for
    NIVEL_NUMERO = 86,  // "{n}": a level of the stars grid, as a screen reader names it with its stars
    ESTRELAS_N = 87,    // "{n}": two or three stars
    UMA_ESTRELA = 88,
    SEM_ESTRELAS = 89,
    DIARIO = 90,            // the daily game: the menu's button and the title of its game and result
    DIARIO_PARTILHA = 91,   // the shared text's start, before the date
    DIARIO_CONCLUIDO = 92,  // "{n}": the moves a cleared day took
    DIARIO_SEM_JOGADAS = 93,
    DIARIO_SEQUENCIA = 94,  // "{n}": days in a row played
    DIARIO_MELHOR = 95,     // "{n}": the longest run of days
    DIARIO_AMANHA = 96,     // under a day already played
    COMPARTILHAR = 97,
    COMPARTILHADO = 98,  // how the share went: a share sheet, the clipboard, neither
    COPIADO = 99,
    NAO_COMPARTILHADO = 100,
    DIARIO_SAIR_PERGUNTA = 101,  // the daily game's pause asks before its Menu
    VOCE_VENCE = 102,            // the end of a game against the computer that the player won
    _fimDasChaves = 103,         // one past the last key: the number of slots of a table
};

// The language stored under "Idioma": INGLES or PORTUGUES, _chaveInicial when none is stored or the value is no
// language. The one reader of the key: the text table builds from it, the flow picks its logo by it, the modes
// pick the words on their card faces by it.
inline Idiomas IdiomaGuardado(const engine::Settings& settings) {
    const int stored = settings.GetInt("Idioma", 0);
    return stored == 1 || stored == 2 ? static_cast<Idiomas>(stored) : Idiomas::_chaveInicial;
}

// The interface texts install themselves here when their types are registered; until then a switch changes
// nothing and every text reads "n/a". Everything runs on the main thread. The engine is the asker's: its stored
// settings hold the language and its scene the labels.
class GameTexts {
public:
    virtual ~GameTexts() = default;
    virtual void TrocarIdioma(engine::Engine& engine, Idiomas idioma) = 0;
    virtual std::string ObterTexto(engine::Engine& engine, ChaveTextos chave) const = 0;
    virtual std::string ObterTexto(engine::Engine& engine, ChaveTextos chave, long n) const = 0;  // "{n}": `n`

    static void Install(GameTexts* texts) { installed = texts; }
    static void Switch(engine::Engine& engine, Idiomas idioma) {
        if (installed) installed->TrocarIdioma(engine, idioma);
    }
    static std::string Text(engine::Engine& engine, ChaveTextos chave) {
        return installed ? installed->ObterTexto(engine, chave) : "n/a";
    }
    static std::string Text(engine::Engine& engine, ChaveTextos chave, long n) {
        return installed ? installed->ObterTexto(engine, chave, n) : "n/a";
    }

private:
    static inline GameTexts* installed = nullptr;
};
