// The two text tables, the language switch with its stored "Idioma" key, and the lookup.
#include "presentation/Textos.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "presentation/UITextsHelper.h"

// Owns the current table: null until the first lookup and again after Reset. A switch to a
// language frees the previous table, so a pointer from GetInstance must not be kept across one.
std::unique_ptr<Textos> Textos::instance;

namespace {

constexpr const char* kIdiomaKey = "Idioma";
constexpr int kSlots = static_cast<int>(ChaveTextos::_chaveFinal);

// Writes without a bounds check: `textos` must already have its kSlots entries, and `chave` must
// number below kSlots.
void Put(std::vector<std::string>& textos, ChaveTextos chave, const char* text) {
    textos[static_cast<int>(chave)] = text;
}

}  // namespace

Textos* Textos::GetInstance(engine::Engine& engine) {
    // The stored language is read only while there is no table. After that the same table serves
    // every caller, whatever the settings of its engine hold.
    if (instance) return instance.get();
    Idiomas idioma = Idiomas::INGLES;
    const engine::Settings& settings = engine.GetSettings();
    if (settings.HasKey(kIdiomaKey)) {
        const int stored = settings.GetInt(kIdiomaKey);
        // Checked before the cast, so that a stored number such as 7 never becomes an Idiomas
        // value; `idioma` then stays English.
        if (stored == static_cast<int>(Idiomas::INGLES) || stored == static_cast<int>(Idiomas::PORTUGUES))
            idioma = static_cast<Idiomas>(stored);
        else
            engine::Log::Info("Stored \"Idioma\" " + std::to_string(stored) + " is no language: English is used");
    }
    // `idioma` is one of the two languages here, so Trocar is sure to set `instance`. It also
    // rewrites the labels, so a first lookup made by one label refreshes the others too.
    Trocar(engine, idioma, engine::Durability::Derived);
    return instance.get();
}

void Textos::TrocarIdioma(engine::Engine& engine, Idiomas idioma) {
    Trocar(engine, idioma, engine::Durability::Durable);
}

void Textos::Trocar(engine::Engine& engine, Idiomas idioma, engine::Durability durability) {
    std::unique_ptr<Textos> table;
    if (idioma == Idiomas::PORTUGUES)
        table = std::make_unique<TextosPortugues>();
    else if (idioma == Idiomas::INGLES)
        table = std::make_unique<TextosIngles>();
    // An unknown language leaves both the table and the stored setting as they were. If there is
    // no table yet, the first label refreshed builds one through GetInstance.
    if (!table) {
        AtualizarUITexts(engine);
        return;
    }
    // Must come before the labels are refreshed: each label calls GetInstance, which with a null
    // `instance` would call Trocar again and recurse without end. It would otherwise also show the
    // old language.
    instance = std::move(table);
    engine.GetSettings().SetInt(kIdiomaKey, static_cast<int>(idioma), durability);
    AtualizarUITexts(engine);
}

void Textos::Reset() { instance.reset(); }

// Out-of-range keys, a short table and empty slots all end in "n/a", so callers get something to
// show and need no check of their own.
std::string Textos::ObterTexto(ChaveTextos chave) const {
    const int slot = static_cast<int>(chave);
    if (slot < 0 || slot >= kSlots || slot >= static_cast<int>(textos.size()) || textos[slot].empty()) return "n/a";
    return textos[slot];
}

