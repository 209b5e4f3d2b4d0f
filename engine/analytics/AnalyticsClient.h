#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsParameter.h"

namespace engine {

class AnalyticsCollector;
class AnalyticsEventStore;
class Log;
class Runtime;

// The game's analytics: every report goes into the local queue at once (see
// AnalyticsEventStore), and SendEventsBuffer hands the unsent ones to a worker thread that
// posts them to the collector, when there is one, as one JSON array, and marks them sent only
// on a 2xx answer. Without a collector nothing leaves the machine. The frame never waits for
// the network; a failed send is one error line on the log, written by the game's thread at its
// next call of the client, and its events wait for the next send.
//
// An event carries the run's id (random, made anew each run: nothing that names the device or
// the player), the UTC time, its name and its parameters.
class AnalyticsClient {
  public:
    // Events posted by one request at most; more go in further requests of the same send.
    static constexpr std::size_t BATCH_SIZE = 200;
    // How long the end of a run waits for a send under way before it gives up on it.
    static constexpr int SHUTDOWN_GRACE_MS = 2000;

    // In memory only and without a collector: what a runtime that was given no client gets.
    explicit AnalyticsClient(Runtime& runtime);
    // Events kept in `file` (in memory when none) and posted to `collectorUrl` (none when
    // empty). Throws std::invalid_argument when the address is not acceptable.
    AnalyticsClient(Log& log, const std::optional<std::filesystem::path>& file,
                    const std::string& collectorUrl);
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // Keeps one event; it is in the queue when this returns.
    void ReportEvent(const std::string& name, const AnalyticsParameters& parameters);
    // Asks for the unsent events to be posted; returns at once.
    void SendEventsBuffer();

    const std::string& RunId() const { return run_; }
    AnalyticsEventStore& Store() { return *store_; }
    bool HasCollector() const { return collector_ != nullptr; }

    // Waits until every send asked for so far was tried, then logs their failures.
    void WaitForSends();

    // The queue's form of a report's parameters: [[name, type, value], ...] in order.
    static std::string ParametersJson(const AnalyticsParameters& parameters);

  private:
    void work();
    void sendUnsent();
    void fail(std::string line);
    void flushLog();

    Log& log_;
    std::string run_;
    std::unique_ptr<AnalyticsEventStore> store_;
    std::unique_ptr<AnalyticsCollector> collector_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool wanted_ = false;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};
    std::vector<std::string> failures_;
    std::thread worker_;
};

}  // namespace engine
