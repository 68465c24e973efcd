// The game's languages and text keys, and the texts as core asks for them: the flow controller's language
// button switches the language and the menu reads its labels, without knowing the tables.
#pragma once

#include <string>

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
    ANUNCIO_TITULO = 18,  // the stand-in ad screen
    RECOMPENSA_EM = 19,   // "{n}": seconds left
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
    JOGAR = 34,        // the menu's play button outside the levels
    _chaveFinal = 35,  // one past the last key: the number of slots of a table
};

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
