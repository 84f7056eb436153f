#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/array.h"
#include "platform/engine/fields.h"
#include "platform/engine/load_error.h"

namespace ds {

// How the local ad network ends every video it plays.
enum class VideoOutcome { Completed, Skipped, Failed };

template <>
struct EnumNames<VideoOutcome> {
  static constexpr std::array names{"Completed", "Skipped", "Failed"};
};

// Real seconds between a request and the network's answer.
struct AdDelays {
  static constexpr std::string_view kTypeName = "AdDelays";
  float init = 0.5f;          // initialise -> first rewarded video or placement ready
  float load = 1.0f;          // load request -> loaded or failed, and refills after a show
  float open = 0.25f;         // show -> opened / started
  float video = 15.0f;        // opened -> a watched video ends
  float skip = 5.0f;          // opened -> the player skips
  float interstitial = 5.0f;  // opened -> the player closes an interstitial
  float banner = 0.5f;        // banner request -> loaded or failed

  static void Describe(Fields<AdDelays>& f) {
    f.Field("init", &AdDelays::init)
        .Field("load", &AdDelays::load)
        .Field("open", &AdDelays::open)
        .Field("video", &AdDelays::video)
        .Field("skip", &AdDelays::skip)
        .Field("interstitial", &AdDelays::interstitial)
        .Field("banner", &AdDelays::banner);
  }
};

// The local ad network's behaviour, read from content/settings/ads.yaml.
// Every key is optional; a missing one keeps the default below.
struct AdSettings {
  static constexpr std::string_view kTypeName = "AdSettings";
  bool fill = true;        // interstitials and videos have an advert to give
  bool bannerFill = true;  // banners load
  VideoOutcome videoOutcome = VideoOutcome::Completed;
  std::string rewardName = "Virtual Item";  // what the mediation reward event names
  int rewardAmount = 1;
  std::string rewardedPlacement = "DefaultRewardedVideo";
  bool directSupported = true;
  std::string directDefaultPlacement = "video";
  Array<std::string> directPlacements{"video", "rewardedVideo"};
  Array<std::string> directBannerPlacements{"bannerAds"};
  AdDelays delays;

  static void Describe(Fields<AdSettings>& f) {
    f.Field("fill", &AdSettings::fill)
        .Field("bannerFill", &AdSettings::bannerFill)
        .Field("videoOutcome", &AdSettings::videoOutcome)
        .Field("rewardName", &AdSettings::rewardName)
        .Field("rewardAmount", &AdSettings::rewardAmount)
        .Field("rewardedPlacement", &AdSettings::rewardedPlacement)
        .Field("directSupported", &AdSettings::directSupported)
        .Field("directDefaultPlacement", &AdSettings::directDefaultPlacement)
        .Field("directPlacements", &AdSettings::directPlacements)
        .Field("directBannerPlacements", &AdSettings::directBannerPlacements)
        .Field("delays", &AdSettings::delays);
  }

  // The settings in `file`. On any error the errors are added and the
  // defaults come back whole, so a half-read file never mixes in.
  static AdSettings Read(const std::filesystem::path& file, std::vector<LoadError>& errors);
};

}  // namespace ds
