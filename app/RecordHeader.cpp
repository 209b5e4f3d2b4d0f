/*
 * Turns the set-up of a run into the JSON header of its record and back. App::Run writes it when
 * recording starts, and App::Replay sets itself up from what Of returns. Of checks the type and
 * range of a field before it takes the value, and throws at the first that does not fit. Scene,
 * resources and language may be absent; the other fields it reads must be there.
 */
#include "app/RecordHeader.h"

#include <limits>

#include "engine/core/FormatException.h"
#include "engine/headless/RunReplay.h"

namespace valdrum {

namespace {

// The same limit as for --size, so that a size accepted on the command line can be read back from
// its record.
constexpr int kMaxSide = 16384;
constexpr std::size_t kMaxLanguageCode = 8;

}  // namespace

// A scene or folder that was not given is written as null, which Of reads as not given.
nlohmann::json RecordHeader::ToJson() const {
    return {
        {"record", "valdrum"},
        {"version", VERSION},
        {"seed", seed},
        {"scene", scene ? nlohmann::json(*scene) : nlohmann::json(nullptr)},
        {"selfPlay", selfPlay},
        {"window", window},
        {"dt", step},
        {"screen", {screen.x, screen.y}},
        {"resources", resources ? nlohmann::json(resources->string()) : nlohmann::json(nullptr)},
        {"lang", lang},
    };
}

RecordHeader RecordHeader::Of(const engine::RunReplay& replay) {
    const nlohmann::json& h = replay.Header();
    // Does not return: the code after each call relies on the check having passed.
    const auto fail = [&replay](const std::string& expected) {
        throw engine::FormatException(replay.File() + ": at line 1: expected " + expected);
    };
    // The key is looked for first, because reading an absent key of a const JSON object is
    // undefined behaviour.
    const auto has = [&h](const char* key, bool (nlohmann::json::*is)() const noexcept) {
        return h.contains(key) && (h[key].*is)();
    };
    if (!has("version", &nlohmann::json::is_number_integer) || h["version"] != VERSION) {
        fail("\"version\": " + std::to_string(VERSION) + ", the records this game reads");
    }
    RecordHeader r;
    // Compared as 64 bits before it is narrowed: 4294967296 would otherwise become seed 0. A
    // negative number is not unsigned and fails too.
    if (!has("seed", &nlohmann::json::is_number_unsigned) ||
        h["seed"].get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
        fail("\"seed\": a whole number from 0 to 4294967295");
    }
    r.seed = h["seed"].get<std::uint32_t>();
    if (h.contains("scene") && !h["scene"].is_null()) {
        if (!h["scene"].is_string()) {
            fail("\"scene\": a scene's name or null");
        }
        r.scene = h["scene"].get<std::string>();
    }
    if (!has("selfPlay", &nlohmann::json::is_boolean) ||
        !has("window", &nlohmann::json::is_boolean)) {
        fail("\"selfPlay\" and \"window\": true or false");
    }
    r.selfPlay = h["selfPlay"].get<bool>();
    r.window = h["window"].get<bool>();
    // An absent or non-numeric step becomes 0, which is outside the range, so one check and one
    // message cover every case. The limits are those of --dt.
    const double step = has("dt", &nlohmann::json::is_number) ? h["dt"].get<double>() : 0.0;
    if (!(step >= 1e-6 && step <= 10.0)) {
        fail("\"dt\": a number of seconds from 0.000001 to 10");
    }
    r.step = step;
    const nlohmann::json* screen = h.contains("screen") ? &h["screen"] : nullptr;
    // Read as 64 bits, so that 4294967297 is refused and does not wrap round to 1.
    const auto side = [](const nlohmann::json& v) {
        return v.is_number_integer() && v.get<std::int64_t>() >= 1 &&
               v.get<std::int64_t>() <= kMaxSide;
    };
    // The order matters: the two elements are read only once the value is known to be an array of
    // two.
    if (!screen || !screen->is_array() || screen->size() != 2 || !side((*screen)[0]) ||
        !side((*screen)[1])) {
        fail("\"screen\": [width, height] in pixels, each from 1 to " + std::to_string(kMaxSide));
    }
    r.screen = {(*screen)[0].get<int>(), (*screen)[1].get<int>()};
    if (h.contains("resources") && !h["resources"].is_null()) {
        if (!h["resources"].is_string()) {
            fail("\"resources\": the folder of the authoring data or null");
        }
        r.resources = h["resources"].get<std::string>();
    }
    // When absent, the language stays empty; unlike scene and resources, null is refused.
    if (h.contains("lang")) {
        const auto code = [](const nlohmann::json& v) {
            if (!v.is_string() || v.get_ref<const std::string&>().size() > kMaxLanguageCode) {
                return false;
            }
            // An empty text passes, as it has no letter to fail on; "RU" fails on its first.
            for (const char c : v.get_ref<const std::string&>()) {
                if (c < 'a' || c > 'z') {
                    return false;
                }
            }
            return true;
        };
        if (!code(h["lang"])) {
            fail("\"lang\": a language code of small letters, such as \"ru\", or \"\"");
        }
        r.lang = h["lang"].get<std::string>();
    }
    return r;
}

}  // namespace valdrum
