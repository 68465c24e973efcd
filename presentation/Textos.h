// The interface texts in English and Portuguese: the languages, the text keys, and the class-wide current
// table that the label binders read and the flow controller's language button replaces.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ports/GameTexts.h"

namespace engine {
class Engine;
enum class Durability;
}  // namespace engine

// A text table, and the class-wide current one. The table lives as long as the app, across scene loads, until
// the next switch to English or Portuguese replaces it. Everything runs on the main thread; the stored
// setting and the labels are those of the engine the caller runs in.
class Textos {
public:
    virtual ~Textos() = default;
    Textos(const Textos&) = delete;
    Textos& operator=(const Textos&) = delete;

    // The current table; the first call builds it in the language stored in `engine`'s settings, English
    // when none (or no valid one) is stored, which stores "Idioma" = 1.
    static Textos* GetInstance(engine::Engine& engine);
    // Builds the table of `idioma`, stores "Idioma" = 1 or 2 and rewrites every label on an active object of
    // `engine`. Any other value only rewrites the labels with the current table. Called by the flow
    // controller's language switch and by GetInstance.
    static void TrocarIdioma(engine::Engine& engine, Idiomas idioma);
    // Drops the current table, as on a fresh start of the app: tests call it between cases.
    static void Reset();

    // The text of `chave` in this table, or "n/a" for a key without text.
    std::string ObterTexto(ChaveTextos chave) const;
    // The text of `chave` with "{n}" replaced by `n` in decimal.
    std::string ObterTexto(ChaveTextos chave, long n) const;

protected:
    Textos() = default;
    // Rewrites every label binder on an active object of `engine`, in its order.
    static void AtualizarUITexts(engine::Engine& engine);
    // Fills `textos` with the language's texts; refreshes no labels.
    virtual void PreencherTextos() = 0;

    std::vector<std::string> textos;  // indexed by key value; an empty slot has no text

private:
    // The switch, storing "Idioma" as durably as asked: the player's choice survives a power cut at once; the
    // language a first lookup derives (the stored one, else English) is derived the same way again if lost.
    static void Trocar(engine::Engine& engine, Idiomas idioma, engine::Durability durability);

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
