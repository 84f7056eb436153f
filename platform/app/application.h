#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/codec.h"
#include "platform/engine/host.h"

namespace ds {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

template <>
struct EnumNames<NetworkReachability> {
  static constexpr std::array names{"NotReachable", "ViaCarrier", "ViaLocalArea"};
};

// The app as the device sees it: links it opens, its quit request, its
// store identifier and whether the network is reachable. Nothing leaves the
// process; tests and scenarios read what the game asked for and set what the
// device would report.
class Application : public HostService {
 public:
  // Reads the content's settings/game.yaml (developer mode, the location
  // lookup's address); a bad file is logged line by line ("Game settings:
  // ...") and the defaults stay.
  explicit Application(Host& host);

  void OpenURL(std::string url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  // Only asks: the frame loop's owner decides when to stop.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Developer mode lets the developer shortcuts erase or rewrite the save;
  // off unless the command line or a content setting switches it on, so a
  // stray key press never costs a player their progress.
  bool developerMode() const { return developerMode_; }
  void SetDeveloperMode(bool on) { developerMode_ = on; }

  // The address the location lookup asks (settings/game.yaml); empty: none.
  const std::string& locationLookup() const { return locationLookup_; }
  void SetLocationLookup(std::string address) { locationLookup_ = std::move(address); }

  const std::string& identifier() const { return identifier_; }
  void SetIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
  // The public store page of this app: the store's page address followed by
  // the identifier.
  std::string StoreListing() const { return storePage_ + identifier_; }
  void SetStorePage(std::string address) { storePage_ = std::move(address); }

  NetworkReachability internetReachability() const { return reachability_; }
  void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

 private:
  Host& host_;
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
  bool developerMode_ = false;
  std::string locationLookup_;
  std::string identifier_ = "com.duststrike.game";
  std::string storePage_ = "market://details?id=";
  NetworkReachability reachability_ = NetworkReachability::ViaLocalArea;
};

}  // namespace ds
