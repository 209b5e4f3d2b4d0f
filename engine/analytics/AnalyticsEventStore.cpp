/*
 * Keeps analytics events as rows of an SQLite table, behind a nested connection class that owns
 * the prepared statements. The constructors pick a file or memory; an existing file that cannot be
 * used is moved aside and replaced, and memory is the last resort. Events then go in through
 * Append, come out in batches through Unsent, and are flagged by MarkSent, which leaves the rows
 * in place. One mutex covers these calls, because they share the statements and the connection's
 * last error text. ReadFile stands apart, with a read-only connection of its own.
 */
#include "engine/analytics/AnalyticsEventStore.h"

#include <sqlite3.h>

#include <ctime>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AsideFile.h"

namespace engine {

namespace {

// AUTOINCREMENT keeps SQLite from reusing an id, so ids rise in the order of appending, which
// marking up to a highest id relies on. The index holds only rows with sent = 0, so finding them
// stays cheap while sent rows pile up.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " run TEXT NOT NULL,"
    " utc TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " params TEXT NOT NULL,"
    " sent INTEGER NOT NULL DEFAULT 0 CHECK (sent IN (0, 1)));"
    "CREATE INDEX IF NOT EXISTS events_unsent ON events (id) WHERE sent = 0;";
// Leaves out id and sent: SQLite numbers the row, and the default of 0 makes it unsent.
constexpr const char* INSERT = "INSERT INTO events (run, utc, name, params) VALUES (?, ?, ?, ?)";
// Read takes the columns by position, so this list and the one in SELECT_ALL must keep the same
// order.
constexpr const char* SELECT_UNSENT =
    "SELECT id, run, utc, name, params, sent FROM events WHERE sent = 0 ORDER BY id LIMIT ?";
// The unsent rows up to the last of a batch are the batch: it took the lowest ids, and later
// events get higher ones.
constexpr const char* MARK_SENT = "UPDATE events SET sent = 1 WHERE sent = 0 AND id <= ?";
constexpr const char* SELECT_ALL =
    "SELECT id, run, utc, name, params, sent FROM events ORDER BY id";
constexpr const char* MEMORY = ":memory:";
// How long an event waits for another process (a second game, the report) to let go.
constexpr int BUSY_TIMEOUT_MS = 250;

// An SQL NULL comes back as a null pointer, which a std::string cannot be built from, so it
// becomes empty text. The copy matters because SQLite's buffer does not outlive the next step,
// reset or finalize.
std::string Text(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

}  // namespace

// One open connection and its prepared statements.
class AnalyticsEventStore::Database {
  public:
    // `target` is a file or ":memory:"; a reading connection neither creates nor changes it.
    static std::unique_ptr<Database> Open(const std::string& target, bool reading,
                                          std::string& problem) {
        auto d = std::make_unique<Database>();
        problem = d->open(target, reading);
        // Returning here destroys d, whose destructor releases whatever was opened or prepared
        // before the failure.
        if (!problem.empty()) {
            return nullptr;
        }
        return d;
    }

    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. Both calls ignore null, so a half-opened connection is handled too.
    ~Database() {
        for (sqlite3_stmt* s : {insert_, unsent_, mark_, all_}) {
            sqlite3_finalize(s);
        }
        sqlite3_close(db_);
    }

    std::string Error() const { return sqlite3_errmsg(db_); }

    int Insert(const std::string& run, const std::string& utc, const std::string& name,
               const std::string& params) {
        const std::string* texts[] = {&run, &utc, &name, &params};
        for (int i = 0; i < 4; ++i) {
            // SQLite numbers parameters from 1, hence i + 1.
            sqlite3_bind_text(insert_, i + 1, texts[i]->data(), static_cast<int>(texts[i]->size()),
                              SQLITE_TRANSIENT);
        }
        // No transaction is opened around it, so this step also commits the row.
        const int rc = sqlite3_step(insert_);
        sqlite3_reset(insert_);
        sqlite3_clear_bindings(insert_);
        // An INSERT gives no rows, so finishing with SQLITE_DONE is success; it is mapped to
        // SQLITE_OK so that callers test a single code.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Unsent(std::size_t limit, std::vector<Row>& out) {
        sqlite3_bind_int64(unsent_, 1, static_cast<sqlite3_int64>(limit));
        return Read(unsent_, out);
    }

