/*
 * Checks a collector's address and posts JSON to it through libcurl, blocking the calling thread
 * for each transfer. The constructor throws on any address CheckUrl objects to, so Post works only
 * with an accepted one. A failed transfer comes back as text in the Result, and another thread can
 * end one early through the abort flag, which libcurl's progress callback polls.
 */
#include "engine/analytics/AnalyticsCollector.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <memory>
#include <stdexcept>

namespace engine {

namespace {

struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct EasyFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // libcurl allocates the text, so it is copied and then released with curl_free; a part that is
    // absent gives an empty string.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) {
        return {};
    }
    std::string out(text);
    curl_free(text);
    return out;
}

bool IsLoopback(std::string host) {
    if (strcasecmp(host.c_str(), "localhost") == 0) {
        return true;
    }
    // libcurl gives an IPv6 host in brackets, as "[::1]", which inet_pton does not take.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&v6);
    }
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

// The answer's body is not read.
size_t Discard(char*, size_t size, size_t count, void*) {
    // Claims every byte, because a smaller count makes libcurl fail the transfer with a write
    // error.
    return size * count;
}

int Progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes curl_easy_perform stop with an error, which Post reports as not
    // delivered.
    return static_cast<const std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

}  // namespace

// Returns an empty string for an acceptable address, otherwise the reason. With no flags set,
// libcurl does not guess a missing scheme, so a bare host name is refused.
std::string AnalyticsCollector::CheckUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return "not an address of the form https://host/path";
    }
    const std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
    if (scheme == "https") {
        return {};
    }
    if (scheme == "http" && IsLoopback(Part(parsed.get(), CURLUPART_HOST))) {
        return {};
    }
    return "expected an https:// address, or http:// on this machine (127.0.0.1, ::1, "
           "localhost)";
}

AnalyticsCollector::AnalyticsCollector(std::string url) : url_(std::move(url)) {
    // Thrown before curl_global_init, since the destructor with its matching cleanup does not run
    // for a constructor that throws.
    if (const std::string problem = CheckUrl(url_); !problem.empty()) {
        throw std::invalid_argument(problem);
    }
    // libcurl counts these calls, so each collector may make and end its own.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
    curl_url_set(parsed.get(), CURLUPART_URL, url_.c_str(), 0);
    // Setting a part to null removes it, so credentials and query values stay out of the address
    // shown in messages.
    curl_url_set(parsed.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(parsed.get(), CURLUPART_PASSWORD, nullptr, 0);
    curl_url_set(parsed.get(), CURLUPART_QUERY, nullptr, 0);
    shownUrl_ = Part(parsed.get(), CURLUPART_URL);
}

AnalyticsCollector::~AnalyticsCollector() {
    curl_global_cleanup();
}

AnalyticsCollector::Result AnalyticsCollector::Post(const std::string& json,
                                                    const std::atomic<bool>& abort) const {
    Result result;
    std::unique_ptr<CURL, EasyFree> curl(curl_easy_init());
    std::unique_ptr<curl_slist, ListFree> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"));
    // The body goes at once, without waiting for a "100 Continue".
    curl_slist* all = headers ? curl_slist_append(headers.get(), "Expect:") : nullptr;
    // Appending to a list that has entries returns the same head, so headers still owns all of it
    // and this pointer only tells whether the append worked.
    if (!curl || !all) {
        result.failure = "libcurl cannot start a transfer";
        return result;
    }
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead to an address CheckUrl never saw; unfollowed, its 3xx status counts as
    // not delivered.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // A proxy of the environment never stands between the game and its own machine.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals cannot time out a transfer on a thread of its own.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_S);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, TIMEOUT_S);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    // libcurl does not copy the body, so json must stay unchanged until curl_easy_perform returns.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, json.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Discard);
    // Progress reporting is off by default, and without this the abort flag would never be looked
    // at.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        result.failure = curl_easy_strerror(rc);
        return result;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // CURLE_OK only means an answer came: 204 counts as delivered, while 302 or 500 becomes a
    // failure such as "HTTP 500".
    result.delivered = status >= 200 && status < 300;
    if (!result.delivered) {
        result.failure = "HTTP " + std::to_string(status);
    }
    return result;
}

}  // namespace engine
