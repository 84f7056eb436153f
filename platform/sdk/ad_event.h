#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ds {

// One callback list of an ad SDK. Subscribers keep the token and unsubscribe
// before they go (a component in OnDisabled): the SDK outlives scenes.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&...)>;
  using Token = std::uint64_t;

  Token Subscribe(Handler handler) {
    handlers_.push_back({nextToken_, std::move(handler)});
    return nextToken_++;
  }
  void Unsubscribe(Token token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }
  std::size_t subscriberCount() const { return handlers_.size(); }

  // Handlers may subscribe or unsubscribe while the event is raised: one
  // removed meanwhile is not called, one added meanwhile waits for the next.
  void Raise(const Args&... args) {
    std::vector<Token> tokens;
    for (const Entry& e : handlers_) tokens.push_back(e.token);
    for (Token token : tokens) {
      auto it = std::find_if(handlers_.begin(), handlers_.end(),
                             [token](const Entry& e) { return e.token == token; });
      if (it == handlers_.end()) continue;
      Handler handler = it->handler;  // the handler may unsubscribe itself
      handler(args...);
    }
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Token nextToken_ = 1;
};

}  // namespace ds
