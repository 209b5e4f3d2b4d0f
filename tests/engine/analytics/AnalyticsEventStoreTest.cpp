/*
 * Runs the analytics event store against real SQLite files in a temporary folder, checking that
 * events survive reopening, leave in batches, and that trouble with the file costs as little as
 * possible. The tests open a store on a path, append events, then judge the result by the store's
 * own rows, by a separate SQLite connection, or by the files set aside with the extension .bad.
 * The captured log counts as a result too: normal use must log nothing, while a replaced file or a
 * fall back to memory must log one line.
 */
#include "engine/analytics/AnalyticsEventStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AnalyticsEventStore;
using valdrum_test::TempFolder;

class AnalyticsEventStoreTest : public ::testing::Test {
  protected:
    // Capture starts in the constructor, before a test body can open a store, so lines logged
    // while opening are kept as well.
    AnalyticsEventStoreTest() { log.SetCapture(true); }

    std::filesystem::path File() const { return folder / "analytics.sqlite"; }

    static bool Append(AnalyticsEventStore& store, const std::string& name) {
        return store.Append("run-1", "2024-05-01T12:00:00.000Z", name, "[]");
    }

    // Looks at the last extension only. Directory order is unspecified, so callers compare the
    // count or a set of contents, not positions.
    std::vector<std::filesystem::path> BadFiles() const {
        std::vector<std::filesystem::path> bad;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().extension() == ".bad") {
                bad.push_back(entry.path());
            }
        }
        return bad;
    }

    // The answer of one query on its own connection, as another program reads the file.
    std::string Query(const std::string& sql) const {
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        std::string answer;
        // The callback runs once per row and adds the first column with no separator, so queries
        // should give one row: two rows holding 1 and 2 would read as "12". An SQL null arrives as
        // a null pointer and is written out as NULL.
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
                // Any other value would make sqlite3_exec stop with an abort error.
                return 0;
            },
            &answer, nullptr);
        sqlite3_close(db);
        return answer;
    }

    TempFolder folder;
    engine::Log log;
};

TEST_F(AnalyticsEventStoreTest, KeepsEventsInAWriteAheadLoggedTableAcrossRuns) {
    {
        AnalyticsEventStore store(File(), log);
        EXPECT_TRUE(store.Persistent());
        EXPECT_TRUE(store.Append("run-1", "2024-05-01T12:00:00.000Z", "technical",
                                 R"([["step_name","string","01_gameStart"]])"));
        EXPECT_TRUE(Append(store, "level_start"));
        // Asked while the store is still open. The write-ahead mode is recorded in the database
        // file, so a second connection sees it too.
        EXPECT_EQ(Query("PRAGMA journal_mode"), "wal");
    }
    AnalyticsEventStore again(File(), log);
    EXPECT_TRUE(again.Append("run-2", "2024-05-01T12:01:00.000Z", "level_finish", "[]"));
    const auto rows = again.All();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].run, "run-1");
    EXPECT_EQ(rows[0].utc, "2024-05-01T12:00:00.000Z");
    EXPECT_EQ(rows[0].name, "technical");
    EXPECT_EQ(rows[0].params, R"([["step_name","string","01_gameStart"]])");
    EXPECT_FALSE(rows[0].sent);
    // Only the order of the ids is fixed, not their values. The third row comes from the second
    // store, so ids must go on rising after a reopen.
    EXPECT_LT(rows[0].id, rows[1].id);
    EXPECT_LT(rows[1].id, rows[2].id);
    EXPECT_EQ(rows[2].run, "run-2");
    EXPECT_EQ(Query("SELECT group_concat(name) FROM pragma_table_info('events')"),
              "id,run,utc,name,params,sent");
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(AnalyticsEventStoreTest, UnsentBatchesTakeTheOldestAndAreMarkedOnce) {
    AnalyticsEventStore store(File(), log);
    for (const char* name : {"a", "b", "c"}) {
        Append(store, name);
    }
    const AnalyticsEventStore::Batch first = store.Unsent(2);
    ASSERT_EQ(first.rows.size(), 2u);
    EXPECT_EQ(first.rows[0].name, "a");
    Append(store, "d");  // reported while the batch is on its way
    // The batch itself says what to mark, so "d", appended after the batch was taken, stays unsent
    // along with "c".
    EXPECT_EQ(store.MarkSent(first), "");
    std::vector<std::string> unsent;
    for (const auto& row : store.Unsent(10).rows) {
        unsent.push_back(row.name);
    }
    EXPECT_EQ(unsent, (std::vector<std::string>{"c", "d"}));
    // The marked rows "a" and "b" add 1 each, "c" and "d" add 0.
    EXPECT_EQ(Query("SELECT sum(sent) FROM events"), "2");
}

