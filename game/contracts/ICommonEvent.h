#pragma once

namespace Project_Valdrum::Events {

// What every battle event record is. The bus delivers a record by its run-time class.
class ICommonEvent {
  public:
    virtual ~ICommonEvent() = default;
};

}  // namespace Project_Valdrum::Events
