// The two text tables, the language switch with its stored "Idioma" key, and the lookup.
#include "presentation/Textos.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "presentation/UITextsHelper.h"

// Keeps one current text table for the whole process and swaps it when the language changes.
// Lookups reach it through GetInstance, which picks a language from the settings on the first
// call. That first call and the language switch both end in Trocar, which builds a table, makes it
// current, stores the language and then refreshes the labels. Each table fills itself in its
// constructor, so it is complete before anyone can read it. The pointer starts out null and no
// lock guards it, so calls must stay on one thread.
std::unique_ptr<Textos> Textos::instance;

namespace {

// Settings already saved are found by this exact name. With another name, HasKey would miss them
// and the first lookup would fall back to English.
constexpr const char* kIdiomaKey = "Idioma";
// The number of slots each table is given. ObterTexto answers "n/a" for a key at or above it, so a
// key that has a text must have a value below it.
constexpr int kSlots = static_cast<int>(ChaveTextos::_fimDasChaves);

// Writes one slot without a bounds check, so `textos` must already have kSlots entries. A second
// Put for the same key replaces the first text.
void Put(std::vector<std::string>& textos, ChaveTextos chave, const char* text) {
    textos[static_cast<int>(chave)] = text;
}

}  // namespace

// Reads the settings only while there is no table; afterwards a change made directly to the stored
// value goes unnoticed until Reset. The caller does not own the returned pointer, and it is valid
// only until the next switch to English or Portuguese, or Reset.
Textos* Textos::GetInstance(engine::Engine& engine) {
    if (instance) return instance.get();
    // Stays in force in two cases: nothing is stored, which passes silently, or the stored value
    // is no language, which is logged below.
    Idiomas idioma = Idiomas::INGLES;
    const engine::Settings& settings = engine.GetSettings();
    if (settings.HasKey(kIdiomaKey)) {
        // _chaveInicial is the answer that stands for "no usable language", so it must not reach
        // Trocar, which has no table for it.
        if (const Idiomas stored = IdiomaGuardado(settings); stored != Idiomas::_chaveInicial)
            idioma = stored;
        else
            engine::Log::Info("Stored \"Idioma\" " + std::to_string(settings.GetInt(kIdiomaKey)) +
                              " is no language: English is used");
    }
    // Trocar sets `instance` only for a language it has a table for. If another language is ever
    // accepted above, it needs a branch there as well, or the return below would give null.
    Trocar(engine, idioma, engine::Durability::Derived);
    return instance.get();
}

// Differs from the first lookup only in how durably the setting is written. It does not check
// whether the language is already current: choosing English while in English builds a new table,
// stores the value and rewrites the labels again.
void Textos::TrocarIdioma(engine::Engine& engine, Idiomas idioma) {
    Trocar(engine, idioma, engine::Durability::Durable);
}

// Builds the new table in a local pointer first, so the current one stays in place until its
// replacement is complete, and also if building it throws.
void Textos::Trocar(engine::Engine& engine, Idiomas idioma, engine::Durability durability) {
    std::unique_ptr<Textos> table;
    if (idioma == Idiomas::PORTUGUES)
        table = std::make_unique<TextosPortugues>();
    else if (idioma == Idiomas::INGLES)
        table = std::make_unique<TextosIngles>();
    // A value without a table leaves both the current table and the stored setting as they were;
    // only the labels are written again.
    if (!table) {
        AtualizarUITexts(engine);
        return;
    }
    // Destroys the previous table, so pointers obtained earlier from GetInstance dangle from here
    // on. Strings returned by ObterTexto are copies and remain usable.
    instance = std::move(table);
    // Saves the enumerator's number, so renumbering Idiomas would change the meaning of settings
    // already stored on players' devices.
    engine.GetSettings().SetInt(kIdiomaKey, static_cast<int>(idioma), durability);
    // Has to follow the swap: labels refreshed before it would be written with the old language's
    // texts.
    AtualizarUITexts(engine);
}

// Leaves the stored setting and the labels alone, so the next GetInstance reads "Idioma" again and
// may come back in the same language. A test that needs the English default must clear the setting
// too.
void Textos::Reset() { instance.reset(); }

