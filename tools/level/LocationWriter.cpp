/*
 * Builds the template of a location out of a level description and a folder of look files. Write
 * makes the point objects first, merging each with the look of its kind and noting which castle is
 * the base of which side, then the road objects with their sampled curves, and finally wraps both
 * lists in the root object. Objects refer to one another by path, and the helpers at the top spell
 * those paths and names. Write counts on what LevelDescription::Parse has checked, such as road
 * ends that exist and one castle for each side.
 */
#include "tools/level/LocationWriter.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/level/RoadCurve.h"

namespace Project_Valdrum::LevelTools {

namespace {

// Written as short decimals so that the files read well and both ends of a road land exactly
// on its points.
double Rounded(float v) {
    // Rounding happens in double because the result is printed as one: 0.1f widened alone would
    // show as 0.10000000149, while rounded to thousandths it prints as 0.1.
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

nlohmann::json Ref(const std::string& path) {
    return {{"path", path}};
}

std::string PointPath(const std::string& id) {
    return "ControlPoints/" + id;
}

std::string RoadName(const RoadSpec& road) {
    return road.from + "-" + road.to;
}

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

LocationWriter::LocationWriter(std::filesystem::path looksFolder)
    : looksFolder_(std::move(looksFolder)) {}

// The path is put into the raw text before parsing, which reaches "{point}" inside longer strings
// and in member names without a walk through the tree.
nlohmann::json LocationWriter::Look(const std::string& kind, const std::string& pointPath) const {
    const auto file = looksFolder_ / (kind + ".json");
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read (the look of a " + kind + ")");
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    ReplaceAll(body, "{point}", pointPath);
    try {
        return nlohmann::json::parse(body);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

nlohmann::json LocationWriter::OptionalLook(const std::string& kind,
                                            const std::string& path) const {
    std::error_code ec;
    // The error_code form does not throw, so a failed query counts as no look. A file that is
    // there but cannot be parsed still throws from Look.
    if (!std::filesystem::exists(looksFolder_ / (kind + ".json"), ec)) {
        return nullptr;
    }
    return Look(kind, path);
}

nlohmann::json LocationWriter::Write(const LevelDescription& level) const {
    nlohmann::json points = nlohmann::json::array();
    nlohmann::json others = nlohmann::json::array();
    std::string playerBase;
    std::string aiBase;
    for (const PointSpec& p : level.points) {
        const std::string path = PointPath(p.id);
        nlohmann::json fields = {{"_initialOwner", p.owner},
                                 {"_initialUnitsCount", p.garrison},
                                 {"_hudTarget", Ref(path + "/HUDTarget")}};
        if (p.kind == "Village") {
            fields["_unitProduces"] = p.produces;
        }
        nlohmann::json neighbours = nlohmann::json::array();
        for (const RoadSpec& road : level.roads) {
            // Roads have no direction here: a road a-b gives a the neighbour b and gives b the
            // neighbour a, both with the same reference Roads/a-b.
            if (road.from == p.id || road.to == p.id) {
                const std::string& other = road.from == p.id ? road.to : road.from;
                neighbours.push_back({{"Road", Ref("Roads/" + RoadName(road))},
                                      {"ControlPoint", Ref(PointPath(other))}});
            }
        }
        fields["_neighbours"] = neighbours;

        nlohmann::json look = Look(p.kind, path);
        nlohmann::json kindFields = look.value("fields", nlohmann::json::object());
        // Copied after the level's own values, so a look's field wins over one of the same name; a
        // look that sets _initialUnitsCount would replace the garrison.
        for (auto it = kindFields.begin(); it != kindFields.end(); ++it) {
            fields[it.key()] = it.value();
        }
        // The component of the point's kind comes first, and those of the look follow in their
        // order.
        nlohmann::json components = nlohmann::json::array({{{"type", p.kind}, {"fields", fields}}});
        for (const auto& c : look.value("components", nlohmann::json::array())) {
            components.push_back(c);
        }
        nlohmann::json object = {{"name", p.id},
                                 {"layer", look.value("layer", "ClickableObjects")},
                                 {"position", {Rounded(p.position.x), 0.0, Rounded(p.position.y)}},
                                 {"components", components},
                                 {"children", look.value("children", nlohmann::json::array())}};
        points.push_back(object);

        // The two bases are referred to by their own fields of the root and stay out of
        // _controlPoints, though their objects are among the points like the others.
        if (p.kind == "Castle" && p.owner == "Human") {
            playerBase = path;
        } else if (p.kind == "Castle" && p.owner == "AI") {
            aiBase = path;
        } else {
            others.push_back(Ref(path));
        }
    }

    nlohmann::json roads = nlohmann::json::array();
    // Read once, as it is the same for all roads. Without the file this is a JSON null, which the
    // is_object test in the loop tells from a look.
    const nlohmann::json roadLook = OptionalLook("Road", "");
    for (const RoadSpec& road : level.roads) {
        // Neither pointer is tested for null, because Parse refuses a road whose end is not the id
        // of a point.
        const PointSpec* a = level.FindPoint(road.from);
        const PointSpec* b = level.FindPoint(road.to);
        RoadCurve curve(a->position, road.controls, b->position);
        nlohmann::json sampled = nlohmann::json::array();
        for (const glm::vec3& v : curve.Sample(kRoadSpacing)) {
            sampled.push_back({Rounded(v.x), 0.0, Rounded(v.z)});
        }
        nlohmann::json components = {{{"type", "Road"},
                                      {"fields",
                                       {{"PointA", Ref(PointPath(road.from))},
                                        {"PointB", Ref(PointPath(road.to))},
                                        {"Points", sampled}}}}};
        if (roadLook.is_object()) {
            for (const auto& c : roadLook.value("components", nlohmann::json::array())) {
                components.push_back(c);
            }
        }
        roads.push_back({{"name", RoadName(road)}, {"components", components}});
    }
    // These two names are the first parts of the paths made by PointPath and of the "Roads/"
    // references above; change them together or the references lead nowhere.
    nlohmann::json children = {{{"name", "ControlPoints"}, {"children", points}},
                               {{"name", "Roads"}, {"children", roads}}};
    if (nlohmann::json ground = OptionalLook("Ground", ""); ground.is_object()) {
        // The name is set here whatever the look file says.
        ground["name"] = "Ground";
        children.push_back(ground);
    }

    return {{"name", level.object},
            {"components",
             {{{"type", "Location"},
               {"fields",
                {{"_name", level.name},
                 {"_playerBase", Ref(playerBase)},
                 {"_aiBase", Ref(aiBase)},
                 {"_controlPoints", others}}}}}},
            {"children", children}};
}

}  // namespace Project_Valdrum::LevelTools
