#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace ds {

// Something a timed sequence can wait for: a background scene load, a web
// request, ...
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

// What a suspended sequence waits for. Every wait names its clock.
struct SequenceWait {
  enum class Kind { kGameSeconds, kRealSeconds, kFrame, kAsync };
  Kind kind = Kind::kFrame;
  double seconds = 0.0;
  std::shared_ptr<const AsyncOperation> operation;
};

// Game-time wait: stretches and stops with the global time scale.
inline SequenceWait WaitSeconds(double seconds) {
  return {SequenceWait::Kind::kGameSeconds, seconds, nullptr};
}
// Real-time wait: pause menus and adverts keep counting while the game is stopped.
inline SequenceWait WaitRealSeconds(double seconds) {
  return {SequenceWait::Kind::kRealSeconds, seconds, nullptr};
}
inline SequenceWait NextFrame() {
  return {};
}
inline SequenceWait WaitUntil(std::shared_ptr<const AsyncOperation> operation) {
  return {SequenceWait::Kind::kAsync, 0.0, std::move(operation)};
}

// A timed sequence: a coroutine owned by a component, which runs across frames
// and waits between its steps (`co_await WaitSeconds(1.5)`). It starts when a
// component hands it to StartSequence and never outlives that component.
class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      promise_type& promise;
      SequenceWait wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) { promise.wait = std::move(wait); }
      void await_resume() const noexcept {}
    };
    // Only waits can be awaited inside a sequence.
    Awaiter await_transform(SequenceWait wait) { return Awaiter{*this, std::move(wait)}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  // Hands the coroutine over to the sequence runner.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

}  // namespace ds
