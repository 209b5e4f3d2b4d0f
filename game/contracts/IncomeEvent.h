#pragma once

#include "game/contracts/GameTypes.h"
#include "game/contracts/ICommonEvent.h"

namespace Project_Valdrum::Events {

// A production cycle added value units to the point's garrison.
class IncomeEvent final : public ICommonEvent {
  public:
    IncomeEvent(AbstractControlPoint* source, int value) : _source(source), _value(value) {}

    AbstractControlPoint* Source() const { return _source; }
    int Value() const { return _value; }

  private:
    AbstractControlPoint* _source;
    int _value;
};

}  // namespace Project_Valdrum::Events
