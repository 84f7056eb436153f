/*
 * Checks how ad settings get from YAML into the ad network: read directly, picked up when the
 * service starts, and reloaded on request. A load replaces the settings as a whole, with defaults
 * for the keys left out, or on any tested error leaves them as they were and logs why.
 */
#include <gtest/gtest.h>

#include "platform/sdk/ad_network.h"
#include "platform/sdk/local_mediation_ads.h"
#include "tests/standins/quiet_host.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

// Reads the real content file, so an edit to its fill or banner placements can fail here.
TEST(AdSettingsTest, TheShippedSettingsFileReadsCleanly) {
  std::vector<LoadError> errors;
  AdSettings settings =
      AdSettings::Read(std::filesystem::path(DS_CONTENT_DIR) / "settings" / "ads.yaml", errors);
  EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
  EXPECT_TRUE(settings.fill);
  EXPECT_EQ(settings.directBannerPlacements.items(), std::vector<std::string>{"bannerAds"});
}

TEST(AdSettingsTest, TheNetworkStartsFromTheContentSettings) {
  TempFolder content;
  content.Write("settings/ads.yaml",
                "fill: false\nvideoOutcome: Skipped\ndelays: {load: 2.5}\n"
                "directPlacements: [rewardedVideo]\n");
  // The file is written before the host exists, and LoadSettings is not called: the service has to
  // find the settings through the content folder.
  Host host{QuietOptions(content.path())};
  const AdSettings& settings = host.Service<AdNetwork>().settings();
  EXPECT_FALSE(settings.fill);
  EXPECT_TRUE(settings.bannerFill) << "keys left out keep their defaults";
  EXPECT_EQ(settings.videoOutcome, VideoOutcome::Skipped);
  EXPECT_EQ(settings.delays.load, 2.5f);
  EXPECT_EQ(settings.delays.open, AdDelays{}.open);
  EXPECT_EQ(settings.directPlacements.items(), std::vector<std::string>{"rewardedVideo"});
}

TEST(AdSettingsTest, AnEmptyFileKeepsEveryDefault) {
  TempFolder content;
  std::filesystem::path file = content.Write("settings/ads.yaml", "# nothing set yet\n");
  Host host{QuietOptions()};
  AdNetwork& network = host.Service<AdNetwork>();
  // Moves fill off its default first; finding it true afterwards proves that the load resets
  // omitted keys and does not merge into the current settings.
  network.SetFill(false);
  EXPECT_TRUE(network.LoadSettings(file));
  EXPECT_TRUE(network.settings().fill);
  EXPECT_TRUE(host.log().Lines().empty());
}

TEST(AdSettingsTest, ABadFileIsLoggedWithItsPlaceAndChangesNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The first four files open with a valid 'fill: false' and go wrong on the second line, so a
  // loader that applied keys as it read them would leave fill false.
  const Case cases[] = {
      {"fill: false\nfil: true\n", "AdSettings has no field 'fil'"},
      {"fill: false\ndelays: {video: -1}\n", "delays must be zero or more seconds"},
      {"fill: false\nvideoOutcome: Watched\n", "Watched"},
      {"fill: false\nrewardAmount: lots\n", "int"},
      {"fill: [false\n", "ads.yaml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempFolder content;
    std::filesystem::path file = content.Write("settings/ads.yaml", c.text);
    Host host{QuietOptions()};
    AdNetwork& network = host.Service<AdNetwork>();
    // A value set by hand, which must survive the failed load.
    network.SetVideoOutcome(VideoOutcome::Failed);
    EXPECT_FALSE(network.LoadSettings(file));
    EXPECT_TRUE(network.settings().fill) << "nothing of a bad file is used";
    EXPECT_EQ(network.settings().videoOutcome, VideoOutcome::Failed);
    // ASSERT stops here on an empty log, because front() on an empty container is undefined.
    ASSERT_FALSE(host.log().Lines().empty());
    EXPECT_NE(host.log().Lines().front().find("Ad settings: "), std::string::npos);
    EXPECT_TRUE(host.log().Contains(c.error)) << host.log().Lines().front();
  }
}

}  // namespace
}  // namespace ds::testing
