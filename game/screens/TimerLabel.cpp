/*
 * Turns the session clock's elapsed seconds into a countdown on a label. Injection only stores the
 * clock; enabling finds the label, subscribes to the ticks and shows the current time, and
 * disabling unsubscribes.
 */
#include "game/screens/TimerLabel.h"

#include "engine/core/ArgumentNullException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/contracts/ITimeManager.h"
#include "game/session/BaseSessionManager.h"
#include "game/values/TimeString.h"

namespace Project_Valdrum {

void TimerLabel::Inject(engine::Container& container) {
    container.Call(*this, &TimerLabel::Construct);
}

void TimerLabel::Construct(ITimeManager* timeManager) {
    this->timeManager.Reset(timeManager);
}

void TimerLabel::OnEnable() {
    // Looked up on the first enabling only and kept for later ones.
    if (!mLabel) {
        mLabel = gameObject().GetComponent<engine::Label>();
        if (!mLabel) {
            throw engine::MissingComponentException("The timer on '" + gameObject().Path() +
                                                    "' has no label on its object");
        }
    }
    if (!timeManager) {
        throw engine::ArgumentNullException("timeManager");
    }
    timeManager->OnTick().Add(this, &TimerLabel::HandleSeconds);
    // Without this the label would keep its old text until the next tick.
    HandleSeconds(this, timeManager->SecondsFromStart());
}

void TimerLabel::OnDisable() {
    if (ITimeManager* clock = timeManager.Get()) {
        clock->OnTick().Remove(this, &TimerLabel::HandleSeconds);
    }
}

void TimerLabel::HandleSeconds(engine::Object* sender, float secondsFromStart) {
    (void)sender;
    // Elapsed time is turned into time left: with 300 seconds in all, 45 elapsed leaves 255 to
    // format.
    mLabel->SetText(Quillet::UI::TimeString::Get(
        BaseSessionManager::SESSION_TIME_OUT - secondsFromStart, false));
}

}  // namespace Project_Valdrum
