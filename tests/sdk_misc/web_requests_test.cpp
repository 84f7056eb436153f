/*
 * Tests web requests against a loopback server, in real time. The transfer goes on outside the
 * frame loop, and a request counts as done only once a frame has taken its result, so the tests
 * alternate frames with short sleeps. Each canned server is a local that outlives the waiting on
 * its request. The failure tests check the error text, the status code or the body, and the last
 * test closes the host while a reply is still held back.
 */
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/host.h"
#include "platform/engine/type_builder.h"
#include "platform/sdk/web_requests.h"
#include "tests/sdk_misc/canned_http_server.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

using std::chrono::milliseconds;

// Runs frames until the request is done, for at most about five seconds of
// real time (the network runs on the wall clock).
bool RunUntilDone(Host& host, const WebRequest& request) {
  for (int i = 0; i < 1000 && !request.isDone(); ++i) {
    host.Frame(1.0f / 60.0f);
    // The sleep stretches the 1000 turns over real time instead of spinning through them, and is
    // skipped once the request is done.
    if (!request.isDone()) std::this_thread::sleep_for(milliseconds(5));
  }
  return request.isDone();
}

// A sequence that waits for its request, as the location lookup does.
class Fetcher : public Component {
 public:
  static constexpr std::string_view kTypeName = "WebFetcher";
  static void Describe(TypeBuilder<Fetcher>&) {}

  // Takes the URL by value so that the coroutine frame owns it; a reference to the caller's
  // temporary would dangle after the sequence is suspended.
  Sequence Fetch(std::string url) {
    auto request = host().Service<WebRequests>().Get(std::move(url));
    co_await WaitUntil(request);
    reply = request->error().empty() ? request->text() : "error";
    // Raised after reply is set, so a test that sees the count change can read the text.
    ++finished;
  }

  std::string reply;
  int finished = 0;
};

class WebGet : public ::testing::Test {
 protected:
  Host host{QuietOptions()};
  WebRequests& web = host.Service<WebRequests>();
};

TEST_F(WebGet, ASequenceWaitsForTheReplyBody) {
  CannedHttpServer server(CannedHttpServer::Reply("200 OK", R"({"status":"success"})"));
  auto& fetcher = host.world().CreateObject("Lookup").AddComponent<Fetcher>();
  fetcher.StartSequence(fetcher.Fetch(server.Url("/json")));
  // Watches the fetcher, because the request is a local of the sequence and RunUntilDone cannot
  // reach it.
  for (int i = 0; i < 1000 && fetcher.finished == 0; ++i) {
    host.Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(milliseconds(5));
  }
  EXPECT_EQ(fetcher.finished, 1);
  EXPECT_EQ(fetcher.reply, R"({"status":"success"})");
}

TEST_F(WebGet, IsDoneOnlyOnceTheFrameLoopHasTakenTheResult) {
  CannedHttpServer server(CannedHttpServer::Reply("200 OK", "hello"));
  auto request = web.Get(server.Url());
  // Give the worker ample time to finish; without a frame it is not done.
  for (int i = 0; i < 200 && server.requestsServed() == 0; ++i) {
    // Waits up to 2 seconds without running a frame. The count rises after the server has closed
    // the connection.
    std::this_thread::sleep_for(milliseconds(10));
  }
  // A little longer, so the client side can take in the end of the reply as well.
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_FALSE(request->isDone());
  ASSERT_TRUE(RunUntilDone(host, *request));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->text(), "hello");
  EXPECT_EQ(request->responseCode(), 200);
}

TEST_F(WebGet, FailuresReportWhy) {
  struct Case {
    const char* what;
    std::string reply;
    milliseconds delay;
    WebRequestOptions options;
    // Part of the expected error. "imed out" leaves off the first letter, so either capitalisation
    // matches.
    std::string errorHas;
    // Status code expected with the failure: 0 when no reply arrived at all, and 200 for the
    // oversized reply, whose status line came before the limit was hit.
    long code;
  };
  const std::string big(5000, 'x');
  // The options hold a time limit in seconds and a size limit in bytes. The timeout case allows
  // 0.3 seconds against a 3-second delay; the size case allows 1000 bytes for a body of 5000.
  const Case cases[] = {
      {"error status",
       CannedHttpServer::Reply("404 Not Found", "missing"),
       milliseconds(0),
       {},
       "HTTP 404",
       404},
      {"timeout",
       CannedHttpServer::Reply("200 OK", "late"),
       milliseconds(3000),
       {0.3, 1 << 20},
       "imed out",
       0},
      {"reply too large",
       CannedHttpServer::Reply("200 OK", big),
       milliseconds(0),
       {5.0, 1000},
       "reply larger than 1000 bytes",
       200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new server for each case. Its destructor cuts a pending delay short, so the timeout case
    // does not sit out its 3 seconds.
    CannedHttpServer server(c.reply, c.delay);
    auto request = web.Get(server.Url(), c.options);
    ASSERT_TRUE(RunUntilDone(host, *request));
    EXPECT_NE(request->error().find(c.errorHas), std::string::npos) << request->error();
    EXPECT_EQ(request->responseCode(), c.code);
  }
}

TEST_F(WebGet, AnErrorStatusKeepsTheBody) {
  CannedHttpServer server(CannedHttpServer::Reply("500 Internal Server Error", "oops"));
  auto request = web.Get(server.Url());
  ASSERT_TRUE(RunUntilDone(host, *request));
  EXPECT_EQ(request->error(), "HTTP 500");
  // The error is set and the body is still there, so a caller can read what the server said about
  // the failure.
  EXPECT_EQ(request->text(), "oops");
}

TEST_F(WebGet, RefusedConnectionsAndOtherSchemesFail) {
  // A port nobody listens on, a scheme other than HTTP, and text that is no URL: each must end as
  // a finished request with an error and an empty body, not stay pending.
  const std::string urls[] = {
      "http://127.0.0.1:" + std::to_string(CannedHttpServer::ClosedPort()) + "/",
      "file:///etc/hostname",
      "not a url",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    // The 2-second limit is below the five seconds or so that RunUntilDone waits, so a slow
    // failure still ends in time.
    auto request = web.Get(url, {2.0, 1 << 20});
    ASSERT_TRUE(RunUntilDone(host, *request));
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(request->text(), "");
  }
}

TEST(WebGetShutdown, AHostClosedMidRequestLeavesNothingRunning) {
  CannedHttpServer server(CannedHttpServer::Reply("200 OK", "late"), milliseconds(3000));
  // Declared outside the block so that it is still held after the host has gone.
  std::shared_ptr<WebRequest> request;
  {
    Host host{QuietOptions()};
    request = host.Service<WebRequests>().Get(server.Url(), {5.0, 1 << 20});
    // One frame, then the host is destroyed at the closing brace while the server is still holding
    // its reply back.
    host.Frame(1.0f / 60.0f);
  }
  // The request outlives its service; it simply never completes.
  EXPECT_FALSE(request->isDone());
}

}  // namespace
}  // namespace ds::testing
