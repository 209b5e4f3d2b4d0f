/*
 * Turns moments of play into named events, all of which pass through report to the client. Awake
 * lets a single instance live on, sends the start event and listens for scene loads. When the
 * battle scene loads, a coroutine looks up that scene's managers and subscribes to its session
 * events. The managers are held through weak references, because this object outlives the scene
 * they belong to.
 */
#include "game/analytics/AnalyticsEvents.h"

#include "engine/analytics/AnalyticsClient.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/contracts/AbstractLocation.h"
#include "game/session/SessionManager.h"
#include "game/session/TimeManager.h"
#include "game/values/TruncateToInt.h"

namespace Project_Valdrum::Analytics {

void AnalyticsEvents::Awake() {
    // Once a run: a second copy, from another scene that can begin a run, stands down.
    for (const AnalyticsEvents* other :
         runtime().GetScenes().PersistentScene().FindObjectsOfType<AnalyticsEvents>(true)) {
        if (other != this) {
            // Leaving here, before the start event and the subscription, keeps the extra copy from
            // reporting anything twice.
            gameObject().GetScene()->Destroy(&gameObject());
            return;
        }
    }
    gameObject().MarkPersistent();
    SendAppStart();
    // The notification drops the handler when this object goes.
    runtime().GetScenes().OnSceneLoaded.Add(this, &AnalyticsEvents::handleSceneLoaded);
}

engine::Settings& AnalyticsEvents::settings() {
    return runtime().Service<engine::Settings>();
}

// The first call reads the store, with a missing key counting as 0; later calls use the cached
// value.
int AnalyticsEvents::levelsCount() {
    if (!_lvCount) {
        _lvCount = settings().GetInt(LEVELS_COUNT_KEY, 0);
    }
    return *_lvCount;
}

// Changes the cache and the store together, so that the two cannot drift apart.
void AnalyticsEvents::setLevelsCount(int value) {
    _lvCount = value;
    settings().SetInt(LEVELS_COUNT_KEY, value);
}

void AnalyticsEvents::report(const std::string& name,
                             const engine::AnalyticsParameters& parameters) {
    engine::AnalyticsClient& client = runtime().Service<engine::AnalyticsClient>();
    client.ReportEvent(name, parameters);
    // Sent after each event, so that none has to wait in the buffer for the next one.
    client.SendEventsBuffer();
}

void AnalyticsEvents::SendTechnical(const std::string& stepName, bool isFirst) {
    report("technical", {{"step_name", stepName}, {"first_start", isFirst}});
}

void AnalyticsEvents::SendAppStart() {
    // A missing flag reads as 0 and marks the first start. It is set only after the event has been
    // handed over, and later runs report false.
    const int flag = settings().GetInt(APP_STARTED_KEY, 0);
    SendTechnical("01_gameStart", flag == 0);
    if (flag == 0) {
        settings().SetInt(APP_STARTED_KEY, 1);
    }
}

void AnalyticsEvents::SendLevelStart(int levelIndex, const std::string& levelName) {
    // Raised before the report, so the first level ever played is sent as 1. SendLevelFinish
    // leaves the counter alone and thus repeats the number of its start.
    setLevelsCount(levelsCount() + 1);
    report("level_start",
           {{"level", levelIndex}, {"level_name", levelName}, {"level_count", levelsCount()}});
}

void AnalyticsEvents::SendLevelFinish(int levelIndex, const std::string& levelName,
                                      const std::string& result, int time) {
    report("level_finish", {{"level", levelIndex},
                            {"level_name", levelName},
                            {"level_count", levelsCount()},
                            {"result", result},
                            {"time", time}});
}

void AnalyticsEvents::HandleSessionStart(engine::Object* sender) {
    (void)sender;
    SessionManager* session = _sessionManager.Get();
    if (session && session->CurrentLocation()) {
        SendLevelStart(session->CurrentLocationIndex(), session->CurrentLocation()->Name());
    }
}

void AnalyticsEvents::HandleSessionEnd(engine::Object* sender, IPlayer* winner) {
    (void)sender;
    SessionManager* session = _sessionManager.Get();
    TimeManager* clock = _timeManager.Get();
    // The name, the index and the time are all needed; if a source is gone, the finish is not
    // reported.
    if (!session || !clock || !session->CurrentLocation()) {
        return;
    }
    // No winner is a draw, a human winner a victory, and any other winner a defeat. LevelReport
    // matches these exact words, so change them in both places.
    const char* result = !winner                                         ? "draw"
                         : dynamic_cast<HumanPlayer*>(winner) != nullptr ? "victory"
                                                                         : "defeat";
    // The time goes out as a whole number because LevelReport accepts only an integer there.
    SendLevelFinish(session->CurrentLocationIndex(), session->CurrentLocation()->Name(), result,
                    Quillet::SmartVariables::TruncateToInt(clock->SecondsFromStart()));
}

void AnalyticsEvents::handleSceneLoaded(int buildIndex) {
    if (buildIndex != BATTLE_SCENE) {
        return;
    }
    // The coroutine waits for the end of the frame before it reports, so the technical event below
    // goes out ahead of the first level start.
    StartRoutine(SubscribeToManagersActions());
    const int flag = settings().GetInt(BATTLE_STARTED_KEY, 0);
    SendTechnical("02_battleStart", flag == 0);
    if (flag == 0) {
        settings().SetInt(BATTLE_STARTED_KEY, 1);
    }
}

engine::Routine AnalyticsEvents::SubscribeToManagersActions() {
    co_await engine::WaitEndOfFrame();
    engine::Scene* battle = runtime().GetScenes().ActiveScene();
    // Looked up anew for each battle, replacing references to the managers of an earlier one; a
    // failed search clears them.
    _sessionManager.Reset(battle ? battle->FindObjectOfType<SessionManager>() : nullptr);
    _timeManager.Reset(battle ? battle->FindObjectOfType<TimeManager>() : nullptr);
    SessionManager* session = _sessionManager.Get();
    if (!session || !_timeManager) {
        co_return;
    }
    // No await lies between this report and the subscriptions, so no other routine can start a
    // session in between that would be missed or counted twice.
    if (session->CurrentLocation()) {
        SendLevelStart(session->CurrentLocationIndex(), session->CurrentLocation()->Name());
    }
    session->OnSessionStart().Add(this, &AnalyticsEvents::HandleSessionStart);
    session->OnSessionEnd().Add(this, &AnalyticsEvents::HandleSessionEnd);
}

}  // namespace Project_Valdrum::Analytics
