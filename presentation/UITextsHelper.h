// The label binder: names the key of the text its label shows and writes that text, in the current language,
// whenever the label is shown and whenever the language changes.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/ui/Ui.h"
#include "presentation/Textos.h"

// Sits beside a plain or rich text label. Enabling it writes the text (so a label on a hidden panel takes
// the new language when the panel is shown); Textos rewrites every binder on an active object at a switch.
class UITextsHelper : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("chave", &UITextsHelper::chave).Field("caixaAlta", &UITextsHelper::caixaAlta);
        t.State("text", &UITextsHelper::text).State("tmp", &UITextsHelper::tmp);
    }

    // Looks up the label on its own object (a plain one before a rich one) and writes the text of `chave`
    // from the current table, upper-cased by the device's culture when `caixaAlta` is set.
    void AtualizarTexto();

    ChaveTextos chave = ChaveTextos::_chaveInicial;  // the key of the text to show
    bool caixaAlta = false;                          // show the text in capitals; off by default
    engine::Ref<engine::Text> text;                  // the plain label found on the object at the last refresh, if any
    engine::Ref<engine::RichText> tmp;               // the rich label found there, if there was no plain one

protected:
    void OnEnable() override { AtualizarTexto(); }
};
