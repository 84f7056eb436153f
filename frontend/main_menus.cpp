/*
 * Drives the main menu: OnCreated brings the screen in line with the save store and the run's
 * statics, OnFrame keeps the cash text current and polls the keyboard, and the other operations
 * answer the controls. Lasting choices, such as sensitivity and removed adverts, go to the store,
 * while the sound switch lives in GameManager's statics. Sound_Check and check mirror what the
 * sound button and the exit dialogue show, so code that changes either display must change its
 * flag too.
 */
#include "frontend/main_menus.h"

#include <limits>

#include "core/game_manager.h"
#include "core/int_math.h"
#include "core/save_keys.h"
#include "platform/app/application.h"
#include "platform/app/keyboard.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "services/ads_controller.h"

namespace ds {

namespace {

constexpr std::string_view kArmoryScene = "Inventory";
constexpr std::string_view kMusicTag = "sound";
// The free-coins control pays from the 21st tap on.
constexpr int kFreeCoinsTaps = 20;
constexpr int kFreeCoinsCash = 1000000;
// An index and not a count: 9 opens levels 0 to 9.
constexpr int kAllLevelsOpen = 9;
constexpr int kChapters = 3;
constexpr double kSecondBannerDelay = 1.0;

}  // namespace

// Defined in this source file, so its callers have to be here too.
template <class F>
void MainMenus::Step(std::string_view operation, F&& step) {
  gameObject().world().Guarded(*this, operation, std::forward<F>(step));
}

void MainMenus::Describe(TypeBuilder<MainMenus>& t) {
  t.Field("ExitDialogue", &MainMenus::ExitDialogue)
      .Field("removeitems", &MainMenus::removeitems)
      .Field("BtnImg", &MainMenus::BtnImg)
      .Field("HighlightBtn", &MainMenus::HighlightBtn)
      .Field("NoHighlight", &MainMenus::NoHighlight)
      .Field("CashText", &MainMenus::CashText)
      .Field("MoreGames_Link", &MainMenus::MoreGames_Link)
      .Field("Sound_Btn", &MainMenus::Sound_Btn)
      .Field("Sound_On", &MainMenus::Sound_On)
      .Field("Sound_Off", &MainMenus::Sound_Off)
      .Field("MM_Sound", &MainMenus::MM_Sound)
      .Field("Sensitivity", &MainMenus::Sensitivity)
      .Field("SettingsPanel", &MainMenus::SettingsPanel)
      .Field("check", &MainMenus::check)
      .Field("Sound_Check", &MainMenus::Sound_Check)
      .Field("clicks", &MainMenus::clicks)
      .Op("Play", &MainMenus::Play)
      .Op("ShowSettingsPanel", &MainMenus::ShowSettingsPanel)
      .Op("CloseSettingsPanel", &MainMenus::CloseSettingsPanel)
      .Op("sens", &MainMenus::sens)
      .Op("Sound", &MainMenus::Sound)
      .Op("Exit_Dialogue", &MainMenus::Exit_Dialogue)
      .Op("Exit_No", &MainMenus::Exit_No)
      .Op("Exit_Yes", &MainMenus::Exit_Yes)
      .Op("RemoveAds", &MainMenus::RemoveAds)
      .Op("RewardVideo", &MainMenus::RewardVideo)
      .Op("FreeCoins", &MainMenus::FreeCoins)
      .Op("Rate_Us", &MainMenus::Rate_Us)
      .Op("GAME_Link", &MainMenus::GAME_Link)
      .Op("MoreGames", &MainMenus::MoreGames)
      .Op("BtnHighlight", &MainMenus::BtnHighlight)
      .Op("Call_BannerAds", &MainMenus::Call_BannerAds);
}

// --- Opening ---------------------------------------------------------------

void MainMenus::OnCreated() {
  // The slider starts at its scene default; only a first opening stores it.
  Step("OnCreated", [&] {
    if (!Has(store(), keys::Sensitivity)) Set(store(), keys::Sensitivity, Sensitivity->value);
  });
  if (IsOn(store(), keys::removeads)) {
    for (ObjectRef& item : removeitems) {
      Step("OnCreated", [&] { item->SetActive(false); });
    }
  }
  if (host().world().FindWithTag(kMusicTag) == nullptr) {
    Step("OnCreated", [&] {
      if (!MM_Sound) ThrowMissing("'MM_Sound' names no template");
      host().scenes().templates().Instantiate(MM_Sound, {}, {});
    });
  }
  // The sound switch outlives the menu: show what it is, not the scene's default.
  Sound_Check = GameManager::Statics(host()).sound;
  // Needs Sound_Check already taken from the statics, because the sprite is chosen from it.
  Step("OnCreated", [&] { ShowSoundSprite(); });
  // An earlier scene may have left time slowed or stopped; the menu starts at normal speed
  // regardless.
  host().clock().SetTimeScale(1.0f);
  // The banner is asked for at once and again a second later. Call_BannerAds throws when there is
  // no AdsController, and here that happens inside a Step.
  Step("OnCreated", [&] { Call_BannerAds(); });
  Invoke("Call_BannerAds", kSecondBannerDelay);
}

void MainMenus::OnFrame() {
  Step("OnFrame", [&] { CashText->text = std::to_string(Get(store(), keys::Cash)); });
  Keyboard& keyboard = host().Service<Keyboard>();
  // Exit_Dialogue toggles, so a second press closes the dialogue again.
  if (keyboard.GetKeyDown("Escape")) {  // also the device's back button
    Step("OnFrame", [&] { Exit_Dialogue(); });
  }
  // A developer's shortcut: a stray press on a player's desktop must not
  // cost them their progress.
  if (keyboard.GetKeyDown("Delete") && host().Service<Application>().developerMode()) {
    // The level selection creates the chapters' UnlockedLevel keys again, at 0, when it next
    // opens.
    store().DeleteAll();
    log().Write("Developer mode: the Delete key erased the save store");
  }
}

// --- Controls --------------------------------------------------------------

void MainMenus::Play() {
  // This is the store's key; GameManagerStatics::Mode, which the level selection uses, is left as
  // it is.
  Set(store(), keys::Mode, 0);
  host().scenes().LoadScene(kArmoryScene);
}

void MainMenus::ShowSettingsPanel() {
  SettingsPanel->SetActive(true);
}

void MainMenus::CloseSettingsPanel() {
  SettingsPanel->SetActive(false);
}

void MainMenus::sens() {
  Set(store(), keys::Sensitivity, Sensitivity->value);
}

// For the run only: missions read GameManager's switch.
void MainMenus::Sound() {
  Sound_Check = !Sound_Check;
  // Sound_Check is true while sound plays, so pausing takes its opposite. Switching off turns true
  // into false, which gives SetPaused(true), false in the statics and the Sound_Off sprite.
  host().Service<AudioSystem>().SetPaused(!Sound_Check);
  GameManager::Statics(host()).sound = Sound_Check;
  ShowSoundSprite();
}

void MainMenus::ShowSoundSprite() {
  Sound_Btn->sprite = Sound_Check ? Sound_On : Sound_Off;
}

void MainMenus::Exit_Dialogue() {
  check = !check;
  ExitDialogue->SetActive(check);
}

void MainMenus::Exit_No() {
  // Hiding the dialogue alone would leave check true, and the next Escape would then flip it to
  // false and open nothing.
  check = false;
  ExitDialogue->SetActive(false);
}

void MainMenus::Exit_Yes() {
  host().Service<Application>().Quit();
}

void MainMenus::RemoveAds() {
  // The stored key makes the choice last: this menu and the level selection read it when they open
  // and hide their advert items.
  Set(store(), keys::removeads, 1);
  removeitems[0]->SetActive(false);
}

// The ad controller pays "reward" when the video completes; its reset comes
// first, so the key is set after it.
void MainMenus::RewardVideo() {
  AdsController* ads = AdsController::Instance(host());
  // Throwing before the key is set means no reward is noted when there is no controller to show a
  // video.
  if (ads == nullptr) ThrowMissing("no AdsController has been created");
  ads->Call_Rewarded_Menu();
  Set(store(), keys::reward, 1);
}

void MainMenus::FreeCoins() {
  clicks = SaturatingAdd(clicks, 1);  // a count that cannot wrap back below 21
  if (clicks <= kFreeCoinsTaps) return;
  // Replaces the balance instead of adding to it, so further taps leave it at 1000000.
  Set(store(), keys::Cash, kFreeCoinsCash);
  for (int chapter = 1; chapter <= kChapters; ++chapter) {
    Set(store(), keys::UnlockedLevel(chapter), kAllLevelsOpen);
  }
}

void MainMenus::Rate_Us() {
  Application& app = host().Service<Application>();
  app.OpenURL(app.StoreListing());
}

void MainMenus::GAME_Link(std::string GAME_1_LINK) {
  host().Service<Application>().OpenURL(std::move(GAME_1_LINK));
}

void MainMenus::MoreGames() {
  host().Service<Application>().OpenURL(MoreGames_Link);
}

void MainMenus::BtnHighlight(int btnNum) {
  // Resetting all the images first saves remembering which one was lit. btnNum has to be a valid
  // index in BtnImg.
  for (Ref<Image>& image : BtnImg) image->sprite = NoHighlight;
  BtnImg[btnNum]->sprite = HighlightBtn;
}

void MainMenus::Call_BannerAds() {
  AdsController* ads = AdsController::Instance(host());
  if (ads == nullptr) ThrowMissing("no AdsController has been created");
  ads->Call_Banner_Mediation_Direct();
}

}  // namespace ds
