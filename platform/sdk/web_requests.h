#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/host.h"
#include "platform/sdk/web_request.h"

namespace ds {

struct WebRequestOptions {
  double timeoutSeconds = 10.0;          // the whole request, connect included
  std::size_t maxReplyBytes = 1u << 20;  // a longer reply fails
};

// The web GET: libcurl on one worker thread per request (HTTP and HTTPS
// only), results handed over on the frame loop. The network runs on wall
// time, so the timeout is in real seconds whatever the host's clock says.
class WebRequests : public HostService {
 public:
  explicit WebRequests(Host& host);
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});

  // Requests sent and not yet handed to the game.
  std::size_t pending() const { return jobs_.size(); }
  // Blocks, in wall time and running no frame, until every request sent has
  // its answer (or `maxSeconds` pass); the next frame hands them over. For
  // scenarios and tests, which run frames faster than a network answers.
  // True when every answer is in.
  bool WaitForAnswers(double maxSeconds) const;

  // An answer as the frame loop hands it to the game.
  struct Answer {
    std::string url;
    std::string error;
    std::string text;
    long responseCode = 0;
  };
  // A recorder of the run is told of every answer handed over.
  void Watch(std::function<void(const Answer&)> watcher) { watcher_ = std::move(watcher); }
  // A replay: requests reach no network and wait for the answers given here;
  // the next frame hands each to the oldest open request.
  void ReplayAnswers() { replaying_ = true; }
  void GiveAnswer(Answer answer) { given_.push_back(std::move(answer)); }

 private:
  struct Job {
    std::shared_ptr<WebRequest> request;
    std::thread worker;
  };
  void Fetch(WebRequest& request, WebRequestOptions options);
  void Deliver();

  std::vector<Job> jobs_;
  // Set on shutdown: running transfers give up at once.
  std::atomic<bool> stopping_{false};
  std::function<void(const Answer&)> watcher_;
  bool replaying_ = false;
  std::deque<Answer> given_;
};

}  // namespace ds
