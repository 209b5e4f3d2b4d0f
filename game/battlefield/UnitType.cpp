/*
 * Answers questions about a unit type from two sources: its own authored numbers, read through
 * scrambled caches, and a linked visual record, replaced by neutral values when absent. Battle
 * modifiers are computed from the bonus type on each call and need neither.
 */
#include "game/battlefield/UnitType.h"

#include "engine/resources/TypeBuilder.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/battlefield/UnitInfo.h"

namespace Project_Valdrum {

using Quillet::SmartVariables::efloat;
using Quillet::SmartVariables::eint;

namespace {

// The getters return references, so the fallback text must outlive the call; a static does, a
// temporary would dangle.
const std::string& noText() {
    static const std::string empty;
    return empty;
}

// Copies the authored value on the first call and ignores it on later ones: if 5 was read and the
// field then becomes 8, the result stays 5. The caches are mutable, so even const getters write
// here once.
template <class Scrambled, class Plain>
Plain cached(std::optional<Scrambled>& cache, Plain authored) {
    if (!cache) {
        cache.emplace(authored);
    }
    return *cache;
}

}  // namespace

void UnitType::Describe(engine::TypeBuilder<UnitType>& b) {
    using Count = engine::FieldRule<int>;
    using Number = engine::FieldRule<float>;
    // Counts may be 0, but income time and speed have an exclusive lower bound of 0. The rules sit
    // on the authored fields, not on the caches or the constructor's arguments.
    b.Field("bonusType", &UnitType::bonusType)
        .Field("_initialCount", &UnitType::_initialCount,
               Count::Between(0, ControlPointGarrison::MAX_COUNT))
        .Field("_incomeCount", &UnitType::_incomeCount,
               Count::Between(0, ControlPointGarrison::MAX_COUNT))
        .Field("_incomeTime", &UnitType::_incomeTime, Number::Above(0.0f))
        .Field("_speed", &UnitType::_speed, Number::Above(0.0f))
        .Field("_createHUD", &UnitType::_createHUD);
}

UnitType::UnitType(BonusTypes bonusType, int initialCount, int incomeCount, float incomeTime,
                   float speed, bool createHUD)
    : bonusType(bonusType),
      _initialCount(initialCount),
      _incomeCount(incomeCount),
      _incomeTime(incomeTime),
      _speed(speed),
      _createHUD(createHUD) {}

const std::string& UnitType::NameKey() const {
    return _info ? _info->NameKey() : noText();
}

const std::string& UnitType::IconID() const {
    return _info ? _info->IconID() : noText();
}

int UnitType::Income() const {
    return cached<eint>(incomeCount, _incomeCount);
}

float UnitType::IncomeTime() const {
    return cached<efloat>(incomeTime, _incomeTime);
}

int UnitType::CountInLine() const {
    return _info ? _info->CountInLine() : 0;
}

bool UnitType::IgnoreRoads() const {
    return _info ? _info->IgnoreRoads() : false;
}

float UnitType::LineDistance() const {
    return _info ? _info->LineDistance() : 0.0f;
}

int UnitType::InitialCount() const {
    return cached<eint>(initialCount, _initialCount);
}

float UnitType::Speed() const {
    return cached<efloat>(speed, _speed);
}

// Both the battle and the bonus must match: an ATTACK type on a road gets 1.
int UnitType::GetPowerModifier(BattleTypes type) const {
    return type == BattleTypes::SIEGE && bonusType == BonusTypes::ATTACK ? 2 : 1;
}

// A battle has one type, so at most one of the two conditions holds and the doublings never stack.
int UnitType::GetHealthModifier(BattleTypes type) const {
    const bool defending = type == BattleTypes::DEFENCE && bonusType == BonusTypes::DEFENCE;
    const bool onRoad = type == BattleTypes::ROAD && bonusType == BonusTypes::ROAD;
    return defending || onRoad ? 2 : 1;
}

}  // namespace Project_Valdrum
