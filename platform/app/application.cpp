/*
 * Takes the developer mode and the lookup address from the content settings once, at construction;
 * after that, links and the quit request are only logged and stored for others to read.
 */
#include "platform/app/application.h"

#include "platform/app/game_settings.h"
#include "platform/engine/scene_manager.h"

namespace ds {

Application::Application(Host& host) : host_(host) {
  std::vector<LoadError> errors;
  const GameSettings settings = GameSettings::ReadContent(host.scenes().contentDir(), errors);
  for (const LoadError& e : errors) host.log().Write("Game settings: " + e.ToString());
  developerMode_ = settings.developerMode;
  locationLookup_ = settings.locationLookup;
}

void Application::OpenURL(std::string url) {
  host_.log().Write("Open URL: " + url);
  openedUrls_.push_back(std::move(url));
}

void Application::Quit() {
  // Repeated requests log one line, since the flag is set after the first.
  if (!quitRequested_) host_.log().Write("Quit requested");
  quitRequested_ = true;
}

}  // namespace ds
