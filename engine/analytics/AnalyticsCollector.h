#pragma once

#include <atomic>
#include <string>

namespace engine {

// The analytics service that events are posted to, over HTTP with libcurl. Only https:// is
// accepted, with certificates verified, except for a collector on this machine (127.0.0.0/8,
// ::1, localhost), where plain http:// serves tests and local tools. Redirects are not
// followed, so an answer cannot send the events elsewhere.
class AnalyticsCollector {
  public:
    // The answer to one post.
    struct Result {
        bool delivered = false;
        // What went wrong, for the log: an HTTP status or libcurl's reason.
        std::string failure;
    };

    static constexpr long CONNECT_TIMEOUT_S = 5;
    static constexpr long TIMEOUT_S = 10;

    // Throws std::invalid_argument with CheckUrl's reason when the address is not acceptable.
    explicit AnalyticsCollector(std::string url);
    ~AnalyticsCollector();
    AnalyticsCollector(const AnalyticsCollector&) = delete;
    AnalyticsCollector& operator=(const AnalyticsCollector&) = delete;

    // Why `url` cannot name a collector, or empty when it can.
    static std::string CheckUrl(const std::string& url);

    // The address as the log shows it: without any user name or password.
    const std::string& ShownUrl() const { return shownUrl_; }

    // Posts one JSON document; delivered only on a 2xx answer. Blocks until the answer, a
    // timeout, or `abort` turning true.
    Result Post(const std::string& json, const std::atomic<bool>& abort) const;

  private:
    std::string url_;
    std::string shownUrl_;
};

}  // namespace engine
