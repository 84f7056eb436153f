/*
 * Answers HTTP requests over a real loopback socket from a background thread. The constructor
 * binds and listens before it starts that thread, so a client can connect as soon as the object
 * exists. The thread takes connections one at a time, reads the request head, waits out the delay
 * and writes the canned bytes. The stop flag and the served count are atomic because both threads
 * use them. The destructor raises the flag, joins, and only then closes the listener the thread
 * was polling.
 */
#include "tests/sdk_misc/canned_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace ds::testing {
namespace {

constexpr int kMaxConnections = 8;
constexpr auto kLifetime = std::chrono::seconds(10);

int BoundLoopbackSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname below reads the choice back.
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw std::runtime_error("bind failed");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// A timeout and a poll error both come back as false.
bool WaitReadable(int fd, int milliseconds) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, milliseconds) > 0;
}

}  // namespace

CannedHttpServer::CannedHttpServer(std::string reply, std::chrono::milliseconds delay)
    : reply_(std::move(reply)), delay_(delay) {
  listener_ = BoundLoopbackSocket(port_);
  ::listen(listener_, kMaxConnections);
  thread_ = std::thread([this] { Serve(); });
}

CannedHttpServer::~CannedHttpServer() {
  stop_ = true;
  thread_.join();
  ::close(listener_);
}

std::string CannedHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string CannedHttpServer::Reply(const std::string& status, const std::string& body) {
  return "HTTP/1.1 " + status +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// Binds to learn a free port number, then closes the socket without ever listening.
int CannedHttpServer::ClosedPort() {
  int port = 0;
  ::close(BoundLoopbackSocket(port));
  return port;
}

void CannedHttpServer::Serve() {
  const auto end = std::chrono::steady_clock::now() + kLifetime;
  while (!stop_ && served_ < kMaxConnections && std::chrono::steady_clock::now() < end) {
    // The 50 ms limit bounds how long a stop or the end of the lifetime goes unnoticed while no
    // client connects.
    if (!WaitReadable(listener_, 50)) continue;
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    Answer(connection);
    ::close(connection);
    ++served_;
  }
}

void CannedHttpServer::Answer(int connection) {
  // Reads the request up to its blank line; GETs carry no body.
  std::string request;
  char buffer[1024];
  // A client that goes quiet for a second also ends this loop, and still gets the reply.
  while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(connection, 1000)) {
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, std::size_t(n));
  }
  // Holds the reply back in small steps, so the server still stops promptly.
  const auto replyAt = std::chrono::steady_clock::now() + delay_;
  while (!stop_ && std::chrono::steady_clock::now() < replyAt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (stop_) return;
  std::size_t sent = 0;
  while (sent < reply_.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // peer into an error return instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(connection, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += std::size_t(n);
  }
}

}  // namespace ds::testing