// Replaces the first "{n}" only; the 3 is the length of that marker. NIVEL with 12 gives "LEVEL
// 12" in English, and a text without the marker, "n/a" included, comes back unchanged.
std::string Textos::ObterTexto(ChaveTextos chave, long n) const {
    std::string text = ObterTexto(chave);
    if (auto at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

// Searches for the binders at every call, so none has to register or sign off. Those on inactive
// objects are left out and catch up in their OnEnable.
void Textos::AtualizarUITexts(engine::Engine& engine) {
    for (UITextsHelper* helper : engine.FindObjectsOfType<UITextsHelper>()) helper->AtualizarTexto();
}

// Called from this class's own constructor, where the virtual call already reaches this version;
// the base constructor could not make it, since there the method is pure. A key not listed here
// keeps its empty slot and reads as "n/a".
void TextosIngles::PreencherTextos() {
    textos.assign(kSlots, "");
    Put(textos, ChaveTextos::AJUDA, "Assist");
    Put(textos, ChaveTextos::JOGADAS, "Moves");
    Put(textos, ChaveTextos::MAIS_AJUDAS, "Watch an ad to get more assists");
    Put(textos, ChaveTextos::CONFIGURACOES, "Settings");
    Put(textos, ChaveTextos::SOM, "Sound");
    Put(textos, ChaveTextos::IDIOMA, "Language");
    Put(textos, ChaveTextos::IDIOMA_SELECIONADO, "English");
    Put(textos, ChaveTextos::AVALIAR, "Rate");
    Put(textos, ChaveTextos::VITORIA, "You Won");
    Put(textos, ChaveTextos::FRASE_VITORIA, "You found all\nthe pieces!");
    Put(textos, ChaveTextos::PROXIMA_FASE, "Next Level");
    Put(textos, ChaveTextos::DERROTA, "You Lose");
    Put(textos, ChaveTextos::FRASE_DERROTA, "You haven't found\nall the pieces!");
    Put(textos, ChaveTextos::JOGAR_NOVAMENTE, "Play Again");
    // The 3 is plain text, not a "{n}" marker, so another number means editing both tables.
    Put(textos, ChaveTextos::MAIS_JOGADAS, "+3 Moves");
    Put(textos, ChaveTextos::ANUNCIO_TITULO, "Sponsored");
    Put(textos, ChaveTextos::RECOMPENSA_EM, "Reward in {n} s");
    Put(textos, ChaveTextos::RECOMPENSA_GANHA, "Reward earned");
    Put(textos, ChaveTextos::FECHAR, "Close");
    Put(textos, ChaveTextos::AVALIACAO_TITULO, "Enjoying the game?");
    Put(textos, ChaveTextos::AVALIACAO_FRASE, "Rate it in the store");
    Put(textos, ChaveTextos::AGORA_NAO, "Not now");
    Put(textos, ChaveTextos::NIVEL, "LEVEL {n}");
    Put(textos, ChaveTextos::TEMPO, "Time");
    Put(textos, ChaveTextos::ESTRELAS, "Stars");
    Put(textos, ChaveTextos::CONTINUAR, "Continue");
    Put(textos, ChaveTextos::REINICIAR, "Restart");
    Put(textos, ChaveTextos::MENU, "Menu");
    Put(textos, ChaveTextos::REINICIAR_PERGUNTA, "Restart this level?");
    Put(textos, ChaveTextos::SIM, "Yes");
    Put(textos, ChaveTextos::NAO, "No");
    Put(textos, ChaveTextos::JOGAR, "PLAY");
}

// Lists the same keys as the English table. A key added to only one of them shows "n/a" in the
// other language. Markers must be spelled "{n}" here too, or the number is not filled in.
void TextosPortugues::PreencherTextos() {
    textos.assign(kSlots, "");
    Put(textos, ChaveTextos::AJUDA, "Ajuda");
    Put(textos, ChaveTextos::JOGADAS, "Jogadas");
    Put(textos, ChaveTextos::MAIS_AJUDAS, "Assista um anúncio para ganhar mais ajudas");
    Put(textos, ChaveTextos::CONFIGURACOES, "Configurações");
    Put(textos, ChaveTextos::SOM, "Som");
    Put(textos, ChaveTextos::IDIOMA, "Idioma");
    Put(textos, ChaveTextos::IDIOMA_SELECIONADO, "Português");
    Put(textos, ChaveTextos::AVALIAR, "Avaliar");
    Put(textos, ChaveTextos::VITORIA, "Vitória");
    Put(textos, ChaveTextos::FRASE_VITORIA, "Você encontrou\nas peças!");
    Put(textos, ChaveTextos::PROXIMA_FASE, "Próxima fase");
    Put(textos, ChaveTextos::DERROTA, "Derrota");
    Put(textos, ChaveTextos::FRASE_DERROTA, "Você não encontrou\nas peças!");
    Put(textos, ChaveTextos::JOGAR_NOVAMENTE, "Jogar novamente");
    Put(textos, ChaveTextos::MAIS_JOGADAS, "+3 Jogadas");
    Put(textos, ChaveTextos::ANUNCIO_TITULO, "Patrocinado");
    Put(textos, ChaveTextos::RECOMPENSA_EM, "Recompensa em {n} s");
    Put(textos, ChaveTextos::RECOMPENSA_GANHA, "Recompensa ganha");
    Put(textos, ChaveTextos::FECHAR, "Fechar");
    Put(textos, ChaveTextos::AVALIACAO_TITULO, "Está gostando do jogo?");
    Put(textos, ChaveTextos::AVALIACAO_FRASE, "Avalie na loja");
    Put(textos, ChaveTextos::AGORA_NAO, "Agora não");
    Put(textos, ChaveTextos::NIVEL, "NÍVEL {n}");
    Put(textos, ChaveTextos::TEMPO, "Tempo");
    Put(textos, ChaveTextos::ESTRELAS, "Estrelas");
    Put(textos, ChaveTextos::CONTINUAR, "Continuar");
    Put(textos, ChaveTextos::REINICIAR, "Reiniciar");
    Put(textos, ChaveTextos::MENU, "Menu");
    Put(textos, ChaveTextos::REINICIAR_PERGUNTA, "Reiniciar esta fase?");
    Put(textos, ChaveTextos::SIM, "Sim");
    Put(textos, ChaveTextos::NAO, "Não");
    Put(textos, ChaveTextos::JOGAR, "JOGAR");
}
