#pragma once

#include <cstdint>

namespace ds {

// Holds SDL subsystems (video, audio, game controllers) for as long as it
// lives. SDL counts them, so the window, the sound and the input each hold
// their own; the last holder to let go lets SDL go altogether, which also
// closes the D-Bus connection SDL opens at start.
class SdlSubsystems {
 public:
  // `flags` are SDL_INIT_* flags; started() tells whether SDL gave them.
  explicit SdlSubsystems(std::uint32_t flags);
  ~SdlSubsystems();
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;

  bool started() const { return started_; }

 private:
  std::uint32_t flags_;
  bool started_;
};

}  // namespace ds
