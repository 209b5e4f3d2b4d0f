/*
 * Keeps a label's text equal to the translation of a key. Awake finds the label, OnEnable
 * subscribes to language changes and OnDisable unsubscribes, and Apply does the writing in each
 * case.
 */
#include "engine/ui/Localize.h"

#include "engine/core/MissingComponentException.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"

namespace engine {

void Localize::Describe(TypeBuilder<Localize>& b) {
    b.Field("key", &Localize::key_);
}

void Localize::SetKey(std::string key) {
    key_ = std::move(key);
    // While inactive only the key is stored; OnEnable applies it.
    if (IsActiveAndEnabled()) {
        Apply();
    }
}

void Localize::Awake() {
    label_ = gameObject().GetComponent<Label>();
    if (!label_) {
        throw MissingComponentException("The localized text on '" + gameObject().Path() +
                                        "' has no label on its object");
    }
}

void Localize::OnEnable() {
    runtime().Service<Localization>().OnLanguageChanged().Add(this, &Localize::Apply);
    // Catches up with a language changed while this was not subscribed.
    Apply();
}

void Localize::OnDisable() {
    runtime().Service<Localization>().OnLanguageChanged().Remove(this, &Localize::Apply);
}

void Localize::Apply() {
    // An empty key leaves the label's text as it was.
    if (label_ && !key_.empty()) {
        label_->SetText(runtime().Service<Localization>().Get(key_));
    }
}

}  // namespace engine
