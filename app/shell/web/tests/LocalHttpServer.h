// A small HTTP server on 127.0.0.1 for the sender's tests: it records each request and answers
// with what the test's handler returns (raw response bytes), or holds the connection without a
// word when the handler returns nothing.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace webtest {

// One request as Read parsed it. A header sent twice keeps its last value, because each line
// assigns to the same map entry.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    // The lookup is exact, so the name must be given in lower case. A missing header and an empty
    // one both return ""; HasHeader tells them apart.
    std::string Header(const std::string& name) const
    {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
    bool HasHeader(const std::string& name) const { return headers.count(name) != 0; }
};

// Each line in extraHeaders must bring its own "\r\n", as in "Location: /there\r\n", because the
// blank line that ends the head is appended directly after it.
inline std::string Response(int status, const std::string& reason, const std::string& body,
                            const std::string& extraHeaders = {})
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// One thread accepts, reads and answers connections one after another. The handler runs on that
// thread, so whatever it shares with the test needs its own synchronisation.
class LocalHttpServer {
public:
    using Handler = std::function<std::string(const ReceivedRequest&)>;

    explicit LocalHttpServer(Handler handler)
        : m_handler(std::move(handler))
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname then reads back the number that
        // Port and URL report.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_socket, 8) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no listening socket");
        m_port = ntohs(address.sin_port);
        // Started last, when the socket listens and every member is constructed, including the
        // mutex and the list declared after the thread.
        m_thread = std::thread([this] { Serve(); });
    }
    // The join comes before the close, so that Serve no longer polls the descriptor when it is
    // given up.
    ~LocalHttpServer()
    {
        m_stop = true;
        m_thread.join();
        close(m_socket);
    }

    int Port() const { return m_port; }
    std::string URL(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::vector<ReceivedRequest> Requests() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    // Also true when the peer has hung up; the recv that follows then returns 0 or less, which
    // Read takes as failure.
    bool WaitReadable(int fd, int milliseconds) const
    {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, milliseconds) > 0;
    }

    void Serve()
    {
        // Connections left without an answer stay open until the server stops, so the client meets
        // silence and not an end of stream.
        std::vector<int> held;
        while (!m_stop) {
            // The 20 ms limit is what lets an idle loop notice m_stop.
            if (!WaitReadable(m_socket, 20))
                continue;
            const int client = accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            ReceivedRequest request;
            if (!Read(client, request)) {
                close(client);
                continue;
            }
            {
                // Recorded before the handler runs, so a client that has its answer will find its
                // request in Requests(). The lock is released before the handler is called.
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(request);
            }
            const std::string answer = m_handler(request);
            if (answer.empty()) {
                held.push_back(client);
                continue;
            }
            std::size_t sent = 0;
            while (sent < answer.size()) {
                // send may take only part of the answer, hence the loop. MSG_NOSIGNAL turns a
                // client that left early into an error return instead of a SIGPIPE that would end
                // the test program.
                const ssize_t n = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            shutdown(client, SHUT_WR);
            close(client);
        }
        for (const int client : held)
            close(client);
    }

    bool Read(int client, ReceivedRequest& request)
    {
        std::string data;
        char buffer[4096];
        std::size_t end = std::string::npos;
        // Searches all the data received so far, so a blank line split between two receives is
        // still found.
        while ((end = data.find("\r\n\r\n")) == std::string::npos) {
            if (m_stop || !WaitReadable(client, 2000))
                return false;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        const std::string head = data.substr(0, end);
        std::size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        request.method = first.substr(0, first.find(' '));
        // The text between the first and the last space: in "GET /there HTTP/1.1" these are at 3
        // and 10, so 6 characters from 4 give "/there".
        request.path = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
        while (lineEnd != std::string::npos) {
            // lineEnd stands on the line break before the header being read; when no further break
            // follows, the line runs to the end of the head.
            const std::size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line =
                head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                request.headers[name] = value;
            }
            lineEnd = next;
        }
        const std::size_t length =
            request.HasHeader("content-length") ? std::stoul(request.Header("content-length")) : 0;
        // The last receive may have brought the start of the body along; the 4 skips the blank
        // line's "\r\n\r\n".
        request.body = data.substr(end + 4);
        while (request.body.size() < length) {
            if (!WaitReadable(client, 2000))
                return false;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            request.body.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    Handler m_handler;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<ReceivedRequest> m_requests;
};

}  // namespace webtest
