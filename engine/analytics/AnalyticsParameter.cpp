/*
 * Names a parameter's type from its variant index, so the cases must follow Value's order.
 */
#include "engine/analytics/AnalyticsParameter.h"

namespace engine {

const char* AnalyticsParameter::TypeName() const {
    switch (value_.index()) {
        case 0:
            return "string";
        case 1:
            return "bool";
        default:
            return "int";
    }
}

}  // namespace engine
