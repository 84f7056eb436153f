#include "platform/window/sdl_subsystems.h"

#include <SDL.h>

namespace ds {

SdlSubsystems::SdlSubsystems(std::uint32_t flags)
    : flags_(flags), started_(SDL_InitSubSystem(flags) == 0) {}

SdlSubsystems::~SdlSubsystems() {
  // A failed start still counted what it did start: let all of it go.
  SDL_QuitSubSystem(flags_);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace ds
