/*
 * Builds the error text for a script step from its source, index, name and a shortened dump of its
 * value.
 */
#include "engine/headless/ScriptStep.h"

namespace engine {

std::string ScriptStep::Excerpt(const nlohmann::json& value) {
    // With the replace handler, invalid UTF-8 in a value cannot make dump throw while an error is
    // being built.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr std::size_t kMax = 60;
    if (text.size() > kMax) {
        text = text.substr(0, kMax) + "...";
    }
    return text;
}

std::string ScriptStep::Where() const {
    return source_ + ": step [" + std::to_string(index_) + "] \"" + name_ + "\"";
}

ScriptError ScriptStep::Error(const std::string& expected) const {
    return ScriptError(Where() + ": expected " + expected + ", got " + Excerpt(value_));
}

}  // namespace engine
