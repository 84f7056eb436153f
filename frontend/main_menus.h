#pragma once

#include <string>
#include <string_view>

#include "platform/engine/array.h"
#include "platform/engine/template_library.h"
#include "platform/engine/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ds {

// The main menu: the cash balance, Play (into the armory), the settings
// panel (look sensitivity, sound), the exit dialogue, the ad-free switch, a
// free-cash video, links, and a hidden free-coins control. Every lasting
// choice is a store key; the sound switch lasts for the run.
class MainMenus : public Component {
 public:
  static constexpr std::string_view kTypeName = "MainMenus";
  static void Describe(TypeBuilder<MainMenus>& t);

  ObjectRef ExitDialogue;
  // Hidden in ad-free mode; element 0 is the ad-free switch itself.
  Array<ObjectRef> removeitems;
  Array<Ref<Image>> BtnImg;
  std::string HighlightBtn;
  std::string NoHighlight;
  Ref<Text> CashText;
  std::string MoreGames_Link;
  Ref<Image> Sound_Btn;
  std::string Sound_On;
  std::string Sound_Off;
  TemplateRef MM_Sound;  // the menu music, made when none plays yet
  Ref<Slider> Sensitivity;
  ObjectRef SettingsPanel;

  bool check = false;       // the exit dialogue is open
  bool Sound_Check = true;  // sound is on
  int clicks = 0;           // taps on the free-coins control

  void OnCreated() override;
  void OnFrame() override;

  void Play();
  void ShowSettingsPanel();
  void CloseSettingsPanel();
  void sens();
  void Sound();
  void Exit_Dialogue();
  void Exit_No();
  void Exit_Yes();
  void RemoveAds();
  void RewardVideo();
  void FreeCoins();
  void Rate_Us();
  void GAME_Link(std::string GAME_1_LINK);
  void MoreGames();
  void BtnHighlight(int btnNum);
  void Call_BannerAds();

 private:
  // One step of an operation: a missing scene reference ends that step only.
  template <class F>
  void Step(std::string_view operation, F&& step);
  void ShowSoundSprite();
};

}  // namespace ds