// Returns a copy, so the caller may keep the text across a language switch.
std::string Textos::ObterTexto(ChaveTextos chave) const {
    const int slot = static_cast<int>(chave);
    // The range tests come before the indexing, and the order matters: a key of -1 or of kSlots
    // gives "n/a" without touching the vector. The size test also covers a table whose vector is
    // shorter than kSlots.
    if (slot < 0 || slot >= kSlots || slot >= static_cast<int>(textos.size()) || textos[slot].empty()) return "n/a";
    return textos[slot];
}

// With n = 5, RECOMPENSA_EM turns "Reward in {n} s" into "Reward in 5 s". A text without the
// marker comes back unchanged, and so does the "n/a" of a key without text.
std::string Textos::ObterTexto(ChaveTextos chave, long n) const {
    std::string text = ObterTexto(chave);
    // The 3 is the length of "{n}". Only the first marker is replaced, so a text that should show
    // the number twice would keep its second marker.
    if (auto at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

// Reaches only the binders the engine's search returns. One on a hidden panel catches up by
// itself, since its OnEnable writes the text when the panel is shown.
void Textos::AtualizarUITexts(engine::Engine& engine) {
    for (UITextsHelper* helper : engine.FindObjectsOfType<UITextsHelper>()) helper->AtualizarTexto();
}

// Runs from this class's own constructor, where the virtual call already resolves to this
// override. Moving the call to the Textos constructor would fail, because the method is still pure
// virtual there.
void TextosIngles::PreencherTextos() {
    // Must come before the first Put, which indexes without checking. It also leaves every slot
    // empty, so a key that gets no Put below reads as "n/a".
    textos.assign(kSlots, "");
    Put(textos, ChaveTextos::AJUDA, "Assist");
    Put(textos, ChaveTextos::JOGADAS, "Moves");
    Put(textos, ChaveTextos::MAIS_AJUDAS, "Watch an ad to get more assists");
    Put(textos, ChaveTextos::CONFIGURACOES, "Settings");
    Put(textos, ChaveTextos::SOM, "Sound");
    Put(textos, ChaveTextos::IDIOMA, "Language");
    // Each table gives its own language's name here, so a label with this key shows which table is
    // current.
    Put(textos, ChaveTextos::IDIOMA_SELECIONADO, "English");
    Put(textos, ChaveTextos::AVALIAR, "Rate");
    Put(textos, ChaveTextos::VITORIA, "You Won");
    // The line break is part of the text and splits it into two lines; keep it in mind when
    // rewording for the width of the label.
    Put(textos, ChaveTextos::FRASE_VITORIA, "You found all\nthe pieces!");
    Put(textos, ChaveTextos::PROXIMA_FASE, "Next Level");
    Put(textos, ChaveTextos::DERROTA, "You Lose");
    Put(textos, ChaveTextos::FRASE_DERROTA, "You haven't found\nall the pieces!");
    Put(textos, ChaveTextos::JOGAR_NOVAMENTE, "Play Again");
    // The 3 is fixed text, not a "{n}" marker, and COMO_MAIS_JOGADAS quotes this label and also
    // spells the number out. A change of the amount or the wording has to touch both keys in both
    // languages.
    Put(textos, ChaveTextos::MAIS_JOGADAS, "+3 Moves");
    Put(textos, ChaveTextos::ANUNCIO_TITULO, "Sponsored");
    // Needs the ObterTexto overload that takes a number; the plain one would return the marker as
    // it stands.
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
    Put(textos, ChaveTextos::NIVEIS, "Levels");
    Put(textos, ChaveTextos::JOGO_LIVRE, "Free play");
    Put(textos, ChaveTextos::DOIS_JOGADORES, "Two players");
    Put(textos, ChaveTextos::CONTRA_COMPUTADOR, "Against the computer");
    Put(textos, ChaveTextos::MODO, "Mode");
    Put(textos, ChaveTextos::CARTAS, "Cards");
    Put(textos, ChaveTextos::COMECAR, "Start");
    Put(textos, ChaveTextos::VOLTAR, "Back");
    Put(textos, ChaveTextos::FACIL, "Easy");
    Put(textos, ChaveTextos::MEDIO, "Medium");
    Put(textos, ChaveTextos::DIFICIL, "Hard");
    Put(textos, ChaveTextos::JOGADOR_1, "Player 1");
    Put(textos, ChaveTextos::JOGADOR_2, "Player 2");
    Put(textos, ChaveTextos::VOCE, "You");
    Put(textos, ChaveTextos::COMPUTADOR, "Computer");
    Put(textos, ChaveTextos::VEZ, "turn");
    Put(textos, ChaveTextos::RECORDE, "Best");
    Put(textos, ChaveTextos::NOVO_RECORDE, "New best!");
    Put(textos, ChaveTextos::VENCE, "wins!");
    Put(textos, ChaveTextos::EMPATE, "Draw!");
    // Plural and singular are separate keys because the lookup does not inflect: the caller
    // chooses PAR for one pair and PARES otherwise.
    Put(textos, ChaveTextos::PARES, "pairs");
    Put(textos, ChaveTextos::PAR, "pair");
    Put(textos, ChaveTextos::SAIR_PERGUNTA, "Leave this game?");
    Put(textos, ChaveTextos::DICA_NIVEIS, "Climb the levels: find every pair before your moves run out");
    Put(textos, ChaveTextos::DICA_JOGO_LIVRE, "Find every pair at your own pace, with no move limit");
    Put(textos, ChaveTextos::DICA_DOIS_JOGADORES, "Two players take turns on this screen");
    Put(textos, ChaveTextos::DICA_CONTRA_COMPUTADOR, "Take turns with the computer");
    Put(textos, ChaveTextos::COMO_JOGAR, "How to play");
    // The compiler joins the adjacent literals into one string, so the space at the end of a piece
    // is what separates the words across the break.
    Put(textos, ChaveTextos::COMO_JOGADA,
        "Tap a card to turn it over, then tap another. A pair stays found; two different cards turn back. Two cards "
        "make one move.");
    Put(textos, ChaveTextos::COMO_ESTRELAS,
        "Each level gives you a number of moves: find every pair before they run out. The fewer moves you use, the "
        "more stars you win, up to three.");
    Put(textos, ChaveTextos::COMO_MAIS_JOGADAS,
        "Out of moves? \"+3 Moves\" gives you three more after a short ad. It is optional: you can always play the "
        "level again.");
    Put(textos, ChaveTextos::COMO_JOGO_LIVRE,
        "Free play: choose how many cards and which set, then find every pair with no move limit. Beat your best.");
    Put(textos, ChaveTextos::COMO_DOIS_JOGADORES,
        "Two players: take turns on one screen. Find a pair and you play again; miss and it is the other's turn. Most "
        "pairs wins.");
    Put(textos, ChaveTextos::COMO_CONTRA_COMPUTADOR,
        "Against the computer: the same turns, against an easy, medium or hard computer player.");
    Put(textos, ChaveTextos::MOVIMENTO, "Motion");
    Put(textos, ChaveTextos::MOVIMENTO_COMPLETO, "Full");
    Put(textos, ChaveTextos::MOVIMENTO_REDUZIDO, "Reduced");
    Put(textos, ChaveTextos::TEXTO, "Text");
    Put(textos, ChaveTextos::TEXTO_NORMAL, "Normal");
    Put(textos, ChaveTextos::TEXTO_GRANDE, "Large");
    Put(textos, ChaveTextos::RECORDES, "Records");
    Put(textos, ChaveTextos::JOGOS, "Played");
    Put(textos, ChaveTextos::VITORIAS, "Won");
    Put(textos, ChaveTextos::VITORIAS_JOGADOR_1, "Player 1 won");
    Put(textos, ChaveTextos::JOGO_DO_DIA, "Daily game");
    Put(textos, ChaveTextos::SEQUENCIA, "Daily streak");
    Put(textos, ChaveTextos::NIVEIS_TRES_ESTRELAS, "Levels with 3 stars");
    Put(textos, ChaveTextos::MELHORES_JOGO_LIVRE, "Free play bests");
    Put(textos, ChaveTextos::NENHUM_AINDA, "None yet");
    Put(textos, ChaveTextos::E_MAIS, "and {n} more");
    Put(textos, ChaveTextos::NIVEL_NUMERO, "Level {n}");
    // Replacing the marker does not adjust the noun: n = 1 would give "1 stars". The next two keys
    // hold the wording for one star and for none, and the caller has to pick among the three.
    Put(textos, ChaveTextos::ESTRELAS_N, "{n} stars");
    Put(textos, ChaveTextos::UMA_ESTRELA, "1 star");
    Put(textos, ChaveTextos::SEM_ESTRELAS, "no stars");
    Put(textos, ChaveTextos::DIARIO, "Daily");
    Put(textos, ChaveTextos::DIARIO_PARTILHA, "Memory Match daily");
    Put(textos, ChaveTextos::DIARIO_CONCLUIDO, "cleared in {n} moves");
    Put(textos, ChaveTextos::DIARIO_SEM_JOGADAS, "out of moves");
    Put(textos, ChaveTextos::DIARIO_SEQUENCIA, "Streak {n}");
    Put(textos, ChaveTextos::DIARIO_MELHOR, "best {n}");
    Put(textos, ChaveTextos::DIARIO_AMANHA, "A new game tomorrow");
    Put(textos, ChaveTextos::COMPARTILHAR, "Share");
    Put(textos, ChaveTextos::COMPARTILHADO, "Shared");
    Put(textos, ChaveTextos::COPIADO, "Copied to the clipboard");
    Put(textos, ChaveTextos::NAO_COMPARTILHADO, "Could not share");
    Put(textos, ChaveTextos::DIARIO_SAIR_PERGUNTA, "Leave? Today's game ends as lost.");
    // A whole phrase of its own, since "You" from VOCE followed by "wins!" from VENCE would not
    // agree in English.
    Put(textos, ChaveTextos::VOCE_VENCE, "You win!");
}

// Fills the same keys as the English table. Neither table falls back on the other, so a key added
// to only one of them shows "n/a" in the other language.
void TextosPortugues::PreencherTextos() {
    textos.assign(kSlots, "");
    Put(textos, ChaveTextos::AJUDA, "Ajuda");
    Put(textos, ChaveTextos::JOGADAS, "Jogadas");
    // The texts from here on contain accented letters, so the file's encoding must be kept when it
    // is edited or they would show up garbled.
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
    Put(textos, ChaveTextos::NIVEIS, "Níveis");
    Put(textos, ChaveTextos::JOGO_LIVRE, "Jogo livre");
    Put(textos, ChaveTextos::DOIS_JOGADORES, "Dois jogadores");
    Put(textos, ChaveTextos::CONTRA_COMPUTADOR, "Contra o computador");
    Put(textos, ChaveTextos::MODO, "Modo");
    Put(textos, ChaveTextos::CARTAS, "Cartas");
    Put(textos, ChaveTextos::COMECAR, "Começar");
    Put(textos, ChaveTextos::VOLTAR, "Voltar");
    Put(textos, ChaveTextos::FACIL, "Fácil");
    Put(textos, ChaveTextos::MEDIO, "Médio");
    Put(textos, ChaveTextos::DIFICIL, "Difícil");
    Put(textos, ChaveTextos::JOGADOR_1, "Jogador 1");
    Put(textos, ChaveTextos::JOGADOR_2, "Jogador 2");
    Put(textos, ChaveTextos::VOCE, "Você");
    Put(textos, ChaveTextos::COMPUTADOR, "Computador");
    Put(textos, ChaveTextos::VEZ, "vez");
    Put(textos, ChaveTextos::RECORDE, "Recorde");
    Put(textos, ChaveTextos::NOVO_RECORDE, "Novo recorde!");
    Put(textos, ChaveTextos::VENCE, "venceu!");
    Put(textos, ChaveTextos::EMPATE, "Empate!");
    Put(textos, ChaveTextos::PARES, "pares");
    Put(textos, ChaveTextos::PAR, "par");
    Put(textos, ChaveTextos::SAIR_PERGUNTA, "Sair deste jogo?");
    Put(textos, ChaveTextos::DICA_NIVEIS, "Suba os níveis: encontre todos os pares antes que as jogadas acabem");
    Put(textos, ChaveTextos::DICA_JOGO_LIVRE, "Encontre todos os pares no seu ritmo, sem limite de jogadas");
    Put(textos, ChaveTextos::DICA_DOIS_JOGADORES, "Dois jogadores se revezam nesta tela");
    Put(textos, ChaveTextos::DICA_CONTRA_COMPUTADOR, "Reveze as jogadas com o computador");
    Put(textos, ChaveTextos::COMO_JOGAR, "Como jogar");
    Put(textos, ChaveTextos::COMO_JOGADA,
        "Toque numa carta para virá-la e depois em outra. Um par fica encontrado; duas cartas diferentes voltam. Duas "
        "cartas fazem uma jogada.");
    Put(textos, ChaveTextos::COMO_ESTRELAS,
        "Cada nível dá um número de jogadas: encontre todos os pares antes que acabem. Quanto menos jogadas usar, mais "
        "estrelas ganha, até três.");
    // Quotes the label of MAIS_JOGADAS word for word, so the two must be changed together.
    Put(textos, ChaveTextos::COMO_MAIS_JOGADAS,
        "Sem jogadas? \"+3 Jogadas\" dá mais três depois de um anúncio curto. É opcional: você sempre pode jogar o "
        "nível de novo.");
    Put(textos, ChaveTextos::COMO_JOGO_LIVRE,
        "Jogo livre: escolha quantas cartas e qual conjunto, e encontre todos os pares sem limite de jogadas. Supere "
        "seu recorde.");
    Put(textos, ChaveTextos::COMO_DOIS_JOGADORES,
        "Dois jogadores: revezem-se na mesma tela. Achou um par, joga de novo; errou, é a vez do outro. Vence quem "
        "tiver mais pares.");
    Put(textos, ChaveTextos::COMO_CONTRA_COMPUTADOR,
        "Contra o computador: as mesmas vezes, contra um computador fácil, médio ou difícil.");
    Put(textos, ChaveTextos::MOVIMENTO, "Movimento");
    Put(textos, ChaveTextos::MOVIMENTO_COMPLETO, "Completo");
    Put(textos, ChaveTextos::MOVIMENTO_REDUZIDO, "Reduzido");
    Put(textos, ChaveTextos::TEXTO, "Texto");
    Put(textos, ChaveTextos::TEXTO_NORMAL, "Normal");
    Put(textos, ChaveTextos::TEXTO_GRANDE, "Grande");
    Put(textos, ChaveTextos::RECORDES, "Recordes");
    Put(textos, ChaveTextos::JOGOS, "Jogos");
    Put(textos, ChaveTextos::VITORIAS, "Vitórias");
    Put(textos, ChaveTextos::VITORIAS_JOGADOR_1, "Jogador 1 venceu");
    Put(textos, ChaveTextos::JOGO_DO_DIA, "Jogo do dia");
    Put(textos, ChaveTextos::SEQUENCIA, "Sequência diária");
    Put(textos, ChaveTextos::NIVEIS_TRES_ESTRELAS, "Níveis com 3 estrelas");
    Put(textos, ChaveTextos::MELHORES_JOGO_LIVRE, "Recordes do jogo livre");
    Put(textos, ChaveTextos::NENHUM_AINDA, "Nenhum ainda");
    // The marker may stand anywhere, which lets each language keep its own word order: for n = 4
    // this gives "e mais 4", where the English text gives "and 4 more".
    Put(textos, ChaveTextos::E_MAIS, "e mais {n}");
    Put(textos, ChaveTextos::NIVEL_NUMERO, "Nível {n}");
    // The same three-way split as in English: "{n} estrelas" would read "1 estrelas" for a single
    // star, so UMA_ESTRELA holds the singular.
    Put(textos, ChaveTextos::ESTRELAS_N, "{n} estrelas");
    Put(textos, ChaveTextos::UMA_ESTRELA, "1 estrela");
    Put(textos, ChaveTextos::SEM_ESTRELAS, "sem estrelas");
    Put(textos, ChaveTextos::DIARIO, "Diário");
    Put(textos, ChaveTextos::DIARIO_PARTILHA, "Memory Match diário");
    Put(textos, ChaveTextos::DIARIO_CONCLUIDO, "concluído em {n} jogadas");
    Put(textos, ChaveTextos::DIARIO_SEM_JOGADAS, "sem jogadas");
    Put(textos, ChaveTextos::DIARIO_SEQUENCIA, "Sequência {n}");
    Put(textos, ChaveTextos::DIARIO_MELHOR, "melhor {n}");
    Put(textos, ChaveTextos::DIARIO_AMANHA, "Um novo jogo amanhã");
    Put(textos, ChaveTextos::COMPARTILHAR, "Compartilhar");
    Put(textos, ChaveTextos::COMPARTILHADO, "Compartilhado");
    Put(textos, ChaveTextos::COPIADO, "Copiado para a área de transferência");
    Put(textos, ChaveTextos::NAO_COMPARTILHADO, "Não foi possível compartilhar");
    Put(textos, ChaveTextos::DIARIO_SAIR_PERGUNTA, "Sair? O jogo de hoje termina como perdido.");
    Put(textos, ChaveTextos::VOCE_VENCE, "Você venceu!");
}