TEST_F(AnalyticsEventStoreTest, ADamagedOrUnusableFileIsMovedAsideAndANewOneTakesItsPlace) {
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"garbage",
         [](const std::filesystem::path& f) { TempFolder::Write(f, std::string(8192, 'x')); }},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
        {"another table",
         [](const std::filesystem::path& f) {
             // This one is a valid database and opens without an error. It is unusable only
             // because its events table has other columns.
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE events (id INTEGER, what TEXT)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so the files left by one case cannot affect the next.
        TempFolder place;
        const auto file = place / "analytics.sqlite";
        c.make(file);
        // Cleared before the store opens, so the single line expected below belongs to this case
        // alone.
        log.ClearCaptured();
        AnalyticsEventStore store(file, log);
        EXPECT_TRUE(store.Persistent()) << c.what;
        EXPECT_TRUE(Append(store, "after")) << c.what;
        ASSERT_EQ(log.Captured().size(), 1u) << c.what;
        EXPECT_NE(log.Captured()[0].find("is damaged or unwritable"), std::string::npos);
        EXPECT_NE(log.Captured()[0].find(".bad and keeping events in a new one"), std::string::npos)
            << log.Captured()[0];
        // Reads the file by its path while the store is still open. One row means that "after"
        // reached the new file and nothing came over from the old one.
        EXPECT_EQ(AnalyticsEventStore::ReadFile(file).size(), 1u) << c.what;
    }
}

TEST_F(AnalyticsEventStoreTest, ASecondDamagedFileNeverOverwritesTheFirst) {
    for (const char* content : {"first damage", "second damage"}) {
        // In the second round this overwrites the sound database that the first round left. The
        // store of that round is already out of scope, so the file is no longer open.
        TempFolder::Write(File(), std::string(content) + std::string(4096, '!'));
        AnalyticsEventStore store(File(), log);
        EXPECT_TRUE(Append(store, "kept"));
    }
    const auto bad = BadFiles();
    ASSERT_EQ(bad.size(), 2u);
    std::set<std::string> contents;
    for (const auto& file : bad) {
        // Twelve characters hold all of "first damage" but cut the last letter of "second damage",
        // hence the odd text expected below.
        contents.insert(TempFolder::Read(file).substr(0, 12));
    }
    EXPECT_EQ(contents, (std::set<std::string>{"first damage", "second damag"}));
}

TEST_F(AnalyticsEventStoreTest, WithoutAUsableFolderEventsAreKeptInMemory) {
    // A regular file stands where the parent folder is needed, so no database can be created below
    // it and moving a file aside would not help.
    TempFolder::Write(folder / "blocked", "a file where the folder should be");
    AnalyticsEventStore store(folder / "blocked" / "analytics.sqlite", log);
    EXPECT_FALSE(store.Persistent());
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].find("kept in memory this run"), std::string::npos);
    EXPECT_TRUE(Append(store, "in memory"));
    EXPECT_EQ(store.Unsent(10).rows.size(), 1u);
}

TEST_F(AnalyticsEventStoreTest, AFullDiskCostsTheEventsThatDoNotFitAndNothingElse) {
    AnalyticsEventStore store(File(), log);
    // Creates the table before the limit is set, so the child fails on growth and not on setting
    // up the file.
    ASSERT_TRUE(Append(store, "before"));
    // In a child process: no file of it may grow beyond what it has now.
    const pid_t child = fork();
    // The limit holds for a whole process, so it is set in a child and ends with it. Exceeding it
    // raises SIGXFSZ, which kills by default; once that is ignored, the write fails with an error
    // the store can handle.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        std::uintmax_t size = 0;
        // One limit covers all files of the process, so the largest present size is taken. Writes
        // within that size still work.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            size = std::max(size, entry.file_size());
        }
        const rlimit limit{size, size};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int lost = 0;
        // 200 events of 2000 bytes are about 400 kB of parameters, meant to run past the limit.
        for (int i = 0; i < 200; ++i) {
            lost += store.Append("run", "utc", "big", std::string(2000, 'p')) ? 0 : 1;
        }
        // Leaves without running destructors or exit handlers, so the child neither closes the
        // inherited database handle nor reports test results of its own. Many failed appends must
        // still give only one log line.
        _exit(lost > 0 && log.Captured().size() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "some events lost, one log line, no crash";
    EXPECT_TRUE(Append(store, "after"));
    EXPECT_TRUE(BadFiles().empty()) << "a full disk is not damage";
}

TEST_F(AnalyticsEventStoreTest, ReadingAFileThatIsNoDatabaseNamesIt) {
    TempFolder::Write(File(), std::string(4096, 'q'));
    try {
        AnalyticsEventStore::ReadFile(File());
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // A search from the back that may start only at position 0 finds the text only as a
        // prefix. The reason inside the parentheses is left open.
        EXPECT_EQ(std::string(e.what()).rfind(File().string() + ": not a readable analytics "
                                                                "database (",
                                              0),
                  0u)
            << e.what();
    }
    EXPECT_TRUE(BadFiles().empty()) << "reading changes nothing";
}

}  // namespace
