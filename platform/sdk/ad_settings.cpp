/*
 * Decodes the YAML file into settings, then checks the delays. Errors join the caller's list.
 */
#include "platform/sdk/ad_settings.h"

#include "platform/engine/decode_context.h"
#include "platform/engine/scene_file.h"

namespace ds {
namespace {

void CheckDelays(const AdDelays& delays, const YamlNode& at, DecodeContext& ctx) {
  for (float seconds : {delays.init, delays.load, delays.open, delays.video, delays.skip,
                        delays.interstitial, delays.banner}) {
    // The negated comparison also refuses NaN, which a plain "seconds < 0" would let through.
    if (!(seconds >= 0.0f)) return ctx.Error(at, "delays must be zero or more seconds");
  }
}

}  // namespace

AdSettings AdSettings::Read(const std::filesystem::path& file, std::vector<LoadError>& errors) {
  // The list may already hold errors from elsewhere, so failure here means it has grown past this
  // count.
  const std::size_t before = errors.size();
  std::optional<YamlNode> root = ReadYamlFile(file, errors);
  if (!root) return {};
  AdSettings settings;
  DecodeContext ctx(file.string(), errors);
  if (root->IsNull()) return settings;  // an empty file keeps every default
  Codec<AdSettings>::Decode(*root, settings, ctx);
  CheckDelays(settings.delays, (*root)["delays"], ctx);
  return errors.size() == before ? settings : AdSettings{};
}

}  // namespace ds
