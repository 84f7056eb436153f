/*
 * Fetches URLs with libcurl on a thread per request and hands the results over on the frame loop.
 * Get starts a worker running Fetch, which fills in the request and sets fetched_ last; Deliver, a
 * frame task, picks up requests with that flag, sets done_ and tells the watcher. In a replay no
 * thread starts and Deliver fills open requests from given_. Workers never touch jobs_, so it
 * needs no lock.
 */
#include "platform/sdk/web_requests.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include <curl/curl.h>

namespace ds {
namespace {

struct Transfer {
  std::string* body;
  std::size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* stopping;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // With a limit of 1000 and 900 bytes held, a chunk of 200 is refused whole; the 900 stay in the
  // body.
  if (transfer.body->size() + bytes > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  transfer.body->append(data, bytes);
  return bytes;
}

// A nonzero return makes libcurl abort the transfer, which is how stopping_ cuts a running request
// short.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

// Called from the constructor, so libcurl's global setup is done before a worker creates its
// handle.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

WebRequests::WebRequests(Host& host) {
  InitialiseCurlOnce();
  host.AddFrameTask([this] { Deliver(); });
}

WebRequests::~WebRequests() {
  // Must come before the joins, or each could last until its transfer's timeout.
  stopping_ = true;
  for (Job& job : jobs_) {
    if (job.worker.joinable()) job.worker.join();
  }
}

std::shared_ptr<WebRequest> WebRequests::Get(std::string url, WebRequestOptions options) {
  auto request = std::make_shared<WebRequest>(std::move(url));
  Job job;
  job.request = request;
  if (!replaying_) {
    // The raw pointer stays valid because the job holds a shared_ptr until its thread is joined,
    // even if the caller drops the request.
    job.worker = std::thread([this, r = request.get(), options] { Fetch(*r, options); });
  }
  jobs_.push_back(std::move(job));
  return request;
}

void WebRequests::Fetch(WebRequest& request, WebRequestOptions options) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    request.error_ = "could not start the request";
    request.fetched_ = true;
    return;
  }
  Transfer transfer{&request.text_, options.maxReplyBytes, false, &stopping_};
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, request.url_.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // libcurl takes 0 as no timeout, so 0 seconds is raised to 1 ms; 2.5 seconds gives 2500.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::max(options.timeoutSeconds, 0.001) * 1000));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);

  const CURLcode result = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &request.responseCode_);
  // Checked first, since a refused write also makes result an error, with a less telling message.
  if (transfer.tooLarge) {
    request.error_ = "reply larger than " + std::to_string(options.maxReplyBytes) + " bytes";
  } else if (result != CURLE_OK) {
    request.error_ = message[0] ? message : curl_easy_strerror(result);
  } else if (request.responseCode_ >= 400) {
    request.error_ = "HTTP " + std::to_string(request.responseCode_);
  }
  curl_easy_cleanup(curl);
  request.fetched_ = true;
}

bool WebRequests::WaitForAnswers(double maxSeconds) const {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  for (;;) {
    // True at once when no jobs are open.
    const bool all = std::all_of(jobs_.begin(), jobs_.end(),
                                 [](const Job& job) { return job.request->fetched_.load(); });
    if (all) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void WebRequests::Deliver() {
  for (; !given_.empty(); given_.pop_front()) {
    // The url may differ: a run's lookup may have gone to a local stand-in.
    auto open = std::find_if(jobs_.begin(), jobs_.end(),
                             [](const Job& job) { return !job.request->fetched_; });
    if (open == jobs_.end()) break;  // asked for later, as it was in the recorded run
    WebRequest& request = *open->request;
    request.error_ = given_.front().error;
    request.text_ = given_.front().text;
    request.responseCode_ = given_.front().responseCode;
    request.fetched_ = true;
  }
  for (Job& job : jobs_) {
    if (!job.request->fetched_) continue;
    // Barely waits, as setting fetched_ is the worker's last step; erasing a job whose thread is
    // still joinable would end the process.
    if (job.worker.joinable()) job.worker.join();
    job.request->done_ = true;
    if (watcher_) {
      const WebRequest& r = *job.request;
      watcher_(
          {.url = r.url_, .error = r.error_, .text = r.text_, .responseCode = r.responseCode_});
    }
  }
  std::erase_if(jobs_, [](const Job& job) { return job.request->done_; });
}

}  // namespace ds
