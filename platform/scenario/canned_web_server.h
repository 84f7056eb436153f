#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine/fields.h"

namespace httplib {
class Server;
}

namespace ds {

// One canned reply of a scenario's web server.
struct CannedReply {
  static constexpr std::string_view kTypeName = "CannedReply";
  int status = 200;
  std::string body;

  static void Describe(Fields<CannedReply>& f) {
    f.Field("status", &CannedReply::status).Field("body", &CannedReply::body);
  }
};

// A web server on 127.0.0.1 that answers GETs from a table of paths, for
// scenarios and tests that must never reach the network. A path it does not
// know gets 404. It listens on a free port from the moment it is made and
// stops when it goes.
class CannedWebServer {
 public:
  explicit CannedWebServer(std::map<std::string, CannedReply, std::less<>> replies);
  ~CannedWebServer();
  CannedWebServer(const CannedWebServer&) = delete;
  CannedWebServer& operator=(const CannedWebServer&) = delete;

  // "http://127.0.0.1:PORT", or empty when no port could be had.
  std::string Origin() const;
  int requestsServed() const { return served_; }

  // `address` with its scheme, host and port replaced by `origin`'s, the
  // path and query kept: "https://lookup.example/json?x" -> origin + "/json?x".
  static std::string Redirect(std::string_view address, std::string_view origin);

 private:
  std::map<std::string, CannedReply, std::less<>> replies_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = -1;
  std::atomic<int> served_{0};
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace ds