    int MarkSent(std::int64_t upToId) {
        // With 4, 5 and 7 unsent and upToId 5, rows 4 and 5 change and 7 stays unsent.
        sqlite3_bind_int64(mark_, 1, upToId);
        const int rc = sqlite3_step(mark_);
        sqlite3_reset(mark_);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int All(std::vector<Row>& out) { return Read(all_, out); }

  private:
    std::string open(const std::string& target, bool reading) {
        const int flags =
            reading ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(target.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // Even a failed open normally leaves a handle that holds the reason; it is null only
            // when the handle itself could not be allocated.
            return db_ ? Error() : "out of memory";
        }
        // Set before the first statement, since changing the journal mode or making the table may
        // already meet another process's lock.
        sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
        if (!reading) {
            // SQLite may open a write-protected file read-only and still report success, so it has
            // to be asked.
            if (target != MEMORY && sqlite3_db_readonly(db_, "main") == 1) {
                return "the file is read-only";
            }
            std::string mode;
            if (const std::string problem = journalMode(mode); !problem.empty()) {
                return problem;
            }
            if (target != MEMORY && mode != "wal") {
                return "cannot use a write-ahead log (journal mode " + mode + ")";
            }
            // A commit reaches the operating system before it returns, which outlives a kill.
            if (sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) !=
                    SQLITE_OK ||
                sqlite3_exec(db_, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
                return Error();
            }
            // Preparing looks up the table and its columns, so it must follow the schema. A
            // reading connection leaves these three statements null and can only use All.
            for (auto [sql, stmt] :
                 {std::pair{INSERT, &insert_}, std::pair{SELECT_UNSENT, &unsent_},
                  std::pair{MARK_SENT, &mark_}}) {
                if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) != SQLITE_OK) {
                    return Error();
                }
            }
        }
        // A table of another shape fails here: "no such column".
        if (sqlite3_prepare_v2(db_, SELECT_ALL, -1, &all_, nullptr) != SQLITE_OK) {
            return Error();
        }
        return {};
    }

    std::string journalMode(std::string& mode) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &s, nullptr) != SQLITE_OK) {
            return Error();
        }
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            mode = Text(s, 0);
        }
        std::string problem = rc == SQLITE_ROW ? std::string() : Error();
        sqlite3_finalize(s);
        return problem;
    }

    // Adds rows to out until the statement ends or fails; after a failure the rows read so far are
    // still in out.
    static int Read(sqlite3_stmt* s, std::vector<Row>& out) {
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            Row r;
            r.id = sqlite3_column_int64(s, 0);
            r.run = Text(s, 1);
            r.utc = Text(s, 2);
            r.name = Text(s, 3);
            r.params = Text(s, 4);
            r.sent = sqlite3_column_int(s, 5) != 0;
            out.push_back(std::move(r));
        }
        // Ends the read, which would otherwise stay open and hold its snapshot, and readies the
        // statement for its next use.
        sqlite3_reset(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* unsent_ = nullptr;
    sqlite3_stmt* mark_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
};

AnalyticsEventStore::AnalyticsEventStore(Log& log) : log_(log) {
    openMemory();
}

AnalyticsEventStore::AnalyticsEventStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
    openFile();
}

AnalyticsEventStore::~AnalyticsEventStore() = default;

bool AnalyticsEventStore::Persistent() const {
    return persistent_;
}

void AnalyticsEventStore::openFile() {
    std::error_code ec;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    std::string problem;
    // symlink_status does not follow links, so a symbolic link is refused as not regular, even one
    // that points to nothing.
    const auto type = std::filesystem::symlink_status(file_, ec).type();
    if (type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::regular) {
        problem = "not a regular file";
    } else {
        db_ = Database::Open(file_.string(), false, problem);
    }
    if (db_) {
        persistent_ = true;
        return;
    }
    // The type was taken before the open, so here there was no earlier file to move aside.
    if (type == std::filesystem::file_type::not_found) {
        log_.Error("analytics: cannot keep events in " + file_.string() + " (" + problem +
                   "); they are kept in memory this run");
        openMemory();
        return;
    }
    replaceDamaged(problem);
}

