#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class Label;
template <class T>
class TypeBuilder;

// Shows the text of a localization key on the label of its object, and again whenever the
// language changes.
//
// Authored fields: "key".
class Localize : public Component {
  public:
    const std::string& Key() const { return key_; }
    void SetKey(std::string key);

    // A Localize on an object without a label is a MissingComponentException.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Localize>& b);

  private:
    void Apply();

    std::string key_;
    Label* label_ = nullptr;
};

}  // namespace engine
