// The interface texts in English and Portuguese: the languages, the text keys, and the class-wide current
// table that the label binders read and the flow controller's language button replaces.
#pragma once

#include <memory>
#include <string>
#include <vector>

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
    ANUNCIO_TITULO = 18,    // the stand-in ad screen
    RECOMPENSA_EM = 19,     // "{n}": seconds left
    RECOMPENSA_GANHA = 20,
    FECHAR = 21,
    AVALIACAO_TITULO = 22,  // the stand-in rating dialog
    AVALIACAO_FRASE = 23,
    AGORA_NAO = 24,
    NIVEL = 25,             // "{n}": the level reached, on the menu's play button
    TEMPO = 26,             // the victory panel's results
    ESTRELAS = 27,
    CONTINUAR = 28,         // the pause panel
    REINICIAR = 29,
    MENU = 30,
    REINICIAR_PERGUNTA = 31,
    SIM = 32,
    NAO = 33,
    JOGAR = 34,             // the menu's play button outside the levels
    _chaveFinal = 35,  // one past the last key: the number of slots of a table
};

// A text table, and the class-wide current one. The table lives as long as the app, across scene loads, until
// the next switch to English or Portuguese replaces it. Everything runs on the main thread; the stored
// setting and the labels are those of the running engine (engine::Engine::Current()).
class Textos {
public:
    virtual ~Textos() = default;
    Textos(const Textos&) = delete;
    Textos& operator=(const Textos&) = delete;

    // The current table; the first call builds it in the stored language, English when none (or no valid
    // one) is stored, which stores "Idioma" = 1.
    static Textos* GetInstance();
    // Builds the table of `idioma`, stores "Idioma" = 1 or 2 and rewrites every label on an active object.
    // Any other value only rewrites the labels with the current table. Called by the flow controller's
    // language switch and by GetInstance.
    static void TrocarIdioma(Idiomas idioma);
    // Drops the current table, as on a fresh start of the app: tests call it between cases.
    static void Reset();

    // The text of `chave` in this table, or "n/a" for a key without text.
    std::string ObterTexto(ChaveTextos chave) const;
    // The text of `chave` with "{n}" replaced by `n` in decimal.
    std::string ObterTexto(ChaveTextos chave, long n) const;

protected:
    Textos() = default;
    // Rewrites every label binder on an active object, in the engine's order.
    static void AtualizarUITexts();
    // Fills `textos` with the language's texts; refreshes no labels.
    virtual void PreencherTextos() = 0;

    std::vector<std::string> textos;  // indexed by key value; an empty slot has no text

private:
    static std::unique_ptr<Textos> instance;
};

class TextosIngles : public Textos {
public:
    TextosIngles() { PreencherTextos(); }

protected:
    void PreencherTextos() override;
};

class TextosPortugues : public Textos {
public:
    TextosPortugues() { PreencherTextos(); }

protected:
    void PreencherTextos() override;
};