void AnalyticsEventStore::openMemory() {
    persistent_ = false;
    std::string problem;
    db_ = Database::Open(MEMORY, false, problem);
    if (!db_) {
        log_.Error("analytics: cannot keep events even in memory (" + problem + ")");
    }
}

void AnalyticsEventStore::replaceDamaged(const std::string& problem) {
    db_.reset();
    const std::string what =
        "analytics: " + file_.string() + " is damaged or unwritable (" + problem + ")";
    std::error_code ec;
    const std::filesystem::path aside = AsideFile::Move(file_, ec);
    if (ec) {
        log_.Error(what + " and cannot be moved aside (" + ec.message() +
                   "); events are kept in memory this run");
        openMemory();
        return;
    }
    // The log belongs to the old file; a new database must not pick it up.
    for (const char* part : {"-wal", "-shm"}) {
        // SQLite names these by adding to the database's full file name: "events.db" has
        // "events.db-wal".
        std::filesystem::path from = file_;
        from += part;
        std::filesystem::path to = aside;
        to += part;
        std::filesystem::rename(from, to, ec);
        // A part that does not exist also lands here, and removing it does nothing. One that
        // exists but cannot be renamed is deleted, to keep it away from the new database.
        if (ec) {
            std::filesystem::remove(from, ec);
        }
    }
    std::string again;
    db_ = Database::Open(file_.string(), false, again);
    if (!db_) {
        log_.Error(what + "; moved it to " + aside.string() + ", but a new one cannot be made (" +
                   again + "); events are kept in memory this run");
        openMemory();
        return;
    }
    log_.Error(what + "; moved it to " + aside.string() + " and keeping events in a new one");
    persistent_ = true;
}

bool AnalyticsEventStore::Append(const std::string& run, const std::string& utc,
                                 const std::string& name, const std::string& params) {
    std::lock_guard lock(mutex_);
    if (db_ && db_->Insert(run, utc, name, params) == SQLITE_OK) {
        appendFailing_ = false;
        return true;
    }
    // Failure, failure, success, failure writes two lines: the success clears the flag.
    if (!appendFailing_) {
        log_.Error("analytics: cannot store the event \"" + name + "\"" +
                   (persistent_ ? " in " + file_.string() : std::string()) + " (" +
                   (db_ ? db_->Error() : std::string("no database")) +
                   "); it is lost, and so is every other until storing works again");
    }
    appendFailing_ = true;
    return false;
}

AnalyticsEventStore::Batch AnalyticsEventStore::Unsent(std::size_t limit) {
    std::lock_guard lock(mutex_);
    Batch batch;
    if (!db_) {
        batch.error = "no database";
        return batch;
    }
    if (db_->Unsent(limit, batch.rows) != SQLITE_OK) {
        // Drops rows read before the failure, so a batch with an error carries no events.
        batch.rows.clear();
        batch.error = db_->Error();
    }
    return batch;
}

std::string AnalyticsEventStore::MarkSent(const Batch& batch) {
    std::lock_guard lock(mutex_);
    if (batch.rows.empty() || !db_) {
        return {};
    }
    // Unsent orders by id, so the last row has the highest one. An empty batch has no last row and
    // returned above as a success.
    return db_->MarkSent(batch.rows.back().id) == SQLITE_OK ? std::string() : db_->Error();
}

std::vector<AnalyticsEventStore::Row> AnalyticsEventStore::All() {
    std::lock_guard lock(mutex_);
    std::vector<Row> rows;
    if (db_) {
        db_->All(rows);
    }
    return rows;
}

std::vector<AnalyticsEventStore::Row> AnalyticsEventStore::ReadFile(
    const std::filesystem::path& file) {
    std::string problem;
    std::unique_ptr<Database> db = Database::Open(file.string(), true, problem);
    std::vector<Row> rows;
    // When the open failed, problem is already set, so both failures end in the one throw below.
    if (db && db->All(rows) != SQLITE_OK) {
        problem = db->Error();
    }
    if (!problem.empty()) {
        throw std::runtime_error(file.string() + ": not a readable analytics database (" + problem +
                                 ")");
    }
    return rows;
}

}  // namespace engine
