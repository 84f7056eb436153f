#include "frontend/loading.h"

#include <charconv>
#include <memory>

#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/image.h"
#include "services/ads_controller.h"

namespace ds {

namespace {

std::string Number(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void Loading::Describe(TypeBuilder<Loading>& t) {
  t.Field("SceneName", &Loading::SceneName)
      .Field("filler", &Loading::filler)
      .Op("LoadScene", &Loading::LoadScene);
}

void Loading::OnEnabled() {
  StartSequence(LoadScene(), "LoadScene");
  ShowBanner(true);
}

// Also when the new scene replaces the screen. Hiding only the component
// ends the load as hiding the screen does.
void Loading::OnDisabled() {
  StopAllSequences();
  ShowBanner(false);
}

Sequence Loading::LoadScene() {
  co_await NextFrame();
  const std::shared_ptr<SceneLoad> load = host().scenes().LoadSceneAsync(SceneName);
  load->allowSceneActivation = false;
  log().Write("Pro :" + Number(load->progress()));
  while (!load->isDone()) {
    if (MayActivate(load->progress())) load->allowSceneActivation = true;
    co_await NextFrame();
  }
  if (load->error().empty()) co_return;
  // A scene that cannot load would hold the player here for good: they go
  // back to the screen they came from instead.
  log().Write("Loading: cannot load the scene '" + SceneName + "': " + load->error());
  gameObject().SetActive(false);
}

bool Loading::MayActivate(float progress) const {
  return progress >= kDataReady && filler->fillAmount >= kBarFull;
}

void Loading::ShowBanner(bool shown) {
  AdsController* ads = AdsController::Instance(host());
  if (ads == nullptr) return;
  if (shown) {
    ads->Call_Banner_Mediation_Direct();
  } else {
    ads->Call_HideBanner_Mediation_Direct();
  }
}

}  // namespace ds
