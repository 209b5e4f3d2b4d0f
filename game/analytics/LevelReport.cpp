/*
 * Sums stored level events into one row for each pair of level number and name, and prints the
 * rows as a table. The constructor does all the reading: it passes over other events, counts the
 * level events it cannot use, and moves the rows from an ordered map into a vector. Write
 * therefore lists them by number, then by name, and works out each median as it prints.
 */
#include "game/analytics/LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

namespace Project_Valdrum::Analytics {

namespace {

// The value of the parameter of that name in [[name, type, value], ...], when it is `is`.
const nlohmann::json* Find(const nlohmann::json& params, const char* name,
                           bool (nlohmann::json::*is)() const noexcept) {
    // Text that failed to parse is not an array either, so it ends as null here and the caller
    // counts it as unreadable.
    if (params.is_array()) {
        for (const nlohmann::json& p : params) {
            if (p.is_array() && p.size() == 3 && p[0] == name) {
                // The first entry of that name decides: if its type is wrong, the search does not
                // go on to a later one.
                return (p[2].*is)() ? &p[2] : nullptr;
            }
        }
    }
    return nullptr;
}

std::string MedianText(const std::optional<double>& median) {
    if (!median) {
        return "-";
    }
    char text[32];
    // Times are whole seconds, so a median ends in .0 or .5 and one decimal is exact: 42 prints as
    // "42", 42.5 as "42.5".
    if (*median == static_cast<double>(static_cast<long long>(*median))) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(*median));
    } else {
        std::snprintf(text, sizeof text, "%.1f", *median);
    }
    return text;
}

}  // namespace

std::optional<double> LevelReport::Level::MedianTime() const {
    if (times.empty()) {
        return std::nullopt;
    }
    // Sorts a copy, which leaves the recorded order untouched.
    std::vector<int> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // For 30, 40, 50 the middle index is 1 and gives 40. For 30, 40, 45, 61 it is 2, and the mean
    // of 40 and 45 is 42.5.
    const std::size_t mid = sorted.size() / 2;
    if (sorted.size() % 2 == 1) {
        return sorted[mid];
    }
    // Converting before the addition avoids integer overflow and keeps the half.
    return (static_cast<double>(sorted[mid - 1]) + sorted[mid]) / 2.0;
}

LevelReport::LevelReport(const std::vector<engine::AnalyticsEventStore::Row>& events) {
    using J = nlohmann::json;
    std::map<std::pair<int, std::string>, Level> levels;
    for (const engine::AnalyticsEventStore::Row& event : events) {
        const bool start = event.name == "level_start";
        if (!start && event.name != "level_finish") {
            continue;
        }
        // The last argument turns exceptions off, so one damaged row cannot end the whole report.
        const nlohmann::json params = nlohmann::json::parse(event.params, nullptr, false);
        const nlohmann::json* level = Find(params, "level", &J::is_number_integer);
        const nlohmann::json* name = Find(params, "level_name", &J::is_string);
        const nlohmann::json* result = start ? nullptr : Find(params, "result", &J::is_string);
        const nlohmann::json* time = start ? nullptr : Find(params, "time", &J::is_number_integer);
        // A start needs only the level and its name; a finish needs its result and time as well.
        if (!level || !name || (!start && (!result || !time))) {
            ++_unreadable;
            continue;
        }
        const auto key = std::pair{level->get<int>(), name->get<std::string>()};
        // Creates the row at first sight, so a finish whose start is absent from the store still
        // gets one.
        Level& row = levels[key];
        row.level = key.first;
        row.name = key.second;
        if (start) {
            ++row.starts;
            continue;
        }
        const std::string how = result->get<std::string>();
        if (how == "victory") {
            ++row.victories;
        } else if (how == "defeat") {
            ++row.defeats;
        } else if (how == "draw") {
            ++row.draws;
        } else {
            // Leaving before the time is stored keeps one time for each counted outcome.
            ++_unreadable;
            continue;
        }
        row.times.push_back(time->get<int>());
    }
    for (auto& [key, row] : levels) {
        _levels.push_back(std::move(row));
    }
}

void LevelReport::Write(std::ostream& out) const {
    char line[160];
    // The column widths repeat those of the row format below; change both together.
    std::snprintf(line, sizeof line, "%-5s %-20s %6s %9s %7s %5s %14s\n", "level", "name", "starts",
                  "victories", "defeats", "draws", "median seconds");
    out << line;
    for (const Level& l : _levels) {
        std::snprintf(line, sizeof line, "%5d %-20s %6d %9d %7d %5d %14s\n", l.level,
                      l.name.c_str(), l.starts, l.victories, l.defeats, l.draws,
                      MedianText(l.MedianTime()).c_str());
        out << line;
    }
    if (_levels.empty()) {
        out << "no level has been played on this machine yet\n";
    }
    if (_unreadable > 0) {
        out << _unreadable << " level events could not be read and are left out\n";
    }
}

}  // namespace Project_Valdrum::Analytics
