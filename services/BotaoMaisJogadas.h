// The "+3 Moves" button's look: available (full colour, taking taps) only while an extra-moves ad is loaded
// and the game takes extra moves (it runs, and no comparison that may end it waits), dimmed and taking no taps
// otherwise.
#pragma once

#include "core/ports/ExtraMovesSink.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/ui/Ui.h"
#include "services/AnunciosHelper.h"

// On the button's object. It looks again whenever the ads' availability changes, a game starts or ends, a
// comparison that can end it begins or is resolved, and when the gameplay screen is shown. No message is ever
// shown for a missing ad: the look says it.
class BotaoMaisJogadas : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_anuncios", &BotaoMaisJogadas::_anuncios)
            .Field("_controller", &BotaoMaisJogadas::_controller)
            .Field("_icone", &BotaoMaisJogadas::_icone)
            .Field("_label", &BotaoMaisJogadas::_label);
        t.State("available", &BotaoMaisJogadas::_available);
    }

    void Atualizar();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<AnunciosHelper> _anuncios;
    engine::Ref<ExtraMovesSink> _controller;
    engine::Ref<engine::Image> _icone;  // the ad symbol
    engine::Ref<engine::Text> _label;
    engine::Color _corBotao{}, _corIcone{}, _corLabel{};  // the scene's colours: the available look
    bool _available = true;
};
