/*
 * Reads the optional settings file when the network is built, and swaps in new settings only after
 * a read without errors. Reachability is asked again on each query.
 */
#include "platform/sdk/ad_network.h"

#include "platform/app/application.h"
#include "platform/engine/scene_manager.h"

namespace ds {

AdNetwork::AdNetwork(Host& host) : host_(host), queue_(host) {
  const std::filesystem::path& content = host_.scenes().contentDir();
  if (content.empty()) return;
  std::filesystem::path file = content / "settings" / "ads.yaml";
  // With an error_code a failing check does not throw; it counts as no file.
  std::error_code ignored;
  if (std::filesystem::exists(file, ignored)) LoadSettings(file);
}

bool AdNetwork::Online() const {
  return host_.Service<Application>().internetReachability() != NetworkReachability::NotReachable;
}

bool AdNetwork::LoadSettings(const std::filesystem::path& file) {
  std::vector<LoadError> errors;
  AdSettings read = AdSettings::Read(file, errors);
  for (const LoadError& e : errors) host_.log().Write("Ad settings: " + e.ToString());
  if (!errors.empty()) return false;
  settings_ = std::move(read);
  return true;
}

}  // namespace ds
