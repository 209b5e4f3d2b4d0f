/*
 * Queues events in a store and posts the unsent ones from a worker thread, which is started only
 * when there is a collector. ReportEvent appends on the caller's thread; SendEventsBuffer sets
 * wanted_ and wakes work(), which runs sendUnsent until the queue is drained or a step fails.
 * mutex_ guards the flags wanted_, busy_ and stopping_ and the list of failures, and is not held
 * during store or network work. The worker does not log: it leaves lines in failures_ for flushLog
 * to write on a calling thread.
 */
#include "engine/analytics/AnalyticsClient.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/analytics/AnalyticsCollector.h"
#include "engine/analytics/AnalyticsEventStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "engine/resources/JsonText.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

// Text from outside (a level's name) need not be valid UTF-8; it never stops a report.
std::string Dump(const nlohmann::json& doc) {
    // The default error handler would throw on an invalid byte; this one writes the replacement
    // character U+FFFD instead.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// ISO 8601 in UTC, to the millisecond: 2024-05-01T12:30:05.123Z.
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // n leaves out the terminator, so the milliseconds overwrite it: 19 characters of date and
    // time, then ".123Z".
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms.count()));
    return text;
}

// The posted form of a batch: one object per event, its parameters as they were queued.
std::string Body(const std::vector<AnalyticsEventStore::Row>& rows) {
    nlohmann::json events = nlohmann::json::array();
    for (const AnalyticsEventStore::Row& row : rows) {
        // A damaged queue may hold anything: beyond the limits of a JSON text, it goes as text.
        nlohmann::json params = JsonText::Check(row.params)
                                    ? nlohmann::json(nlohmann::json::value_t::discarded)
                                    : nlohmann::json::parse(row.params, nullptr, false);
        // A failed check and a failed parse both leave params discarded; the raw text then goes as
        // a JSON string, so one bad row does not hold back its batch.
        events.push_back({{"id", row.id},
                          {"run", row.run},
                          {"utc", row.utc},
                          {"name", row.name},
                          {"params", params.is_discarded() ? nlohmann::json(row.params) : params}});
    }
    return Dump(events);
}

}  // namespace

AnalyticsClient::AnalyticsClient(Runtime& runtime)
    : AnalyticsClient(runtime.GetLog(), std::nullopt, std::string()) {}

AnalyticsClient::AnalyticsClient(Log& log, const std::optional<std::filesystem::path>& file,
                                 const std::string& collectorUrl)
    : log_(log), run_(Guid::NewGuid().ToString()) {
    // Made before the store, so an address that is refused throws before the queue's file is
    // opened.
    if (!collectorUrl.empty()) {
        collector_ = std::make_unique<AnalyticsCollector>(collectorUrl);
    }
    store_ = file ? std::make_unique<AnalyticsEventStore>(*file, log)
                  : std::make_unique<AnalyticsEventStore>(log);
    // Started last, since work() uses the store and the collector at once and a throw above must
    // not leave a thread running.
    if (collector_) {
        worker_ = std::thread(&AnalyticsClient::work, this);
    }
}

AnalyticsClient::~AnalyticsClient() {
    if (worker_.joinable()) {
        {
            std::unique_lock lock(mutex_);
            idle_.wait_for(lock, std::chrono::milliseconds(SHUTDOWN_GRACE_MS),
                           [this] { return !wanted_ && !busy_; });
            stopping_ = true;
            // Ends a transfer that outlasted the grace time; its batch is not marked sent and
            // stays queued.
            abort_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    flushLog();
}

std::string AnalyticsClient::ParametersJson(const AnalyticsParameters& parameters) {
    nlohmann::json list = nlohmann::json::array();
    for (const AnalyticsParameter& p : parameters) {
        nlohmann::json value;
        std::visit([&value](const auto& v) { value = v; }, p.GetValue());
        // Three elements starting with a string become a JSON array; nlohmann makes an object only
        // when every element is itself a pair led by a string.
        list.push_back({p.Name(), p.TypeName(), value});
    }
    return Dump(list);
}

void AnalyticsClient::ReportEvent(const std::string& name, const AnalyticsParameters& parameters) {
    flushLog();
    store_->Append(run_, UtcNow(), name, ParametersJson(parameters));
}

void AnalyticsClient::SendEventsBuffer() {
    flushLog();
    if (!collector_) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // A flag, not a count: requests made before the worker wakes merge into one send, and one
        // made during a send causes another pass.
        wanted_ = true;
    }
    wake_.notify_one();
}

void AnalyticsClient::WaitForSends() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !wanted_ && !busy_; });
    }
    flushLog();
}

void AnalyticsClient::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return wanted_ || stopping_; });
        if (stopping_) {
            break;
        }
        // Both flags change under one hold of the lock, so a waiter on idle_ never sees them both
        // false while a send is still owed.
        wanted_ = false;
        busy_ = true;
        lock.unlock();
        sendUnsent();
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

// With 450 unsent events this posts 200, 200 and 50, and the short batch ends the loop; with
// exactly 400, a third, empty read ends it. Any failure stops the send, as the same rows would
// only come back.
void AnalyticsClient::sendUnsent() {
    for (;;) {
        const AnalyticsEventStore::Batch batch = store_->Unsent(BATCH_SIZE);
        if (!batch.error.empty()) {
            fail("cannot read the unsent events (" + batch.error + ")");
            return;
        }
        if (batch.rows.empty()) {
            return;
        }
        const std::string count = std::to_string(batch.rows.size());
        const AnalyticsCollector::Result answer = collector_->Post(Body(batch.rows), abort_);
        if (!answer.delivered) {
            fail("could not send " + count + " events to " + collector_->ShownUrl() + " (" +
                 answer.failure + "); they are kept for the next send");
            return;
        }
        // Marking follows delivery, so a failure in between can repeat events but not lose them.
        if (const std::string error = store_->MarkSent(batch); !error.empty()) {
            fail("sent " + count + " events but cannot mark them sent (" + error +
                 "); they may be sent again");
            return;
        }
        if (batch.rows.size() < BATCH_SIZE) {
            return;
        }
    }
}

void AnalyticsClient::fail(std::string line) {
    std::lock_guard lock(mutex_);
    failures_.push_back("analytics: " + std::move(line));
}

void AnalyticsClient::flushLog() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        // Swapping the lines out lets the log be written without the lock, so a slow log does not
        // hold up the worker.
        lines.swap(failures_);
    }
    for (const std::string& line : lines) {
        log_.Error(line);
    }
}

}  // namespace engine
