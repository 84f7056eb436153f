#pragma once

#include <string_view>

#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"
#include "platform/engine/type_builder.h"

namespace ds {

class Button;
class Text;

// The armour vest offer of a pre-mission screen. The vest lasts until the
// player next comes back to this screen: opening it takes the vest off, so a
// vest bought here covers the missions started from here.
class BuyVest : public Component {
 public:
  static constexpr std::string_view kTypeName = "BuyVest";
  static void Describe(TypeBuilder<BuyVest>& t);

  void OnCreated() override;

  // The buy control.
  void BuyTheVest();

  // Each shows its message for kMessageSeconds of game time.
  Sequence ShowCongrats();
  Sequence ShowWarning();
  Sequence ShowInfo();

  int VestPrice = 0;
  Ref<Button> buyBtn;
  Ref<Text> btnText;
  ObjectRef Congrats;  // bought
  ObjectRef Warning;   // not enough cash
  ObjectRef Info;      // already wearing one

  static constexpr double kMessageSeconds = 1.5;
  static constexpr std::string_view kBoughtLabel = "Bought";

 private:
  Sequence ShowFor(ObjectRef& message);
};

}  // namespace ds
