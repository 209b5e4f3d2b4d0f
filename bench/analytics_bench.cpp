// What one level report costs the frame that makes it: the event written and committed to the
// local queue, with and without a collector to wake. The post itself runs on another thread.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Log.h"

namespace {

// A fresh data folder for one benchmark, removed after it.
class Folder {
  public:
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "valdrum_bench_XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

void Report(benchmark::State& state, const std::string& collector) {
    Folder folder;
    engine::Log log;
    log.SetCapture(true);
    engine::AnalyticsClient client(log, folder.Path() / "analytics.sqlite", collector);
    int n = 0;
    for (auto _ : state) {
        client.ReportEvent("level_finish", {{"level", 1},
                                            {"level_name", "Meadow"},
                                            {"level_count", ++n},
                                            {"result", "draw"},
                                            {"time", 300}});
        client.SendEventsBuffer();
    }
    client.WaitForSends();
}

void BM_ReportToTheLocalQueue(benchmark::State& state) {
    Report(state, "");
}
BENCHMARK(BM_ReportToTheLocalQueue);

// Nothing listens there: every send fails at once and the queue keeps growing.
void BM_ReportWithACollectorToWake(benchmark::State& state) {
    Report(state, "http://127.0.0.1:9/events");
}
BENCHMARK(BM_ReportWithACollectorToWake)->Iterations(2000);

}  // namespace
