#pragma once

#include <string_view>

#include "game/values/ScrambledValue.h"
#include "game/values/TextForm.h"

namespace Quillet::SmartVariables {

// A flag kept scrambled. It is only ever written: there is no conversion back to bool.
class ebool : public ScrambledValue<bool> {
  public:
    static constexpr std::string_view TrueString = Security::TextForm::TrueString;
    static constexpr std::string_view FalseString = Security::TextForm::FalseString;

    ebool() = default;
    ebool(bool value) : ScrambledValue(value) {}
};

}  // namespace Quillet::SmartVariables
