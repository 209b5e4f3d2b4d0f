#include "engine/analytics/AnalyticsClient.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsCollector.h"
#include "engine/analytics/AnalyticsEventStore.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCollector.h"

namespace {

using engine::AnalyticsClient;
using engine::AnalyticsCollector;
using engine::AnalyticsEventStore;
using valdrum_test::TempFolder;
using valdrum_test::TestCollector;

class AnalyticsClientTest : public ::testing::Test {
  protected:
    AnalyticsClientTest() { log.SetCapture(true); }

    std::filesystem::path File() const { return folder / "analytics.sqlite"; }

    static void Report(AnalyticsClient& client, const std::string& name, int n) {
        client.ReportEvent(name, {{"n", n}});
        client.SendEventsBuffer();
    }

    // The "n" of each event the collector accepted that has one, in the order they arrived.
    static std::vector<int> Arrived(const TestCollector& collector) {
        std::vector<int> ns;
        for (const nlohmann::json& event : collector.Events()) {
            if (event["params"][0][0] == "n") {
                ns.push_back(event["params"][0][2].get<int>());
            }
        }
        return ns;
    }

    std::size_t Unsent() const {
        std::size_t n = 0;
        for (const auto& row : AnalyticsEventStore::ReadFile(File())) {
            n += row.sent ? 0 : 1;
        }
        return n;
    }

