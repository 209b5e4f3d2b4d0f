/*
 * Resolves fights by reading power and modifiers from each unit's group type and writing the
 * results to unit healths and the garrison. Siege repeats exchanges in one call, while RoadHassle
 * does a single one.
 */
#include "game/movement/BattleHelper.h"

#include "engine/core/Require.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/contracts/IUnitType.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsGroup.h"

namespace Project_Valdrum {

namespace {

// The catalogue never yields a modifier below 1; a divisor of 0 would end the run, so such a
// modifier divides as 1.
int Divisor(int modifier) {
    return modifier < 1 ? 1 : modifier;
}

// Fractions are kept, unlike in the int overload: 0.5 doubles the damage. Zero, negatives and NaN
// become 1.
float Divisor(float modifier) {
    return modifier > 0.0f ? modifier : 1.0f;
}

}  // namespace

void BattleHelper::Siege(UnitInGroup* attacker, AbstractControlPoint* defender) {
    engine::Require(attacker, "attacker");
    engine::Require(defender, "defender");
    const IUnitType& type = *attacker->Group()->Unit();
    const int power = type.Power();
    const int modifier = type.GetPowerModifier(BattleTypes::SIEGE);
    const float defence = Divisor(defender->DefenceModifier());
    if (attacker->Health() < 1) {
        return;
    }
    // Truncated once, before the loop: power 3, modifier 2 and defence 4 give 1. An attacker with
    // health 7 then goes to 4, 1 and -2, striking three times.
    const int damage = static_cast<int>(static_cast<float>(power * modifier) / defence);
    ControlPointGarrison& garrison = *defender->Garrison();
    int health = attacker->Health();
    do {
        // Checked before each exchange, so an empty garrison costs the attacker nothing.
        if (garrison.UnitsCount() <= 0) {
            break;
        }
        health -= power;
        attacker->SetHealth(health);
        garrison.TakeDamage(-damage);
    } while (health >= 1);
}

void BattleHelper::RoadHassle(UnitInGroup* unit1, UnitInGroup* unit2) {
    engine::Require(unit1, "unit1");
    engine::Require(unit2, "unit2");
    const IUnitType& type1 = *unit1->Group()->Unit();
    const IUnitType& type2 = *unit2->Group()->Unit();
    const int m1 = type1.GetPowerModifier(BattleTypes::ROAD);
    const int m2 = type2.GetPowerModifier(BattleTypes::ROAD);
    // Integer division: power 5 with modifier 3 against modifier 2 costs unit1 15 / 2 = 7.
    const int damage1 = type2.Power() * m2 / Divisor(m1);
    const int damage2 = type1.Power() * m1 / Divisor(m2);
    unit1->SetHealth(unit1->Health() - damage1);
    unit2->SetHealth(unit2->Health() - damage2);
}

}  // namespace Project_Valdrum
