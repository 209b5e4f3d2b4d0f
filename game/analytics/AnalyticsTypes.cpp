/*
 * Enters the AnalyticsEvents component in the registry under the name that scene data uses.
 */
#include "game/analytics/AnalyticsTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/analytics/AnalyticsEvents.h"

namespace Project_Valdrum {

void AnalyticsTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<Analytics::AnalyticsEvents>("AnalyticsEvents");
}

}  // namespace Project_Valdrum
