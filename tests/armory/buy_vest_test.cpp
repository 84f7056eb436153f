/*
 * Drives the vest offer through BuyTheVest and checks what it leaves in the store, on the buy
 * control and in its three messages. VestScreen builds a small world in a host of its own, so no
 * scene file is needed and no state passes between screens. Opening the screen already changes the
 * store, so the order in which a test writes keys and builds the screen matters.
 */
#include "armory/buy_vest.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/armory/armory_rig.h"

namespace ds::testing {
namespace {

constexpr int kPrice = 2000;

// The vest offer as the armory places it: its buy control with a label and
// three hidden messages. The store is written before the screen opens.
struct VestScreen {
  explicit VestScreen(int cash, int reduceDamage = 0) {
    Set(host.store(), keys::Cash, cash);
    Set(host.store(), keys::ReduceDamage, reduceDamage);
    World& world = host.world();
    GameObject& buy = world.CreateObject("Buy");
    button = &buy.AddComponent<Button>();
    label = &world.CreateObject("Label", &buy).AddComponent<Text>();
    label->text = "Buy Vest";
    // Built last, because its creation reads the store and its fields need the button, the label
    // and the messages to exist. AddCreated fills the fields while the object is inactive.
    offer = &AddCreated<BuyVest>(world.CreateObject("Vest"), [&](BuyVest& v) {
      v.VestPrice = kPrice;
      v.buyBtn = button;
      v.btnText = label;
      v.Congrats = &congrats;
      v.Warning = &warning;
      v.Info = &info;
    });
  }

  int Read(const IntKey& key) { return Get(host.store(), key); }

  // Declared before the three messages, whose initialisers create their objects in this host's
  // world; members are initialised in declaration order.
  Host host{QuietOptions()};
  GameObject& congrats = Hidden(host.world(), "Congrats");
  GameObject& warning = Hidden(host.world(), "Warning");
  GameObject& info = Hidden(host.world(), "Info");
  Button* button = nullptr;
  Text* label = nullptr;
  BuyVest* offer = nullptr;
};

TEST(BuyVestTest, OpeningTheScreenTakesOffTheVestBoughtBeforeAndLeavesTheControlAsItIs) {
  VestScreen screen(5000, 1);
  // Opening resets the key from 1 to 0 and gives no refund.
  EXPECT_EQ(screen.Read(keys::ReduceDamage), 0);
  EXPECT_EQ(screen.label->text, "Buy Vest");
  EXPECT_TRUE(screen.button->interactable);

  // So the vest bought before is for sale again, at its price.
  screen.offer->BuyTheVest();
  EXPECT_EQ(screen.Read(keys::Cash), 5000 - kPrice);
  EXPECT_EQ(screen.Read(keys::ReduceDamage), 1);
}

TEST(BuyVestTest, AVestCostsItsPriceOnlyWhenTheCashCoversIt) {
  struct Case {
    int cash;
    bool bought;
  };
  // With a price of 2000, cash of 2000 leaves 0 and 2750 leaves 750, while 1999 and 0 stay as they
  // were.
  for (const Case& c :
       {Case{kPrice, true}, Case{kPrice + 750, true}, Case{kPrice - 1, false}, Case{0, false}}) {
    SCOPED_TRACE(c.cash);
    VestScreen screen(c.cash);
    screen.offer->BuyTheVest();
    EXPECT_EQ(screen.Read(keys::Cash), c.bought ? c.cash - kPrice : c.cash);
    EXPECT_EQ(screen.Read(keys::ReduceDamage), c.bought ? 1 : 0);
    EXPECT_EQ(screen.congrats.activeSelf(), c.bought);
    EXPECT_EQ(screen.warning.activeSelf(), !c.bought);
    EXPECT_FALSE(screen.info.activeSelf());
    EXPECT_EQ(screen.label->text, c.bought ? "Bought" : "Buy Vest");
    EXPECT_EQ(screen.button->interactable, !c.bought);
  }
}

TEST(BuyVestTest, AVestAlreadyWornIsNotSoldAgain) {
  VestScreen screen(10000);
  screen.offer->BuyTheVest();
  // Two seconds outlast the first purchase's message, so a visible Congrats afterwards could come
  // only from a second sale.
  screen.host.RunSeconds(2.0);
  screen.offer->BuyTheVest();
  EXPECT_EQ(screen.Read(keys::Cash), 10000 - kPrice);
  EXPECT_TRUE(screen.info.activeSelf());
  EXPECT_FALSE(screen.congrats.activeSelf());

  // Worn from another screen this visit (the key written elsewhere) counts too.
  VestScreen other(10000);
  // Written after the screen is built; written before, it would be reset to 0 by the opening.
  Set(other.host.store(), keys::ReduceDamage, 1);
  other.offer->BuyTheVest();
  EXPECT_EQ(other.Read(keys::Cash), 10000);
  EXPECT_TRUE(other.info.activeSelf());
}

TEST(BuyVestTest, EachMessageShowsForOneAndAHalfSecondsOfGameTime) {
  VestScreen screen(0);
  screen.offer->BuyTheVest();
  screen.host.RunSeconds(1.4);
  EXPECT_TRUE(screen.warning.activeSelf());
  // Brings the total to 1.6 seconds, just past the limit of 1.5.
  screen.host.RunSeconds(0.2);
  EXPECT_FALSE(screen.warning.activeSelf());

  // A paused screen holds its message.
  screen.offer->BuyTheVest();
  screen.host.clock().SetTimeScale(0.0f);
  // Twice the message's normal time passes here, but at time scale 0 none of it is game time.
  screen.host.RunSeconds(3.0);
  EXPECT_TRUE(screen.warning.activeSelf());
}

TEST(BuyVestTest, AMissingMessageCostsOneLogLineAndThePurchaseStillHappens) {
  VestScreen screen(kPrice);
  screen.offer->Congrats = ObjectRef();
  screen.offer->BuyTheVest();
  EXPECT_EQ(screen.Read(keys::Cash), 0);
  EXPECT_EQ(screen.Read(keys::ReduceDamage), 1);
  // The label still changes, so the empty reference does not cut the purchase short.
  EXPECT_EQ(screen.label->text, "Bought");
  EXPECT_TRUE(screen.host.log().Contains("Missing reference"));
}

}  // namespace
}  // namespace ds::testing
