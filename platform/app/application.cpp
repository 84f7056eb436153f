#include "platform/app/application.h"

namespace ds {

void Application::OpenURL(std::string url) {
  host_.log().Write("Open URL: " + url);
  openedUrls_.push_back(std::move(url));
}

void Application::Quit() {
  if (!quitRequested_) host_.log().Write("Quit requested");
  quitRequested_ = true;
}

}  // namespace ds
