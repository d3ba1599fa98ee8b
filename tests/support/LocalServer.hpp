#pragma once

// An HTTP server of the test's own on 127.0.0.1 (a free port), with canned answers by path and a
// record of every request. Answers can be held back until release(), to make a client wait.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace test {

class LocalServer {
  public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::vector<std::pair<std::string, std::string>> headers = {};
        bool hold = false;  // wait for release() before answering
    };
    struct Recorded {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> headers;
        std::string body;  // empty for a multipart form, whose parts are here:
        struct Part {
            std::string name, filename, contentType, content;
        };
        std::vector<Part> parts;
        std::string target;  // the path with its query, as sent
        std::string header(const std::string& name) const;
    };

    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Any method to this path gets the answer; unknown paths get 404.
    void answer(const std::string& path, Answer answer);
    std::string url(const std::string& path) const;
    int port() const { return port_; }
    std::vector<Recorded> requests() const;
    void release();

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
    std::map<std::string, Answer> answers_;
    std::vector<Recorded> requests_;
};

// A port on 127.0.0.1 that is bound but not listening: connecting to it is refused at once.
class RefusingPort {
  public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace test
