/*
 * Runs a small HTTP server on a loopback socket: Open() binds, listens and starts a thread,
 * serve() waits there for connections, and answer() reads one request, records it and replies.
 * Connections are handled one after another and closed after a single reply. The test reads the
 * results from its own thread meanwhile, so the status, the counter and the stop flag are atomic
 * and the accepted bodies sit behind a mutex.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace valdrum_test {

// An analytics collector on 127.0.0.1 that a test starts itself: it answers every request with
// the status it is given (200 until told otherwise) and keeps the bodies it accepted with a
// 2xx. Close() stops it listening, so that connections are refused, and Open() listens again
// on the same port.
class TestCollector {
  public:
    TestCollector() { Open(); }
    ~TestCollector() { Close(); }
    TestCollector(const TestCollector&) = delete;
    TestCollector& operator=(const TestCollector&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    void SetStatus(int status) { status_ = status; }
    int Requests() const { return requests_; }

    // The JSON arrays of the accepted posts, in the order they came.
    std::vector<nlohmann::json> Accepted() const {
        // The copy is made under the lock, so the caller can walk it while the server thread goes
        // on adding posts.
        std::lock_guard lock(mutex_);
        return accepted_;
    }
    // Every event of every accepted post.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        for (const nlohmann::json& post : Accepted()) {
            events.insert(events.end(), post.begin(), post.end());
        }
        return events;
    }

    // Call it only on a closed collector: assigning to thread_ while it still holds a running
    // thread would terminate the program.
    void Open() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 on the first call lets the system pick a free one. getsockname reports it below,
        // and a later Open() binds the same number, so Url() stays the same.
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        socklen_t size = sizeof address;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listen_, 8) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("the test collector cannot listen");
        }
        port_ = ntohs(address.sin_port);
        // Close() leaves the flag set; it has to be cleared before the new thread starts, or
        // serve() would return at once.
        stop_ = false;
        thread_ = std::thread([this] { serve(); });
    }

    void Close() {
        // Makes a second Close() do nothing, as when the destructor follows a Close() made by the
        // test.
        if (!thread_.joinable()) {
            return;
        }
        stop_ = true;
        // The thread must have ended before the socket is closed, since serve() still polls and
        // accepts on it.
        thread_.join();
        ::close(listen_);
    }

  private:
    void serve() {
        while (!stop_) {
            pollfd waiting{listen_, POLLIN, 0};
            // The limit of 20 ms lets the loop look at stop_ again when nobody connects, so
            // Close() need not wait for a client.
            if (::poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            const int client = ::accept(listen_, nullptr, nullptr);
            if (client >= 0) {
                answer(client);
                ::close(client);
            }
        }
    }

    void answer(int client) {
        std::string request;
        std::size_t headerEnd = std::string::npos;
        std::size_t length = 0;
        char buffer[4096];
        // TCP may hand over a request in pieces, so reading goes on until the header and the whole
        // body are there. A client that hangs up earlier gets no reply and is not counted.
        while (true) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            request.append(buffer, static_cast<std::size_t>(n));
            if (headerEnd == std::string::npos &&
                (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                const std::size_t at = Find(request, "content-length:");
                // The name with its colon is 15 characters long, and stoul skips the blank after
                // it. Without the header the body counts as empty.
                length = at == std::string::npos ? 0 : std::stoul(request.substr(at + 15));
            }
            // The 4 covers the blank line's bytes: with the header ending at 100 and a length of
            // 20, the request is complete at 124 bytes.
            if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + length) {
                break;
            }
        }
        // Counts complete requests whatever the status, and does so before the body is stored, so
        // Requests() can briefly run ahead of Accepted().
        ++requests_;
        const int status = status_;
        if (status >= 200 && status < 300) {
            std::lock_guard lock(mutex_);
            // Stored before the reply is sent, so a client that has received its 2xx finds its
            // post in Accepted().
            accepted_.push_back(nlohmann::json::parse(request.substr(headerEnd + 4, length)));
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(status) +
                                  " Test\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    // Header names ignore case, so the search does too; npos when the word does not occur.
    static std::size_t Find(const std::string& text, const std::string& lowerWord) {
        for (std::size_t i = 0; i + lowerWord.size() <= text.size(); ++i) {
            if (strncasecmp(text.c_str() + i, lowerWord.c_str(), lowerWord.size()) == 0) {
                return i;
            }
        }
        return std::string::npos;
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<int> status_{200};
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Mutable because the const Accepted() has to lock it.
    mutable std::mutex mutex_;
    std::vector<nlohmann::json> accepted_;
};

}  // namespace valdrum_test
