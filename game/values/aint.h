#pragma once

#include "game/values/avar.h"
#include "game/values/eint.h"

namespace Quillet::SmartVariables {

// An observable scrambled integer (a castle's health, a currency); ToString gives its decimal
// text.
class aint : public avar<eint> {
  public:
    aint() { val = eint(0); }
    explicit aint(int value) { val = eint(value); }
};

}  // namespace Quillet::SmartVariables
