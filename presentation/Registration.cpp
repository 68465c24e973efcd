// Registers the presentation folder's component types.
#include "presentation/Registration.h"

#include "presentation/AudioController.h"
#include "presentation/ComfortSwitches.h"
#include "presentation/HowToPlay.h"
#include "presentation/MoverPanel.h"
#include "presentation/PulsoJogadas.h"
#include "presentation/SplashController.h"
#include "presentation/Textos.h"
#include "presentation/TransicaoController.h"
#include "presentation/UITextsHelper.h"

namespace presentation {

namespace {
// The current table, as core asks for texts.
class CurrentTexts final : public GameTexts {
public:
    // Forwards to the static switch, so a change asked for by core is stored and shown on the
    // labels just as a direct call would be.
    void TrocarIdioma(engine::Engine& engine, Idiomas idioma) override { Textos::TrocarIdioma(engine, idioma); }
    // Asks for the table on each call instead of keeping a pointer, because a language switch
    // destroys the table it replaces. The first lookup may therefore build the table and write the
    // language setting, although this method is const.
    std::string ObterTexto(engine::Engine& engine, ChaveTextos chave) const override {
        return Textos::GetInstance(engine)->ObterTexto(chave);
    }
    std::string ObterTexto(engine::Engine& engine, ChaveTextos chave, long n) const override {
        return Textos::GetInstance(engine)->ObterTexto(chave, n);
    }
};
// Install receives this object's address, so it has static storage and outlives
// RegisterComponents. It holds no state of its own.
CurrentTexts currentTexts;
}  // namespace

void RegisterComponents(engine::TypeRegistry& registry) {
    GameTexts::Install(&currentTexts);
    // The strings are separate from the C++ names: renaming a class must leave its string alone,
    // or the scene files that use it must change too.
    registry.Register<AudioController>("AudioController");
    registry.Register<ComfortSwitches>("ComfortSwitches");
    registry.Register<HowToPlay>("HowToPlay");
    registry.Register<MoverPanel>("MoverPanel");
    registry.Register<PulsoJogadas>("PulsoJogadas");
    registry.Register<UITextsHelper>("UITextsHelper");
    registry.Register<TransicaoController>("TransicaoController");
    registry.Register<SplashController>("SplashController");
}

}  // namespace presentation
