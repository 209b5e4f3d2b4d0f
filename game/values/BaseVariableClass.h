#pragma once

namespace Quillet::SmartVariables {

// When SetAsSilent is set, the next change of the value is stored without any callback and the
// flag clears itself.
class BaseVariableClass {
  public:
    bool SetAsSilent = false;
};

}  // namespace Quillet::SmartVariables
