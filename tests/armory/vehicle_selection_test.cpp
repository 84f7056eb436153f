#include "armory/vehicle_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/armory/armory_rig.h"

namespace ds::testing {
namespace {

// Prices of the four models, in "Earning".
const std::vector<int> kPrices = {0, 500, 1500, 4000};

// The showroom with four models, its panels and texts; the store is written
// before it opens, and its first frame has run.
struct Showroom {
  explicit Showroom(int earning, int selectedGun = 0) {
    Set(host.store(), keys::Earning, earning);
    Set(host.store(), keys::SelectedGun, selectedGun);
    World& world = host.world();
    for (int i = 0; i < 4; ++i) models.push_back(&world.CreateObject("Model" + std::to_string(i)));
    speed = &world.CreateObject("Speed").AddComponent<Slider>();
    priceText = &world.CreateObject("Price").AddComponent<Text>();
    earningText = &world.CreateObject("Earning").AddComponent<Text>();
    music = &world.CreateObject("Music").AddComponent<AudioSource>();
    click = &world.CreateObject("Click").AddComponent<AudioSource>();
    click->clip = "click";
    showroom = &AddCreated<VehicleSelection>(world.CreateObject("Showroom"), [&](auto& s) {
      for (GameObject* model : models) s.Cars.push_back(model);
      for (int price : kPrices) s.Price.push_back(price);
      s.Speed = speed;
      s.SpeedValue = {0.2f, 0.4f, 0.6f, 0.8f};
      s.PriceText = priceText;
      s.EarningText = earningText;
      s.buyBtn = &buy;
      s.selectbtn = &select;
      s.Panel = &panel;
      s.VehicleInfoPanel = &info;
      s.WarningPanel = &warning;
      s.UnlockDialoge = &unlock;
      s.Loading = &loading;
      s.MenuMusic = music;
      s.ClickSound = click;
    });
    host.RunFrames(1);
  }

  int Read(const IntKey& key) { return Get(host.store(), key); }
  bool Owned(int model) { return Read(keys::Car(model)) == 1; }
  int ModelsShown() {
    int shown = 0;
    for (GameObject* model : models) shown += model->activeSelf() ? 1 : 0;
    return shown;
  }

