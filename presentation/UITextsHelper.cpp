// Writing a binder's text into its label.
#include "presentation/UITextsHelper.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TextCase.h"

void UITextsHelper::AtualizarTexto() {
    // Looked up again at each refresh, so a label added to the object since the last one is found.
    if (auto* plain = gameObject()->GetComponent<engine::Text>())
        text = plain;
    else if (auto* rich = gameObject()->GetComponent<engine::RichText>())
        tmp = rich;

    engine::Label* label = text ? static_cast<engine::Label*>(text.Get()) : tmp.Get();
    if (!label) return;
    label->SetText(Textos::GetInstance(GetEngine())->ObterTexto(chave));
    // Works on the text just written, so the table itself keeps its normal case.
    if (caixaAlta) label->SetText(engine::ToUpper(label->GetText(), GetEngine().Locale()));
}
