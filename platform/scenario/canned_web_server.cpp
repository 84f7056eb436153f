#include "platform/scenario/canned_web_server.h"

#include <chrono>

#include <httplib.h>

namespace ds {

namespace {

// A scenario asks a handful of times: two workers are plenty.
constexpr std::size_t kWorkers = 2;

}  // namespace

CannedWebServer::CannedWebServer(std::map<std::string, CannedReply, std::less<>> replies)
    : replies_(std::move(replies)), server_(std::make_unique<httplib::Server>()) {
  server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    ++served_;
    auto it = replies_.find(request.path);
    if (it == replies_.end()) {
      response.status = 404;
      response.set_content("no canned reply for " + request.path, "text/plain");
      return;
    }
    response.status = it->second.status;
    response.set_content(it->second.body, "application/json");
  });
  // Bound and listening from here on: a request made before the accept loop
  // starts waits in the backlog.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    finished_ = true;
    return;
  }
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    finished_ = true;
  });
}

CannedWebServer::~CannedWebServer() {
  if (!thread_.joinable()) return;
  // Stopping before the loop runs would be missed, and the loop would never end.
  while (!finished_ && !server_->is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server_->stop();
  thread_.join();
}

std::string CannedWebServer::Origin() const {
  return port_ > 0 ? "http://127.0.0.1:" + std::to_string(port_) : "";
}

std::string CannedWebServer::Redirect(std::string_view address, std::string_view origin) {
  const std::size_t scheme = address.find("://");
  const std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  const std::size_t path = address.find_first_of("/?#", hostStart);
  std::string rest = path == std::string_view::npos ? "/" : std::string(address.substr(path));
  if (rest.front() != '/') rest.insert(0, "/");
  return std::string(origin) + rest;
}

}  // namespace ds
