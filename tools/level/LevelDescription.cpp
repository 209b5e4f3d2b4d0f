/*
 * Turns the JSON text of a level into a LevelDescription, or throws at the first thing that does
 * not fit. ReadJson has the engine check the text before it is parsed into a tree; Parse then
 * walks that tree through a Reader, which carries the file name and puts the place of the failing
 * value into each message. Points are read before roads because road ends are checked against the
 * ids gathered from the points. The search for unconnected points comes last, since it needs both
 * lists complete.
 */
#include "tools/level/LevelDescription.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>

#include "engine/resources/JsonText.h"
#include "game/battlefield/ControlPointGarrison.h"

namespace Project_Valdrum::LevelTools {

namespace {

// Each reading method takes a value with the place it came from and either returns the result or
// ends in Fail, so callers use what they get without testing it. Member and List return references
// into the tree they are given, which must outlive them.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // An empty place means the root and is shown as "/".
    [[noreturn]] void Fail(const std::string& where, const std::string& expected) const {
        throw std::runtime_error(file_ + ": " + (where.empty() ? "/" : where) + ": expected " +
                                 expected);
    }
    const nlohmann::json& Member(const nlohmann::json& obj, const std::string& where,
                                 const char* key) const {
        if (!obj.is_object() || !obj.contains(key)) {
            Fail(where, std::string("a member \"") + key + "\"");
        }
        return obj.at(key);
    }
    std::string Text(const nlohmann::json& v, const std::string& where) const {
        if (!v.is_string() || v.get<std::string>().empty()) {
            Fail(where, "a non-empty text");
        }
        return v.get<std::string>();
    }
    std::string OneOf(const nlohmann::json& v, const std::string& where,
                      const std::vector<std::string>& allowed) const {
        // A value that is not text becomes an empty string, which is in none of the lists Parse
        // passes, so it fails with the same message as an unknown word.
        const std::string s = v.is_string() ? v.get<std::string>() : std::string();
        if (std::find(allowed.begin(), allowed.end(), s) == allowed.end()) {
            std::string list;
            for (const auto& a : allowed) {
                list += (list.empty() ? "" : ", ") + a;
            }
            Fail(where, "one of " + list);
        }
        return s;
    }
    glm::vec2 Vec2(const nlohmann::json& v, const std::string& where) const {
        const auto near = [](const nlohmann::json& c) {
            // Compared as a double, before the narrowing to float, so 1e300 is refused here and
            // never converted.
            return c.is_number() && std::fabs(c.get<double>()) <= LevelDescription::MAX_COORDINATE;
        };
        if (!v.is_array() || v.size() != 2 || !near(v[0]) || !near(v[1])) {
            Fail(where, "a position [x, z], each from -" +
                            Number(LevelDescription::MAX_COORDINATE) + " to " +
                            Number(LevelDescription::MAX_COORDINATE));
        }
        return {v[0].get<float>(), v[1].get<float>()};
    }
    int Count(const nlohmann::json& v, const std::string& where) const {
        const int most = ControlPointGarrison::MAX_COUNT;
        // The JSON library keeps parsed non-negative integers as unsigned and negative ones as
        // signed, so each is compared in its own type before the narrowing to int. A huge number
        // cannot wrap into the range, -1 fails in the signed branch, and 3.0 fails because it is
        // not an integer type.
        const bool fits = v.is_number_unsigned()
                              ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(most)
                              : v.is_number_integer() && v.get<std::int64_t>() >= 0 &&
                                    v.get<std::int64_t>() <= most;
        if (!fits) {
            Fail(where, "a whole number from 0 to " + std::to_string(most));
        }
        return v.get<int>();
    }
    // A list of at most `most` items.
    const nlohmann::json& List(const nlohmann::json& v, const std::string& where,
                               const std::string& what, std::size_t most) const {
        if (!v.is_array() || v.size() > most) {
            Fail(where, "a list of at most " + std::to_string(most) + " " + what);
        }
        return v;
    }

  private:
    // Uses the shortest form that reads back as the same float, so the limit appears as 100 and
    // not as 100.000000.
    static std::string Number(float value) {
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    }

    std::string file_;
};

}  // namespace

