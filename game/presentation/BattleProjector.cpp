/*
 * Fits a marker to one control point: its kind gives the scale, its owner the colour. Both are
 * read once, so a later change of owner shows only after another Init.
 */
#include "game/presentation/BattleProjector.h"

#include "engine/core/ArgumentNullException.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/TypeBuilder.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/defence/Tower.h"

namespace Project_Valdrum::Projectors {

void BattleProjector::Describe(engine::TypeBuilder<BattleProjector>& b) {
    b.Field("_humanColor", &BattleProjector::_humanColor)
        .Field("_enemyColor", &BattleProjector::_enemyColor);
}

void BattleProjector::Init(Project_Valdrum::ControlPoint* controlPoint) {
    // Checked before anything is stored, so a null leaves the previous point, place and colour
    // untouched.
    if (!controlPoint) {
        throw engine::ArgumentNullException("controlPoint");
    }
    mControlPoint.Reset(controlPoint);
    // A point that matches neither cast below keeps this scale.
    float scale = controlPointSize;
    if (dynamic_cast<const Tower*>(controlPoint)) {
        scale = towerSize;
    } else if (dynamic_cast<const Castle*>(controlPoint)) {
        scale = baseSize;
    }
    place(*controlPoint, scale);
    _humanColored = HumanPlayer::Is(controlPoint->Owner());
    mSprite()->SetColor(_humanColored ? _humanColor : _enemyColor);
}

}  // namespace Project_Valdrum::Projectors
