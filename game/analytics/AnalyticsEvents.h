#pragma once

#include <optional>
#include <string>

#include "engine/analytics/AnalyticsParameter.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Settings;
}  // namespace engine

namespace Project_Valdrum {
class IPlayer;
class SessionManager;
class TimeManager;
}  // namespace Project_Valdrum

namespace Project_Valdrum::Analytics {

// Reports the game's start, each entry into the battle scene and the start and finish of every
// level (session) to the analytics client. Made once a run by the boot scene (the self-play
// scene, whose runs skip the boot scene, carries one too) and kept across scene loads; the level
// counter and the two first-time flags live in the settings store. With the self-play
// composition it finds no SessionManager and reports no levels.
class AnalyticsEvents : public engine::Component {
  public:
    // The build number of the battle scene, the only one whose loading is reported.
    static constexpr int BATTLE_SCENE = 1;

    static constexpr const char* LEVELS_COUNT_KEY = "levelsCount";
    static constexpr const char* APP_STARTED_KEY = "appStarted";
    static constexpr const char* BATTLE_STARTED_KEY = "battleStarted";

    void SendTechnical(const std::string& stepName, bool isFirst);
    void SendAppStart();
    void SendLevelStart(int levelIndex, const std::string& levelName);
    void SendLevelFinish(int levelIndex, const std::string& levelName, const std::string& result,
                         int time);

    void HandleSessionStart(engine::Object* sender);
    void HandleSessionEnd(engine::Object* sender, IPlayer* winner);

    void Awake() override;

  private:
    int levelsCount();
    void setLevelsCount(int value);
    void handleSceneLoaded(int buildIndex);
    // After the battle scene's start hooks, among them the one that prepares the first
    // session: reports that session's start, then listens for the later ones.
    engine::Routine SubscribeToManagersActions();
    void report(const std::string& name, const engine::AnalyticsParameters& parameters);
    engine::Settings& settings();

    std::optional<int> _lvCount;
    engine::WeakRef<SessionManager> _sessionManager;
    engine::WeakRef<TimeManager> _timeManager;
};

}  // namespace Project_Valdrum::Analytics
