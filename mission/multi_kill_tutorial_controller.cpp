/*
 * Runs the grenade tutorial as a chain: StartGame_MultiKill shows the intro and schedules
 * AnimComplete, which opens the panel; its OK button brings back the crosshair and starts the
 * pulse; success restores button, grenades and controls. The weapon's ammo and the HUD number are
 * set to one meanwhile, and the store keeps the real count. Work wrapped in Step fails alone, so
 * one unset reference there does not break the chain.
 */
#include "mission/multi_kill_tutorial_controller.h"

#include <string>

#include "armory/gun_table.h"
#include "controls/animated_dailog_level.h"
#include "core/save_keys.h"
#include "mission/game_play.h"
#include "platform/animation/animator.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/ui/text.h"

namespace ds {

namespace {

// Types the caption's own text into it from the first character.
void TypeCaption(GameObject& caption) {
  caption.SetActive(true);
  Text* text = caption.GetComponent<Text>();
  auto* dialog = caption.GetComponent<AnimatedDailogLevel>();
  if (text == nullptr || dialog == nullptr) {
    ThrowMissing("'" + caption.Path() + "' needs a Text and an AnimatedDailogLevel");
  }
  // Only the first entry is replaced; further strings of the dialog stay. An empty list has no
  // entry 0 to assign, so it gets one here.
  if (dialog->Strings.empty()) {
    dialog->Strings.push_back(text->text);
  } else {
    dialog->Strings[0] = text->text;
  }
  dialog->SetEnabled(true);
  dialog->StartTyping();
}

Animator& PulseOf(const ObjectRef& button) {
  auto* pulse = button->GetComponent<Animator>();
  if (pulse == nullptr) ThrowMissing("'" + button->Path() + "' has no Animator to pulse");
  return *pulse;
}

}  // namespace

void MultiKillTutorialController::Describe(TypeBuilder<MultiKillTutorialController>& t) {
  t.Field("_GamePlay", &MultiKillTutorialController::_GamePlay)
      .Field("AllPlayerControls", &MultiKillTutorialController::AllPlayerControls)
      .Field("Anim_time", &MultiKillTutorialController::Anim_time)
      .Field("Crosshair", &MultiKillTutorialController::Crosshair)
      .Field("GrenadeTutObjPanel", &MultiKillTutorialController::GrenadeTutObjPanel)
      .Field("GrenadeBtn", &MultiKillTutorialController::GrenadeBtn)
      .Field("grenade_Btn_normalScale", &MultiKillTutorialController::grenade_Btn_normalScale)
      .Op("StartGame_MultiKill", &MultiKillTutorialController::StartGame_MultiKill)
      .Op("AnimComplete", &MultiKillTutorialController::AnimComplete)
      .Op("Show_GrenadeTutObjPanel", &MultiKillTutorialController::Show_GrenadeTutObjPanel)
      .Op("GrenadeTutorialPanel_OKBtn", &MultiKillTutorialController::GrenadeTutorialPanel_OKBtn)
      .Op("BtnPressed_MultiKillTutorial",
          &MultiKillTutorialController::BtnPressed_MultiKillTutorial)
      .Op("MultiKillSuccessfull", &MultiKillTutorialController::MultiKillSuccessfull);
}

// The mission controller has chosen the level when it was created, so its
// slot is known here.
void MultiKillTutorialController::OnFirstFrame() {
  Step("OnFirstFrame", [&] {
    if (OnTutorialLevel()) ShowControls(false);
  });
  // A Step of its own, so the size is kept even if the level check above failed.
  // GrenadeTutorialPanel_OKBtn starts the pulse later.
  Step("OnFirstFrame", [&] { grenade_Btn_normalScale = GrenadeBtn->transform().localScale(); });
}

void MultiKillTutorialController::StartGame_MultiKill() {
  Step("StartGame_MultiKill", [&] { _GamePlay->CutSceneBorder->SetActive(true); });
  Step("StartGame_MultiKill",
       [&] { TypeCaption(*_GamePlay->LevelDetails[GamePlay::kTutorialSlot].cutSceneInst); });
  Step("StartGame_MultiKill", [&] { _GamePlay->CurrentStartAnim->SetActive(true); });
  Step("StartGame_MultiKill", [&] { Crosshair->SetActive(false); });
  Step("StartGame_MultiKill", [&] { SetGrenades(kTutorialGrenades); });
  // Outside every Step, so the panel is still scheduled when an intro step above ended early.
  Invoke("AnimComplete", Anim_time);
}

void MultiKillTutorialController::AnimComplete() {
  Step("AnimComplete", [&] { _GamePlay->CurrentStartAnim->SetActive(false); });
  Show_GrenadeTutObjPanel();
}

void MultiKillTutorialController::Show_GrenadeTutObjPanel() {
  GrenadeTutObjPanel->SetActive(true);
}

// The grenade is the only action: the other controls stay hidden.
void MultiKillTutorialController::GrenadeTutorialPanel_OKBtn() {
  Step("GrenadeTutorialPanel_OKBtn", [&] { GrenadeTutObjPanel->SetActive(false); });
  Step("GrenadeTutorialPanel_OKBtn", [&] { _GamePlay->CurrentStartAnim->SetActive(false); });
  Step("GrenadeTutorialPanel_OKBtn", [&] { _GamePlay->CutSceneBorder->SetActive(false); });
  Step("GrenadeTutorialPanel_OKBtn", [&] { Crosshair->SetActive(true); });
  // Showing comes before the Animator lookup: a button without one still appears, just without a
  // pulse.
  Step("GrenadeTutorialPanel_OKBtn", [&] {
    GrenadeBtn->SetActive(true);
    PulseOf(GrenadeBtn).SetEnabled(true);
  });
}

// The pulse stops where it is; the button's size comes back on success.
void MultiKillTutorialController::BtnPressed_MultiKillTutorial() {
  PulseOf(GrenadeBtn).speed = 0.0f;
}

// The store's count was not touched while the tutorial ran, so it is the
// count the player carried in.
void MultiKillTutorialController::MultiKillSuccessfull() {
  Step("MultiKillSuccessfull", [&] {
    // The Animator goes off first so it cannot write its own scale over the restored one.
    PulseOf(GrenadeBtn).SetEnabled(false);
    GrenadeBtn->transform().SetLocalScale(grenade_Btn_normalScale);
  });
  // With 7 in the store, hand and HUD start the tutorial at 1 and return to 7 here.
  Step("MultiKillSuccessfull", [&] { SetGrenades(Get(store(), keys::TotalGrenade)); });
  Step("MultiKillSuccessfull", [&] {
    if (OnTutorialLevel()) ShowControls(true);
  });
}

// Asked both before hiding and before showing, so on other levels this component leaves the
// controls as they are.
bool MultiKillTutorialController::OnTutorialLevel() const {
  return _GamePlay->SelectedLevels == GamePlay::kTutorialSlot;
}

// Changes only the count in hand and its HUD text, not the store; MultiKillSuccessfull depends on
// that to read the real count back.
void MultiKillTutorialController::SetGrenades(int count) {
  _GamePlay->weapon[kGrenadeSlot]->ammo = count;
  _GamePlay->grenade->text = std::to_string(count);
}

void MultiKillTutorialController::ShowControls(bool shown) {
  for (ObjectRef& control : AllPlayerControls) {
    // One Step for each control, so an unset entry does not stop the others. The operation name
    // follows from the flag because OnFirstFrame only hides and MultiKillSuccessfull only shows;
    // another caller would run under the wrong name.
    Step(shown ? "MultiKillSuccessfull" : "OnFirstFrame", [&] { control->SetActive(shown); });
  }
}

}  // namespace ds
