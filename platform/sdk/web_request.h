#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/engine/sequence.h"

namespace ds {

// One GET: made by WebRequests::Get, fetched on a worker thread, and done only
// once the frame loop has taken the result in, so a sequence can
// `co_await WaitUntil(request)` and then read error() and text().
class WebRequest : public AsyncOperation {
 public:
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  bool isDone() const override { return done_; }
  const std::string& url() const { return url_; }
  // Empty when the request succeeded; otherwise why it failed (no
  // connection, a timeout, a reply too large, an HTTP error status).
  const std::string& error() const { return error_; }
  // The reply body (also for an error status, when the server sent one).
  const std::string& text() const { return text_; }
  long responseCode() const { return responseCode_; }

 private:
  friend class WebRequests;

  std::string url_;
  // Written by the worker before `fetched_`, read on the frame loop after it.
  std::string error_;
  std::string text_;
  long responseCode_ = 0;
  std::atomic<bool> fetched_{false};
  bool done_ = false;
};

}  // namespace ds