nlohmann::json LevelDescription::ReadJson(std::istream& in, const std::string& file) {
    engine::JsonText::Problem problem;
    const auto text = engine::JsonText::Read(in, problem);
    // When no text could be read, the problem Read filled in is reported; otherwise it is whatever
    // Check finds. Getting past the test below therefore means that text holds a value, which the
    // parse call relies on.
    const auto beyond = text ? engine::JsonText::Check(*text) : problem;
    if (beyond) {
        throw std::runtime_error(file + ": " + beyond->Text());
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}

LevelDescription LevelDescription::Parse(const nlohmann::json& json, const std::string& file) {
    Reader r(file);
    LevelDescription d;
    d.name = r.Text(r.Member(json, "", "name"), "/name");
    // Without an "object" member, a level named North gets the object name Location_North.
    d.object =
        json.contains("object") ? r.Text(json.at("object"), "/object") : "Location_" + d.name;
    const auto& points = r.Member(json, "", "points");
    if (!points.is_array() || points.empty() || points.size() > MAX_POINTS) {
        r.Fail("/points", "a list of 1 to " + std::to_string(MAX_POINTS) + " points");
    }
    std::set<std::string> ids;
    int humanCastles = 0;
    int aiCastles = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string at = "/points/" + std::to_string(i);
        const auto& p = points[i];
        PointSpec s;
        s.id = r.Text(r.Member(p, at, "id"), at + "/id");
        // insert reports false for an id already in the set. Ids must be unique because roads name
        // their ends by them and FindPoint returns the first match.
        if (!ids.insert(s.id).second) {
            r.Fail(at + "/id", "an id not used by another point (\"" + s.id + "\" is)");
        }
        s.kind = r.OneOf(r.Member(p, at, "kind"), at + "/kind", {"Castle", "Village", "Tower"});
        s.position = r.Vec2(r.Member(p, at, "position"), at + "/position");
        s.owner = r.OneOf(r.Member(p, at, "owner"), at + "/owner", {"Human", "AI", "Neutral"});
        if (p.contains("garrison")) {
            s.garrison = r.Count(p.at("garrison"), at + "/garrison");
        }
        if (s.kind == "Village") {
            s.produces = r.OneOf(r.Member(p, at, "produces"), at + "/produces",
                                 {"PEASANT", "ROAD", "ATTACK", "DEFENCE"});
        } else if (p.contains("produces")) {
            // A bonus on a castle or tower is an error instead of being ignored, so the author
            // learns that it would have no effect.
            r.Fail(at + "/produces", "no unit bonus: only villages produce their own units");
        }
        if (s.kind == "Castle") {
            if (s.owner == "Neutral") {
                r.Fail(at + "/owner", "Human or AI: a castle never starts neutral");
            }
            (s.owner == "Human" ? humanCastles : aiCastles) += 1;
        }
        d.points.push_back(std::move(s));
    }
    // Neutral castles were refused above, so these two counters cover every castle: two Human
    // castles give 2 and 0 and fail.
    if (humanCastles != 1 || aiCastles != 1) {
        r.Fail("/points", "exactly one Human castle and one AI castle");
    }
    const auto& roads = r.List(r.Member(json, "", "roads"), "/roads", "roads", MAX_ROADS);
    std::set<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i < roads.size(); ++i) {
        const std::string at = "/roads/" + std::to_string(i);
        const auto& j = roads[i];
        RoadSpec s;
        s.from = r.Text(r.Member(j, at, "from"), at + "/from");
        s.to = r.Text(r.Member(j, at, "to"), at + "/to");
        if (!ids.count(s.from)) {
            r.Fail(at + "/from", "the id of a point");
        }
        if (!ids.count(s.to)) {
            r.Fail(at + "/to", "the id of a point");
        }
        if (s.from == s.to) {
            r.Fail(at + "/to", "another point than the road starts at");
        }
        // minmax puts the two ids in order, so a road from a to b and one from b to a give the
        // same key and the second is refused. The set stores copies of the strings, which is why s
        // can be moved from further down.
        if (!pairs.insert(std::minmax(s.from, s.to)).second) {
            r.Fail(at, "one road at most between two points");
        }
        if (j.contains("controls")) {
            const auto& c =
                r.List(j.at("controls"), at + "/controls", "positions [x, z]", MAX_CONTROLS);
            for (std::size_t k = 0; k < c.size(); ++k) {
                s.controls.push_back(r.Vec2(c[k], at + "/controls/" + std::to_string(k)));
            }
        }
        d.roads.push_back(std::move(s));
    }
    // Every point must be reachable, or a side could never take it.
    std::set<std::string> seen{d.points.front().id};
    // Spreads from the first point until a whole pass adds nothing. With the roads b-c and a-b and
    // a start at a, the first pass skips b-c and adds b, the second adds c, and the third changes
    // nothing and ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& road : d.roads) {
            // Each count is 0 or 1, so unequal counts mean that exactly one end has been reached;
            // inserting both adds the missing one.
            if (seen.count(road.from) != seen.count(road.to)) {
                seen.insert(road.from);
                seen.insert(road.to);
                grew = true;
            }
        }
    }
    // d.points keeps the order of the JSON list, so the index in the message is the author's own.
    for (std::size_t i = 0; i < d.points.size(); ++i) {
        if (!seen.count(d.points[i].id)) {
            r.Fail("/points/" + std::to_string(i), "a point joined to the others by roads");
        }
    }
    return d;
}

// The pointer leads into the points vector and holds only until that vector changes; an unknown id
// gives nullptr.
const PointSpec* LevelDescription::FindPoint(const std::string& id) const {
    for (const auto& p : points) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace Project_Valdrum::LevelTools
