#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace ds::testing {

// A one-reply HTTP server on 127.0.0.1 for the web-request tests: it answers
// every connection with the same canned bytes, after an optional delay. It
// serves a few connections at most and stops by itself after ten seconds.
class CannedHttpServer {
 public:
  explicit CannedHttpServer(std::string reply,
                            std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  ~CannedHttpServer();
  CannedHttpServer(const CannedHttpServer&) = delete;
  CannedHttpServer& operator=(const CannedHttpServer&) = delete;

  std::string Url(const std::string& path = "/") const;
  int requestsServed() const { return served_; }

  // A complete HTTP/1.1 reply with the given status line and body.
  static std::string Reply(const std::string& status, const std::string& body);
  // A loopback port with nothing listening on it.
  static int ClosedPort();

 private:
  void Serve();
  void Answer(int connection);

  std::string reply_;
  std::chrono::milliseconds delay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::thread thread_;
};

}  // namespace ds::testing