    TempFolder folder;
    engine::Log log;
};

TEST_F(AnalyticsClientTest, ParametersAreQueuedTypedAndInTheirOrder) {
    AnalyticsClient client(log, File(), "");
    client.ReportEvent("level_finish", {{"level", 1},
                                        {"level_name", "Meadow"},
                                        {"level_count", 3},
                                        {"result", "draw"},
                                        {"first_start", false}});
    const auto rows = AnalyticsEventStore::ReadFile(File());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "level_finish");
    EXPECT_EQ(rows[0].params,
              R"([["level","int",1],["level_name","string","Meadow"],["level_count","int",3],)"
              R"(["result","string","draw"],["first_start","bool",false]])");
    EXPECT_EQ(rows[0].run, client.RunId());
    EXPECT_TRUE(
        std::regex_match(rows[0].utc, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << rows[0].utc;
    EXPECT_TRUE(
        std::regex_match(client.RunId(), std::regex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")));
    EXPECT_NE(AnalyticsClient(log, std::nullopt, "").RunId(), client.RunId()) << "one id a run";
}

TEST_F(AnalyticsClientTest, AnAcceptingCollectorGetsEachEventOnceInOneArray) {
    TestCollector collector;
    AnalyticsClient client(log, File(), collector.Url());
    client.ReportEvent("technical", {{"step_name", "01_gameStart"}, {"first_start", true}});
    Report(client, "level_start", 1);
    client.WaitForSends();
    ASSERT_EQ(collector.Accepted().size(), 1u);
    const nlohmann::json post = collector.Accepted()[0];
    ASSERT_TRUE(post.is_array());
    ASSERT_EQ(post.size(), 2u);
    EXPECT_EQ(post[0]["name"], "technical");
    EXPECT_EQ(post[0]["run"], client.RunId());
    EXPECT_EQ(post[0]["params"], nlohmann::json::parse(R"([["step_name","string","01_gameStart"],)"
                                                       R"(["first_start","bool",true]])"));
    EXPECT_EQ(post[1]["name"], "level_start");
    EXPECT_LT(post[0]["id"].get<int>(), post[1]["id"].get<int>());
    EXPECT_EQ(Unsent(), 0u);

    Report(client, "level_finish", 2);
    client.WaitForSends();
    ASSERT_EQ(collector.Accepted().size(), 2u);
    EXPECT_EQ(collector.Accepted()[1].size(), 1u) << "only what was not sent yet";
    EXPECT_EQ(Arrived(collector), (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(AnalyticsClientTest, EventsWaitWhileTheCollectorRefusesOrIsDownAndArriveOnceAfterwards) {
    for (const bool down : {false, true}) {
        TempFolder place;
        TestCollector collector;
        engine::Log lines;
        lines.SetCapture(true);
        AnalyticsClient client(lines, place / "analytics.sqlite", collector.Url());
        down ? collector.Close() : collector.SetStatus(503);
        Report(client, "e", 1);
        client.WaitForSends();
        Report(client, "e", 2);
        client.WaitForSends();
        ASSERT_EQ(lines.Captured().size(), 2u) << "one line a failed send";
        EXPECT_NE(lines.Captured()[1].find(down ? "could not send 2 events to " + collector.Url() +
                                                      " (Couldn't connect to server)"
                                                : "(HTTP 503); they are kept for the next send"),
                  std::string::npos)
            << lines.Captured()[1];
        EXPECT_TRUE(collector.Events().empty());

        down ? collector.Open() : collector.SetStatus(200);
        Report(client, "e", 3);
        client.WaitForSends();
        EXPECT_EQ(Arrived(collector), (std::vector<int>{1, 2, 3})) << "down " << down;
        EXPECT_EQ(lines.Captured().size(), 2u);
        std::size_t unsent = 0;
        for (const auto& row : client.Store().All()) {
            unsent += row.sent ? 0 : 1;
        }
        EXPECT_EQ(unsent, 0u);
    }
}

TEST_F(AnalyticsClientTest, AQueueLongerThanABatchGoesInSeveralPostsOfOneSend) {
    TestCollector collector;
    AnalyticsClient client(log, File(), collector.Url());
    const int count = static_cast<int>(AnalyticsClient::BATCH_SIZE * 2 + 50);
    std::vector<int> expected;
    for (int n = 0; n < count; ++n) {
        client.ReportEvent("e", {{"n", n}});
        expected.push_back(n);
    }
    client.SendEventsBuffer();
    client.WaitForSends();
    ASSERT_EQ(collector.Accepted().size(), 3u);
    EXPECT_EQ(collector.Accepted()[2].size(), 50u);
    EXPECT_EQ(Arrived(collector), expected);
}

TEST_F(AnalyticsClientTest, WhatAnEarlierRunCouldNotSendGoesWithTheNextRunsFirstSend) {
    TestCollector collector;
    std::string firstRun;
    {
        collector.Close();
        AnalyticsClient client(log, File(), collector.Url());
        firstRun = client.RunId();
        Report(client, "e", 1);
    }
    EXPECT_EQ(log.Captured().size(), 1u) << "the failure is logged by the end of the run";
    collector.Open();
    AnalyticsClient client(log, File(), collector.Url());
    Report(client, "e", 2);
    client.WaitForSends();
    EXPECT_EQ(Arrived(collector), (std::vector<int>{1, 2}));
    const auto events = collector.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["run"], firstRun);
    EXPECT_EQ(events[1]["run"], client.RunId());
}

TEST_F(AnalyticsClientTest, WithoutACollectorNothingLeavesTheMachine) {
    AnalyticsClient client(log, File(), "");
    EXPECT_FALSE(client.HasCollector());
    Report(client, "e", 1);
    client.WaitForSends();
    EXPECT_EQ(Unsent(), 1u);
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(AnalyticsClientTest, ACollectorIsHttpsOrOnThisMachine) {
    for (const char* good : {"https://collector.example.com/events", "https://10.0.0.1:8443/e",
                             "http://127.0.0.1:8080/events", "http://127.1.2.3/",
                             "http://localhost:9000/", "http://[::1]:9000/x"}) {
        EXPECT_EQ(AnalyticsCollector::CheckUrl(good), "") << good;
    }
    for (const char* bad : {"http://collector.example.com/events", "http://10.0.0.1/",
                            "http://127.0.0.1.example.com/", "ftp://127.0.0.1/",
                            "file:///etc/passwd", "collector", ""}) {
        EXPECT_NE(AnalyticsCollector::CheckUrl(bad), "") << bad;
        if (*bad) {
            EXPECT_THROW(AnalyticsClient(log, std::nullopt, bad), std::invalid_argument) << bad;
        }
    }
    EXPECT_EQ(AnalyticsCollector("https://me:secret@collector.example.com/e?key=abc").ShownUrl(),
              "https://collector.example.com/e");
}

TEST_F(AnalyticsClientTest, AReportIsOnDiskWhenItReturnsEvenIfTheGameIsKilledRightAfter) {
    const pid_t child = fork();
    if (child == 0) {
        AnalyticsClient client(log, File(), "");
        client.ReportEvent("level_start", {{"level", 1}});
        ::kill(::getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    const auto rows = AnalyticsEventStore::ReadFile(File());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "level_start");
    EXPECT_EQ(rows[0].params, R"([["level","int",1]])");
}

}  // namespace
