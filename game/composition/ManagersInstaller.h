#pragma once

#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/ITimeManager.h"
#include "game/input/ControlsManager.h"
#include "game/presentation/HUDManager.h"
#include "game/screens/MusicManager.h"
#include "game/screens/PauseManager.h"
#include "game/session/BattleEventsBus.h"

namespace Project_Valdrum {

// The managers of a battle of normal play, one shared instance each, each on its own object.
class ManagersInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    // The bindings, with the clock and the session manager of the kind of play.
    template <class Clock, class Session>
    static void BindManagers(engine::Container& container) {
        container.Bind<IControlsManager>().To<ControlsManager>().FromNewComponentOnNewGameObject();
        container.Bind<IPauseManager>().To<PauseManager>().FromNewComponentOnNewGameObject();
        container.Bind<ITimeManager>().To<Clock>().FromNewComponentOnNewGameObject();
        container.Bind<ISessionManager>().To<Session>().FromNewComponentOnNewGameObject();
        container.Bind<IMusicManager>().To<MusicManager>().FromNewComponentOnNewGameObject();
        // The overlay is there from the start, whether or not anything asks for it.
        container.Bind<IHUDManager>().To<HUDManager>().FromNewComponentOnNewGameObject().NonLazy();
        container.Bind<Events::IEventBus>()
            .To<Events::BattleEventsBus>()
            .FromNewComponentOnNewGameObject();
    }
};

}  // namespace Project_Valdrum
