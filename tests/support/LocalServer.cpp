/*
 * Runs an HTTP server on a thread of its own, and holds a port that refuses connections. One
 * handler serves GET, POST, PUT, DELETE and PATCH: it records the request, looks up the answer for
 * its path and may wait until release() opens the gate. The handler and the test's calls share the
 * answers, the records and the gate under one mutex.
 */
#include "support/LocalServer.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace test {

// HTTP header names ignore case, so "content-type" finds Content-Type. The first match is given,
// and an absent header reads as an empty string.
std::string LocalServer::Recorded::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (::strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return {};
}

LocalServer::LocalServer() : server_(std::make_unique<httplib::Server>()) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        Answer a;
        bool known = false;
        {
            std::unique_lock lock(mutex_);
            Recorded r{req.method, req.path, {}, req.body, {}, req.target};
            for (const auto& [k, v] : req.headers) r.headers.emplace(k, v);
            for (const auto& [k, part] : req.files)
                r.parts.push_back({part.name, part.filename, part.content_type, part.content});
            // Recorded before any wait, so a test can see a held request in requests() while its
            // client is still waiting.
            requests_.push_back(std::move(r));
            auto it = answers_.find(req.path);
            if (it != answers_.end()) {
                a = it->second;
                known = true;
            }
            // The wait gives up the mutex, so other requests and the test can go on. open_ stays
            // true after release(), and later held answers are sent at once.
            if (known && a.hold) released_.wait(lock, [this] { return open_; });
        }
        if (!known) {
            res.status = 404;
            res.set_content("no such path", "text/plain");
            return;
        }
        res.status = a.status;
        for (const auto& [k, v] : a.headers) res.set_header(k, v);
        res.set_content(a.body, a.contentType.c_str());
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->Put(".*", handle);
    server_->Delete(".*", handle);
    server_->Patch(".*", handle);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server could not bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only ends a loop that has started: a server stopped before that would block for ever.
    while (!server_->is_running()) std::this_thread::yield();
}

LocalServer::~LocalServer() {
    // A handler still held would keep the server's loop from ending, and join() would never
    // return.
    release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void LocalServer::answer(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string LocalServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LocalServer::Recorded> LocalServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LocalServer::release() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    released_.notify_all();
}

RefusingPort::RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname() then tells which.
    addr.sin_port = 0;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("could not bind a port on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace test
