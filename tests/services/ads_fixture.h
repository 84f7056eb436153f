#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/save_keys.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/platform_types.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/local_direct_ads.h"
#include "platform/sdk/local_mediation_ads.h"
#include "services/ads_controller.h"
#include "services/services_types.h"
#include "tests/sdk_ads/sdk_test_host.h"
#include "tests/standins/quiet_host.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {

// What the first scene's controller pays for a plain rewarded video.
inline constexpr int kCashValue = 250;

// The first scene holds the ad controller with its ids set; the second holds a
// copy of it, as a scene that was edited on its own might, and a button bound
// to the copy.
class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    RegisterPlatformTypes();
    RegisterServicesTypes();
    network.SetDelays(TestDelays());
    content.Write("build.yaml", "scenes: [Consent, MainMenu]\n");
    content.Write("scenes/MainMenu.yaml",
                  "objects:\n"
                  "  - name: Menu\n"
                  "  - name: MenuAds\n"
                  "    components:\n"
                  "      - AdsController: {mediationID: other-key, Reward_CashValue: 999}\n"
                  "  - name: HideBanner\n"
                  "    components:\n"
                  "      - Button:\n"
                  "          onClick:\n"
                  "            - {target: MenuAds, component: AdsController,"
                  " call: Call_HideBanner_All}\n");
  }

  // Loads the first scene, its controller using `mediationId` (empty: the
  // mediation SDK never starts, so videos come from the direct SDK) and
  // `extraFields`, and runs its first frame.
  AdsController& Start(const std::string& mediationId = "app-key",
                       const std::string& extraFields = "") {
    content.Write("scenes/Consent.yaml",
                  "objects:\n"
                  "  - name: Ads\n"
                  "    components:\n"
                  "      - AdsController: {DirectAdsId_And: '1234567', useDirectAdsTestMode: true,"
                  " mediationID: '" +
                      mediationId + "', Reward_CashValue: " + std::to_string(kCashValue) +
                      extraFields +
                      "}\n"
                      "  - name: Screen\n");
    Load("Consent");
    AdsController* ads = AdsController::Instance(host);
    if (ads == nullptr) throw std::runtime_error("the scene made no AdsController");
    return *ads;
  }

  void Load(const std::string& name) {
    std::vector<LoadError> errors;
    ASSERT_TRUE(host.scenes().LoadScene(name, &errors)) << JoinErrors(errors);
    host.Frame(kFrame);  // the switch, at the end of the frame
    host.Frame(kFrame);  // the new scene's first frame
    ASSERT_EQ(host.scenes().activeSceneName(), name);
  }

  void RunRealSeconds(double seconds) {
    host.RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
  }
  // Long enough for the SDKs to fill after start-up.
  void RunUntilFilled() { RunRealSeconds(TestDelays().load + kFrame); }
  // Long enough for a shown video to end, whatever its outcome.
  void RunVideo() { RunRealSeconds(TestDelays().open + TestDelays().video + kFrame); }

  int Read(const IntKey& key) { return Get(host.store(), key); }
  void Write(const IntKey& key, int value) { Set(host.store(), key, value); }

  TempFolder content;
  Host host{QuietOptions(content.path())};
  AdNetwork& network = host.Service<AdNetwork>();
  LocalMediationAds& mediation = host.Service<LocalMediationAds>();
  LocalDirectAds& direct = host.Service<LocalDirectAds>();
};

}  // namespace ds::testing
