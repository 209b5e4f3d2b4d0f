/*
 * Polls the keyboard each frame while the watched session is prepared, and gives that session the
 * unit type that goes with the pressed key. Awake makes sure there is a label on the same object.
 * Update reads the session and its state from SessionWatch, shows or clears the prompt, and then
 * looks for a key press. The units data base comes from the container of the session's own scene.
 */
#include "game/automation/UnitSelectionKeys.h"

#include "engine/di/Container.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/automation/SessionWatch.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/session/BaseSessionManager.h"

namespace Project_Valdrum {

std::optional<BonusTypes> UnitSelectionKeys::BonusOf(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Alpha1:
            return BonusTypes::ROAD;
        case engine::KeyCode::Alpha2:
            return BonusTypes::ATTACK;
        case engine::KeyCode::Alpha3:
            return BonusTypes::DEFENCE;
        default:
            return std::nullopt;
    }
}

void UnitSelectionKeys::Awake() {
    label = gameObject().GetComponent<engine::Label>();
    if (!label) {
        label = gameObject().AddComponent<engine::Label>();
    }
    label->SetAnchor({0.5f, 0.5f});
    label->SetFontSize(30.0f);
    label->SetText("");
}

void UnitSelectionKeys::Update(float dt) {
    (void)dt;
    const SessionWatch& watch = runtime().Service<SessionWatch>();
    BaseSessionManager* session = watch.Session();
    const bool choosing = session && watch.CurrentState() == SessionWatch::State::Prepared;
    label->SetText(choosing ? PROMPT : "");
    if (!choosing) {
        return;
    }
    const engine::Input& input = runtime().GetInput();
    for (const engine::KeyCode key :
         {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3}) {
        if (!input.GetKeyDown(key)) {
            continue;
        }
        auto* units = session->scene()->GetContainer()->Resolve<UnitsDataBase>();
        // BonusOf has a value for each key of the loop, so the dereference holds; a key added to
        // the loop needs a case in BonusOf too.
        if (UnitType* unit = units ? units->FirstOfBonus(*BonusOf(key)) : nullptr) {
            session->SetHumanPlayerUnit(unit);
            label->SetText("");
        }
        // One key counts per frame, in list order: with 1 and 3 pressed together, ROAD is taken.
        return;
    }
}

}  // namespace Project_Valdrum
