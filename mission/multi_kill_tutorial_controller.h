#pragma once

#include <string_view>
#include <utility>

#include <glm/vec3.hpp>

#include "platform/engine/array.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace ds {

class GamePlay;

// The grenade tutorial of chapter 3's first level: the player gets exactly
// one grenade, every other control is hidden, and three enemies must fall to
// that one throw. This component runs the tutorial's intro, its objective
// panel and the pulsing grenade button, and on success gives back the
// controls and the grenades the player really carries. Who wins or loses is
// decided by the mission controller, the enemies' health and the weapon.
class MultiKillTutorialController : public Component {
 public:
  static constexpr std::string_view kTypeName = "MultiKillTutorialController";
  static void Describe(TypeBuilder<MultiKillTutorialController>& t);

  void OnFirstFrame() override;

  // The mission controller hands over here when the tutorial level starts.
  void StartGame_MultiKill();
  // The end of the intro: a delayed call, or the skip button at once.
  void AnimComplete();
  void Show_GrenadeTutObjPanel();
  void GrenadeTutorialPanel_OKBtn();
  // The grenade button was pressed: it stops pulsing.
  void BtnPressed_MultiKillTutorial();
  // Bound to the tutorial's success event.
  void MultiKillSuccessfull();

  Ref<GamePlay> _GamePlay;
  Array<ObjectRef> AllPlayerControls;
  float Anim_time = 0.0f;  // seconds of intro before the objective panel
  ObjectRef Crosshair;
  ObjectRef GrenadeTutObjPanel;
  ObjectRef GrenadeBtn;  // carries the Animator that makes it pulse
  glm::vec3 grenade_Btn_normalScale{1.0f};

  // The tutorial's one grenade.
  static constexpr int kTutorialGrenades = 1;

 private:
  bool OnTutorialLevel() const;
  void SetGrenades(int count);
  void ShowControls(bool shown);
  // One step of an operation: a scene reference left unset ends that step only.
  template <class F>
  void Step(std::string_view operation, F&& step) {
    gameObject().world().Guarded(*this, operation, std::forward<F>(step));
  }
};

}  // namespace ds
