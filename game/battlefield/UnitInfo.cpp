/*
 * Fills a unit's visual record in two ways: from authored data through the field names given in
 * Describe, or directly through the constructor.
 */
#include "game/battlefield/UnitInfo.h"

#include <utility>

#include "engine/resources/TypeBuilder.h"
#include "game/battlefield/ControlPointGarrison.h"

namespace Project_Valdrum {

void UnitInfo::Describe(engine::TypeBuilder<UnitInfo>& b) {
    // These strings are the field names authored data is matched by, so renaming a member must not
    // change them.
    b.Field("_bonus", &UnitInfo::_bonus)
        .Field("_name", &UnitInfo::_name)
        .Field("_icon", &UnitInfo::_icon)
        .Field("_countInLine", &UnitInfo::_countInLine,
               engine::FieldRule<int>::Between(1, ControlPointGarrison::MAX_COUNT))
        .Field("_ignoreRoads", &UnitInfo::_ignoreRoads)
        .Field("_lineDistance", &UnitInfo::_lineDistance)
        .Field("_template", &UnitInfo::_template);
}

// The range rule on _countInLine belongs to Describe; values passed here are stored unchecked.
UnitInfo::UnitInfo(BonusTypes bonus, std::string name, std::string icon, int countInLine,
                   bool ignoreRoads, float lineDistance, engine::GameObject* unitTemplate)
    : _bonus(bonus),
      _name(std::move(name)),
      _icon(std::move(icon)),
      _countInLine(countInLine),
      _ignoreRoads(ignoreRoads),
      _lineDistance(lineDistance),
      _template(unitTemplate) {}

}  // namespace Project_Valdrum
