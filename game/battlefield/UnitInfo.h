#pragma once

#include <string>

#include "game/contracts/BonusTypes.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

// How one unit type looks: its name key (also the pool key of its marching unit), its icon, how
// a marching group lines up, and the template of one marching unit.
class UnitInfo {
  public:
    UnitInfo() = default;
    UnitInfo(BonusTypes bonus, std::string name, std::string icon, int countInLine = 4,
             bool ignoreRoads = false, float lineDistance = 0.1f,
             engine::GameObject* unitTemplate = nullptr);

    BonusTypes Bonus() const { return _bonus; }
    const std::string& NameKey() const { return _name; }
    const std::string& IconID() const { return _icon; }
    int CountInLine() const { return _countInLine; }
    bool IgnoreRoads() const { return _ignoreRoads; }
    float LineDistance() const { return _lineDistance; }
    // Carries the UnitInGroup component of a marching unit.
    engine::GameObject* Template() const { return _template; }

    static void Describe(engine::TypeBuilder<UnitInfo>& b);

  private:
    BonusTypes _bonus = BonusTypes::NONE;
    std::string _name;
    std::string _icon;
    int _countInLine = 4;
    bool _ignoreRoads = false;
    float _lineDistance = 0.1f;
    engine::GameObject* _template = nullptr;
};

}  // namespace Project_Valdrum
