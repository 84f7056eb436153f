#pragma once

#include <string>
#include <string_view>

#include "platform/engine/type_builder.h"

namespace ds {

// The consent screen, the game's first scene. Until the player has accepted
// the privacy terms once, nothing else opens; after that it passes straight
// on to the scene at build index 1 (the main menu).
class PrivacyPolicy : public Component {
 public:
  static constexpr std::string_view kTypeName = "PrivacyPolicy";
  static void Describe(TypeBuilder<PrivacyPolicy>& t);

  void OnCreated() override;

  // Bound to the screen's controls. The privacy page's address is the
  // link control's argument, set in the scene.
  void Accept();
  void PrivacyPolicySite(std::string link);

 private:
  void OpenMainMenu();
};

}  // namespace ds
