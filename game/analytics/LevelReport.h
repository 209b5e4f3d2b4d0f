#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsEventStore.h"

namespace Project_Valdrum::Analytics {

// How the levels went on this machine, from the queued "level_start" and "level_finish"
// events of every run: per level its starts, victories, defeats, draws and median battle time.
// What `valdrum --analytics-report` prints.
class LevelReport {
  public:
    struct Level {
        int level = 0;
        std::string name;
        int starts = 0;
        int victories = 0;
        int defeats = 0;
        int draws = 0;
        // The battle seconds of every finish.
        std::vector<int> times;

        // None before the first finish; of an even count, the mean of the middle two.
        std::optional<double> MedianTime() const;
    };

    explicit LevelReport(const std::vector<engine::AnalyticsEventStore::Row>& events);

    // By level number, then name.
    const std::vector<Level>& Levels() const { return _levels; }
    // Level events whose parameters could not be read; they are left out.
    int Unreadable() const { return _unreadable; }

    // A header, a row per level, and a closing line when some events were left out.
    void Write(std::ostream& out) const;

  private:
    std::vector<Level> _levels;
    int _unreadable = 0;
};

}  // namespace Project_Valdrum::Analytics
