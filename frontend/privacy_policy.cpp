#include "frontend/privacy_policy.h"

#include "core/save_keys.h"
#include "platform/app/application.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/sdk/ad_meta_data.h"
#include "platform/sdk/direct_ads.h"

namespace ds {

namespace {

// The build list puts the main menu right after this screen.
constexpr int kMainMenuIndex = 1;

}  // namespace

void PrivacyPolicy::Describe(TypeBuilder<PrivacyPolicy>& t) {
  t.Op("Accept", &PrivacyPolicy::Accept).Op("PrivacyPolicySite", &PrivacyPolicy::PrivacyPolicySite);
}

void PrivacyPolicy::OnCreated() {
  if (IsOn(store(), keys::accept)) OpenMainMenu();
}

void PrivacyPolicy::Accept() {
  DirectAds::Get(host()).SetMetaData(AdMetaData("gdpr").Set("consent", "true"));
  Set(store(), keys::accept, 1);
  OpenMainMenu();
}

void PrivacyPolicy::PrivacyPolicySite(std::string link) {
  host().Service<Application>().OpenURL(std::move(link));
}

void PrivacyPolicy::OpenMainMenu() {
  // A refused load is logged by the scene manager; the screen stays.
  host().scenes().LoadScene(kMainMenuIndex);
}

}  // namespace ds
