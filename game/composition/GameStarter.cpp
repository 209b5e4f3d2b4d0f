/*
 * Turns a wired scene into a running battle in two steps. Injection hands Construct the session
 * manager and the two unit tables; Start then joins the tables, starts the session and destroys
 * the setup objects. Start dereferences what Construct stored, so injection must come first.
 */
#include "game/composition/GameStarter.h"

#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Localization.h"
#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/UnitType.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/battlefield/UnitsViewsDatabase.h"
#include "game/contracts/ISessionManager.h"

namespace Project_Valdrum {

void GameStarter::Inject(engine::Container& container) {
    container.Call(*this, &GameStarter::Construct);
}

// The match is exact: "uk" gives RU, while "UK" or "ru-RU" gives ENG.
const char* GameStarter::LanguageFor(std::string_view systemLanguage) {
    return systemLanguage == "ru" || systemLanguage == "be" || systemLanguage == "uk" ? RUSSIAN
                                                                                      : ENGLISH;
}

void GameStarter::Construct(ISessionManager* sessionManager, UnitsDataBase* unitsDataBase,
                            UnitsViewsDatabase* unitsViewsDatabase) {
    runtime().Service<engine::Localization>().SetLanguage(
        LanguageFor(runtime().Service<engine::SystemLanguage>().Code()));
    _sessionManager = engine::Require(sessionManager, "sessionManager");
    _unitsDataBase = engine::Require(unitsDataBase, "unitsDataBase");
    _unitsViewsDataBase = engine::Require(unitsViewsDatabase, "unitsViewsDatabase");
}

void GameStarter::Start() {
    for (UnitType& unit : _unitsDataBase->Units) {
        UnitInfo* info = nullptr;
        // The first view with the same bonus wins. With no match info stays null, and SetInfo
        // still receives it.
        for (UnitInfo& candidate : _unitsViewsDataBase->Units()) {
            if (candidate.Bonus() == unit.BonusType()) {
                info = &candidate;
                break;
            }
        }
        unit.SetInfo(info);
    }
    // Runs after the loop, so each unit type has had its SetInfo call before the session starts.
    _sessionManager->StartSession();
    if (_installers) {
        scene()->Destroy(_installers);
    }
    // Comes last, as it gives up the object this component lives on.
    scene()->Destroy(&gameObject());
}

}  // namespace Project_Valdrum
