#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/yaml_node.h"

#include "platform/engine/decode_context.h"

namespace ds {

class Host;

// An event of an ad SDK that a scenario raises by name, as if the SDK had
// sent it: "MediationAds.InterstitialAdClosedEvent",
// "DirectAds.OnDirectAdsDidFinish". Its arguments are scene text: none, one
// value, or a list of values for several.
struct SdkEvent {
  std::string name;
  std::string arguments;  // for messages: "bool", "[string, record AdError]"
  int argumentCount = 0;
  // Decodes the arguments; on errors nothing is raised.
  std::function<void(Host*, const YamlNode&, DecodeContext&)> raise;

  // Checks the arguments before anything runs.
  void Check(const YamlNode& args, DecodeContext& ctx) const { raise(nullptr, args, ctx); }
};

const SdkEvent* FindSdkEvent(std::string_view name);
std::vector<std::string_view> SdkEventNames();

}  // namespace ds
