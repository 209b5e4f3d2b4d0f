#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Log;

// The durable queue of analytics events: the table `events` of one SQLite database, in
// write-ahead-log mode, so an event appended is on disk before Append returns and a crash or a
// kill loses nothing already reported. A database found damaged or unwritable when it is opened
// is moved aside under a time-stamped "<name>.<when>.bad" with one log line, and a new one takes
// its place; when no file can be used the events are kept in memory for the run. A write that
// fails later (a full disk) costs the events that could not be written, never the game.
//
// Append and the constructor run on the game's thread and may write the log; Unsent and
// MarkSent may run on another thread and return their failures instead of logging them.
class AnalyticsEventStore {
  public:
    struct Row {
        std::int64_t id = 0;
        std::string run;
        std::string utc;
        std::string name;
        std::string params;
        bool sent = false;
    };

    // Unsent events read for one send.
    struct Batch {
        std::vector<Row> rows;
        // Why nothing could be read; empty when the reading worked.
        std::string error;
    };

    // Events kept in memory only.
    explicit AnalyticsEventStore(Log& log);
    // Events kept in `file`, made with its folder when missing.
    AnalyticsEventStore(std::filesystem::path file, Log& log);
    ~AnalyticsEventStore();
    AnalyticsEventStore(const AnalyticsEventStore&) = delete;
    AnalyticsEventStore& operator=(const AnalyticsEventStore&) = delete;

    // Whether the events reach a file (false in memory, or after every file failed).
    bool Persistent() const;

    // Appends one event and commits it. False when it could not be kept; the first failure of a
    // run of failures writes one log line.
    bool Append(const std::string& run, const std::string& utc, const std::string& name,
                const std::string& params);

    // Up to `limit` unsent events, lowest id first.
    Batch Unsent(std::size_t limit);
    // Marks a batch's events sent. An error text when that failed, else empty.
    std::string MarkSent(const Batch& batch);

    // Every event kept, lowest id first.
    std::vector<Row> All();

    // Every event of a database file, read without changing it. Throws std::runtime_error
    // naming the file when it is not a readable analytics database.
    static std::vector<Row> ReadFile(const std::filesystem::path& file);

  private:
    class Database;

    void openFile();
    void openMemory();
    // Moves the file aside and opens a new one, else keeps the events in memory (logged).
    void replaceDamaged(const std::string& problem);

    std::filesystem::path file_;
    Log& log_;
    std::mutex mutex_;
    std::unique_ptr<Database> db_;
    bool persistent_ = false;
    bool appendFailing_ = false;
};

}  // namespace engine