  Host host{QuietOptions()};
  std::vector<GameObject*> models;
  GameObject& buy = host.world().CreateObject("Buy");
  GameObject& select = host.world().CreateObject("Select");
  GameObject& panel = host.world().CreateObject("Panel");
  GameObject& info = Hidden(host.world(), "Info");
  GameObject& warning = Hidden(host.world(), "Warning");
  GameObject& unlock = Hidden(host.world(), "Unlock");
  GameObject& loading = Hidden(host.world(), "Loading");
  Slider* speed = nullptr;
  Text* priceText = nullptr;
  Text* earningText = nullptr;
  AudioSource* music = nullptr;
  AudioSource* click = nullptr;
  VehicleSelection* showroom = nullptr;
};

TEST(VehicleSelectionTest, OpeningShowsTheFirstModelAndMakesItTheNextMissionsGun) {
  Showroom room(0, 5);  // the upgrade screen chose gun 5
  EXPECT_EQ(room.Read(keys::SelectedGun), 0);
  EXPECT_EQ(room.ModelsShown(), 1);
  EXPECT_TRUE(room.models[0]->activeSelf());

  // Paging sends the shown gun into the next mission, owned here or not.
  room.showroom->ShowGun(3);
  EXPECT_EQ(room.Read(keys::SelectedGun), 3);
  EXPECT_EQ(room.ModelsShown(), 1);
  EXPECT_TRUE(room.models[3]->activeSelf());
  EXPECT_FALSE(room.Owned(3));
}

TEST(VehicleSelectionTest, BuyingChargesThePriceOnceAndMarksTheModelOwned) {
  struct Case {
    int model;
    int earning;
    bool bought;
  };
  for (const Case& c : {Case{1, 500, true}, Case{1, 501, true}, Case{1, 499, false},
                        Case{0, 0, true}, Case{3, 1000, false}}) {
    SCOPED_TRACE(::testing::Message() << "model " << c.model << ", earning " << c.earning);
    Showroom room(c.earning);
    room.showroom->ShowGun(c.model);
    room.showroom->BuyBtn();
    const int price = kPrices[c.model];
    EXPECT_EQ(room.Read(keys::Earning), c.bought ? c.earning - price : c.earning);
    EXPECT_EQ(room.Owned(c.model), c.bought);
    EXPECT_EQ(room.info.activeSelf(), c.bought);
    EXPECT_EQ(room.warning.activeSelf(), !c.bought);
    EXPECT_FALSE(room.panel.activeSelf());
    if (c.bought) {
      EXPECT_EQ(room.earningText->text, std::to_string(c.earning - price) + " xp");
    }
  }
}

TEST(VehicleSelectionTest, AModelAlreadyOwnedIsNeverChargedAgain) {
  Showroom room(5000);
  room.showroom->ShowGun(2);
  room.showroom->BuyBtn();
  room.showroom->InfoPanelOkButton();
  room.showroom->BuyBtn();
  room.showroom->UnlockYes();
  EXPECT_EQ(room.Read(keys::Earning), 5000 - 1500);

  // Also when the balance has since fallen below the price.
  Set(room.host.store(), keys::Earning, 100);
  room.showroom->BuyBtn();
  EXPECT_EQ(room.Read(keys::Earning), 100);
  EXPECT_FALSE(room.warning.activeSelf());
}

TEST(VehicleSelectionTest, TheConfirmedPurchaseChargesTheSameWayAndRefusesALowBalance) {
  Showroom room(2000);
  room.showroom->ShowGun(2);
  room.unlock.SetActive(true);
  room.showroom->UnlockYes();
  EXPECT_EQ(room.Read(keys::Earning), 500);
  EXPECT_TRUE(room.Owned(2));
  EXPECT_FALSE(room.unlock.activeSelf());
  EXPECT_EQ(room.earningText->text, "500 xp");
  EXPECT_FALSE(room.buy.activeSelf());
  EXPECT_TRUE(room.select.activeSelf());

  room.showroom->ShowGun(3);
  room.unlock.SetActive(true);
  room.showroom->UnlockYes();
  EXPECT_EQ(room.Read(keys::Earning), 500);
  EXPECT_FALSE(room.Owned(3));
  EXPECT_TRUE(room.warning.activeSelf());
  room.showroom->InsufficeintCashOkButton();
  EXPECT_FALSE(room.warning.activeSelf());
  EXPECT_TRUE(room.panel.activeSelf());
}

TEST(VehicleSelectionTest, ThePriceAndTheControlsShowWhetherTheModelOnScreenIsOwned) {
  Showroom room(600);
  room.showroom->ShowGun(1);
  room.showroom->BuyBtn();
  room.showroom->InfoPanelOkButton();
  EXPECT_FALSE(room.info.activeSelf());
  EXPECT_TRUE(room.panel.activeSelf());
  EXPECT_EQ(room.priceText->text, "OWNED");
  EXPECT_FALSE(room.buy.activeSelf());
  EXPECT_TRUE(room.select.activeSelf());

  // Paging on after a purchase: the next model is for sale again.
  room.showroom->ShowGun(2);
  EXPECT_EQ(room.priceText->text, "BUY: 1500 xp");
  EXPECT_TRUE(room.buy.activeSelf());
  EXPECT_FALSE(room.select.activeSelf());
  room.showroom->ShowGun(1);
  EXPECT_EQ(room.priceText->text, "OWNED");
  EXPECT_FALSE(room.buy.activeSelf());
}

TEST(VehicleSelectionTest, OnlyAnOwnedModelLeavesThroughTheSelectControl) {
  Showroom room(500);
  room.showroom->ShowGun(1);
  room.showroom->SelectBtn();
  EXPECT_FALSE(room.loading.activeSelf());
  EXPECT_EQ(room.Read(keys::SelectedCar), 1);
  EXPECT_FALSE(Has(room.host.store(), keys::Vehicle));

  room.showroom->BuyBtn();
  room.showroom->SelectBtn();
  EXPECT_TRUE(room.loading.activeSelf());
  EXPECT_EQ(room.Read(keys::Vehicle), 1);
  EXPECT_EQ(room.Read(keys::SelectedGun), 1);
}

TEST(VehicleSelectionTest, StatBarsEaseTowardsTheShownModelsValues) {
  Showroom room(0);
  room.showroom->ShowGun(3);
  room.host.RunFrames(1);
  const float afterOne = room.speed->value;
  EXPECT_GT(afterOne, 0.0f);
  EXPECT_LT(afterOne, 0.8f);
  room.host.RunSeconds(3.0);
  EXPECT_NEAR(room.speed->value, 0.8f, 0.001f);

  // A model past the end of the value lists leaves the bars alone, quietly.
  room.showroom->Cars.push_back(&room.host.world().CreateObject("Model4"));
  room.showroom->Price.push_back(100);
  room.showroom->ShowGun(4);
  room.host.RunSeconds(1.0);
  EXPECT_NEAR(room.speed->value, 0.8f, 0.001f);
  EXPECT_FALSE(room.host.log().Contains("Missing reference"));
}

TEST(VehicleSelectionTest, TheSoundSwitchesMuteTheMusicAndTheClick) {
  struct Case {
    int menuSound;
    int gameSound;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.menuSound << " " << c.gameSound);
    Showroom room(0);
    Set(room.host.store(), keys::MenuSound, c.menuSound);
    Set(room.host.store(), keys::GameSound, c.gameSound);
    room.showroom->CheckSound();
    EXPECT_EQ(room.music->mute, c.menuSound == 1);
    EXPECT_EQ(room.click->mute, c.gameSound == 1);
  }
  // No keys at all: both stay audible.
  Showroom room(0);
  room.music->mute = true;
  room.showroom->CheckSound();
  EXPECT_FALSE(room.music->mute);
  EXPECT_FALSE(room.click->mute);
}

}  // namespace
}  // namespace ds::testing
