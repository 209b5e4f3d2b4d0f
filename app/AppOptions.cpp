/*
 * Reads the arguments in one pass with two tables: options with a value, each with a setter that
 * checks and stores it, and flags that point at a bool. Rules between options are checked after
 * the loop, because arguments may come in any order. Whatever is wrong is thrown as a UsageError.
 * --help returns at once, so later arguments and the rules between options are not looked at.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "app/UsageError.h"
#include "engine/analytics/AnalyticsCollector.h"

namespace valdrum {

namespace {

// Largest side of a screen we accept: beyond it the size is a typing error, not a screen.
constexpr int kMaxSide = 16384;
// The shortest and longest headless frame: a shorter one is no step at all once the engine takes
// it as a float, and a battle of them would never end; a longer one is a typing error.
constexpr double kMinStep = 1e-6;
constexpr double kMaxStep = 10.0;

// The whole text has to be the number: "12x", " 7", "+5" and the empty text give nothing. So does
// a value that does not fit the type, such as "-1" or "4294967296" for a 32-bit unsigned number.
template <class T>
std::optional<T> Number(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Only builds the error; the caller throws it. "--seed x" becomes "--seed x: expected a whole
// number from 0 to 4294967295".
UsageError Bad(const std::string& option, const std::string& value, const std::string& expected) {
    return UsageError(option + " " + value + ": expected " + expected);
}

}  // namespace

const char* AppOptions::Usage() {
    return "valdrum [--headless] [--script FILE] [--seed N] [--dt S] [--data-dir DIR] "
           "[--resources DIR] [--scene NAME] [--self-play --sessions N] [--size WxH] "
           "[--record FILE] [--analytics-url URL] [--renderer gl|software] [--lang RU|ENG] | "
           "valdrum --replay FILE | valdrum --analytics-report [--data-dir DIR]";
}

AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions o;
    using Setter = std::function<void(const std::string&)>;
    // The setters and the flag pointers refer to the local o, so both tables must stay inside this
    // call.
    const std::map<std::string, Setter> valued = {
        {"--script", [&](const std::string& v) { o.script = v; }},
        {"--seed",
         [&](const std::string& v) {
             const auto n = Number<std::uint32_t>(v);
             if (!n) {
                 throw Bad("--seed", v, "a whole number from 0 to 4294967295");
             }
             o.seed = *n;
         }},
        {"--dt",
         [&](const std::string& v) {
             const auto s = Number<double>(v);
             // Written as "not inside the range" so that "nan", which from_chars accepts, is
             // refused: both comparisons are false for it.
             if (!s || !(*s >= kMinStep && *s <= kMaxStep)) {
                 throw Bad("--dt", v, "a number of seconds from 0.000001 to 10");
             }
             o.dt = *s;
         }},
        {"--data-dir", [&](const std::string& v) { o.dataDir = v; }},
        {"--record", [&](const std::string& v) { o.record = v; }},
        {"--replay", [&](const std::string& v) { o.replay = v; }},
        {"--resources", [&](const std::string& v) { o.resources = v; }},
        {"--scene", [&](const std::string& v) { o.scene = v; }},
        {"--lang",
         [&](const std::string& v) {
             // The case counts: "ru" is refused.
             if (v != "RU" && v != "ENG") {
                 throw Bad("--lang", v, "RU or ENG");
             }
             o.lang = v;
         }},
        {"--analytics-url",
         [&](const std::string& v) {
             if (const std::string problem = engine::AnalyticsCollector::CheckUrl(v);
                 !problem.empty()) {
                 throw UsageError("--analytics-url " + v + ": " + problem);
             }
             o.analyticsUrl = v;
         }},
        {"--sessions",
         [&](const std::string& v) {
             const auto n = Number<int>(v);
             // Refusing 0 lets the checks after the loop read sessions == 0 as "not given".
             if (!n || *n < 1) {
                 throw Bad("--sessions", v, "a whole number, 1 or more");
             }
             o.sessions = *n;
         }},
        {"--size",
         [&](const std::string& v) {
             // For "720x1280" the x is at 3, giving 720 and 1280. Without an x the height is
             // empty, and in "720x1280x2" the second part "1280x2" is not a number; both are
             // refused.
             const std::size_t x = v.find('x');
             const auto w = Number<int>(v.substr(0, x));
             const auto h = x == std::string::npos ? std::nullopt : Number<int>(v.substr(x + 1));
             if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide) {
                 throw Bad("--size", v, "WIDTHxHEIGHT in pixels, such as 720x1280");
             }
             o.size = {*w, *h};
         }},
        {"--renderer",
         [&](const std::string& v) {
             if (v != "gl" && v != "software") {
                 throw Bad("--renderer", v, "gl or software");
             }
             o.renderer = v == "gl" ? engine::RendererKind::Gl : engine::RendererKind::Software;
         }},
    };
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless},
        {"--self-play", &o.selfPlay},
        {"--analytics-report", &o.analyticsReport},
    };

    // Names without their "=value" part, used to find repeats and, after the loop, to see which
    // options were combined.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (name == "--help" || name == "-h") {
            o.help = true;
            return o;
        }
        if (name.rfind("--", 0) != 0) {
            throw UsageError("unexpected argument " + name);
        }
        // Splits at the first "=", so the value may contain others: "--scene=a=b" names the scene
        // "a=b".
        if (const std::size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Both spellings count as the same option, so "--seed=1 --seed 2" is refused instead of
        // the last one winning.
        if (!seen.insert(name).second && (flags.count(name) || valued.count(name))) {
            throw UsageError("option " + name + " given twice");
        }
        if (auto flag = flags.find(name); flag != flags.end()) {
            // A flag is switched on by being there; "--headless=false" is an error and not a way
            // to switch it off.
            if (value) {
                throw UsageError("option " + name + " takes no value");
            }
            *flag->second = true;
            continue;
        }
        auto setter = valued.find(name);
        if (setter == valued.end()) {
            throw UsageError("unknown option " + name);
        }
        if (!value) {
            // A following argument that starts with "--" is taken for the next option, not for a
            // value. One dash is let through, so "--dt -1" reaches the setter and gets its message
            // about the range. A value that does start with "--" can be given after "=".
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                throw UsageError("option " + name + " needs a value");
            }
            // Moves the index on, so the loop does not read the value again as an argument.
            value = args[++i];
        }
        // Catches "--scene=" and an empty argument, so no setter is called with an empty text.
        if (value->empty()) {
            throw UsageError("option " + name + " needs a value");
        }
        setter->second(*value);
    }
    if (o.analyticsReport) {
        // Unknown names have thrown by now, so these are all real options; the set is sorted, and
        // the first misfit by name is reported.
        for (const std::string& name : seen) {
            if (name != "--analytics-report" && name != "--data-dir") {
                throw UsageError("--analytics-report goes with --data-dir only, not " + name);
            }
        }
    }
    if (o.selfPlay && o.sessions == 0) {
        throw UsageError("--self-play needs --sessions N");
    }
    if (!o.selfPlay && o.sessions != 0) {
        throw UsageError("--sessions goes with --self-play");
    }
    if (o.selfPlay && o.script) {
        throw UsageError("--script and --self-play do not go together");
    }
    // The set holds --replay itself, so a size above 1 means that something else was given too.
    if (o.replay && seen.size() > 1) {
        throw UsageError("--replay goes alone: the record holds the options of its run");
    }
    return o;
}

}  // namespace valdrum
