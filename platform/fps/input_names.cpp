/*
 * Turns control names into places in an InputRecord, and touch input names into their kinds.
 * Constant tables hold the names, and lookups scan them for an exact, case-sensitive match. The
 * numbered weapon presses are the exception: they live in an array of the record, so WeaponSlot
 * parses their names and WeaponSlotNames builds them. The listing functions return views of text
 * that lasts as long as the program, so callers need not copy it.
 */
#include "platform/fps/input_names.h"

#include <array>
#include <string>

namespace ds {

namespace {

// Pairs a name with a pointer to member, so one constant table serves whichever record the caller
// passes in.
struct FlagName {
  std::string_view name;
  bool InputRecord::*member;
};

struct AxisName {
  std::string_view name;
  float InputRecord::*member;
};

// The size is written out and must change with the list: one entry too many fails to compile,
// while a size too large leaves entries with an empty name and a null member pointer, which a
// lookup of an empty name would then match.
constexpr std::array<FlagName, 42> kFlags{{
    {"fireHold", &InputRecord::fireHold},
    {"firePress", &InputRecord::firePress},
    {"reloadPress", &InputRecord::reloadPress},
    {"fireModePress", &InputRecord::fireModePress},
    {"jumpHold", &InputRecord::jumpHold},
    {"jumpPress", &InputRecord::jumpPress},
    {"crouchHold", &InputRecord::crouchHold},
    {"proneHold", &InputRecord::proneHold},
    {"sprintHold", &InputRecord::sprintHold},
    {"zoomHold", &InputRecord::zoomHold},
    {"zoomPress", &InputRecord::zoomPress},
    {"leanLeftHold", &InputRecord::leanLeftHold},
    {"leanRightHold", &InputRecord::leanRightHold},
    {"useHold", &InputRecord::useHold},
    {"usePress", &InputRecord::usePress},
    {"usePressUp", &InputRecord::usePressUp},
    {"toggleCameraHold", &InputRecord::toggleCameraHold},
    {"toggleCameraDown", &InputRecord::toggleCameraDown},
    {"grenadeHold", &InputRecord::grenadeHold},
    {"deadzonePress", &InputRecord::deadzonePress},
    {"meleePress", &InputRecord::meleePress},
    {"flashlightPress", &InputRecord::flashlightPress},
    {"holsterPress", &InputRecord::holsterPress},
    {"dropPress", &InputRecord::dropPress},
    {"bulletTimePress", &InputRecord::bulletTimePress},
    {"moveHold", &InputRecord::moveHold},
    {"movePress", &InputRecord::movePress},
    {"throwHold", &InputRecord::throwHold},
    {"helpPress", &InputRecord::helpPress},
    {"menuPress", &InputRecord::menuPress},
    {"pausePress", &InputRecord::pausePress},
    {"selectNextPress", &InputRecord::selectNextPress},
    {"selectPrevPress", &InputRecord::selectPrevPress},
    {"selectGrenPress", &InputRecord::selectGrenPress},
    {"xboxDpadLeftHold", &InputRecord::xboxDpadLeftHold},
    {"xboxDpadRightHold", &InputRecord::xboxDpadRightHold},
    {"xboxDpadUpHold", &InputRecord::xboxDpadUpHold},
    {"xboxDpadDownHold", &InputRecord::xboxDpadDownHold},
    {"xboxDpadLeftPress", &InputRecord::xboxDpadLeftPress},
    {"xboxDpadRightPress", &InputRecord::xboxDpadRightPress},
    {"xboxDpadUpPress", &InputRecord::xboxDpadUpPress},
    {"xboxDpadDownPress", &InputRecord::xboxDpadDownPress},
}};

// A name belongs in this table or in kFlags, not both: FindInputControl searches the flags first,
// so a duplicate here would never be reached by it.
constexpr std::array<AxisName, 6> kAxes{{
    {"mouseWheel", &InputRecord::mouseWheel},
    {"moveX", &InputRecord::moveX},
    {"moveY", &InputRecord::moveY},
    {"lookX", &InputRecord::lookX},
    {"lookY", &InputRecord::lookY},
    {"deadzone", &InputRecord::deadzone},
}};

struct TouchName {
  std::string_view name;
  TouchInputKind kind;
};

using enum TouchInputKind;

// The touch-controls layer's input names, as the input bridge reads them.
constexpr std::array<TouchName, 52> kTouchNames{{
    {"Left", kButton},
    {"Right", kButton},
    {"Forward", kButton},
    {"Back", kButton},
    {"Joystick Move", kStick},
    {"Joystick Move X", kAxis},
    {"Joystick Move Y", kAxis},
    {"Joystick Look", kStick},
    {"Joystick Look X", kAxis},
    {"Joystick Look Y", kAxis},
    {"Mouse X", kAxis},
    {"Mouse Y", kAxis},
    {"Xbox R Trigger", kAxis},
    {"Fire", kButton},
    {"Xbox L Trigger", kAxis},
    {"Zoom", kButton},
    {"Xbox Dpad X", kAxis},
    {"Xbox Dpad Y", kAxis},
    {"Mouse Scroll Wheel", kAxis},
    {"Reload", kButton},
    {"Fire Mode", kButton},
    {"Jump", kButton},
    {"Crouch", kButton},
    {"Prone", kButton},
    {"Sprint", kButton},
    {"Lean Left", kButton},
    {"Lean Right", kButton},
    {"Use", kButton},
    {"Toggle Camera", kButton},
    {"Throw Grenade", kButton},
    {"Melee Attack", kButton},
    {"Toggle Flashlight", kButton},
    {"Holster Weapon", kButton},
    {"Drop Weapon", kButton},
    {"Bullet Time", kButton},
    {"Toggle Deadzone Aiming", kButton},
    {"Help", kButton},
    {"Main Menu", kButton},
    {"Pause", kButton},
    {"Select Next Weapon", kButton},
    {"Select Previous Weapon", kButton},
    {"Select Next Grenade", kButton},
    {"Select Weapon 1", kButton},
    {"Select Weapon 2", kButton},
    {"Select Weapon 3", kButton},
    {"Select Weapon 4", kButton},
    {"Select Weapon 5", kButton},
    {"Select Weapon 6", kButton},
    {"Select Weapon 7", kButton},
    {"Select Weapon 8", kButton},
    {"Select Weapon 9", kButton},
    {"Select Weapon 0", kButton},
}};

// Slots run from 0 to 9. WeaponSlot reads a single digit, so a larger count would list names such
// as "selectWeap10Press" that the lookup refuses.
constexpr int kWeaponSlots = 10;

// "selectWeap3Press" names slot 3 of the numbered weapon presses.
int WeaponSlot(std::string_view name) {
  constexpr std::string_view prefix = "selectWeap", suffix = "Press";
  // The exact length leaves room for one character between prefix and suffix: 10 + 1 + 5 = 16.
  // "selectWeap12Press" has 17 and gives -1. The check also keeps the index below within the name.
  if (name.size() != prefix.size() + 1 + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix)) {
    return -1;
  }
  const char digit = name[prefix.size()];
  return digit >= '0' && digit <= '9' ? digit - '0' : -1;
}

// Built on the first call and kept in a static, because InputControlNames hands out views into
// these strings. A local vector would leave those views dangling, and so would changing this one
// later.
const std::vector<std::string>& WeaponSlotNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
      all.push_back("selectWeap" + std::to_string(slot) + "Press");
    }
    return all;
  }();
  return names;
}

}  // namespace

// The pointer returned leads into the caller's record, so it is valid only while that record
// lives, and writing through it changes the record.
RecordControl FindInputControl(InputRecord& record, std::string_view name) {
  for (const FlagName& flag : kFlags) {
    if (flag.name == name) return {&(record.*flag.member), nullptr};
  }
  for (const AxisName& axis : kAxes) {
    if (axis.name == name) return {nullptr, &(record.*axis.member)};
  }
  // WeaponSlot gives 0 to 9 or -1, so "selectWeap0Press" reaches element 0 and a name that does
  // not fit falls through to the empty result.
  if (const int slot = WeaponSlot(name); slot >= 0) return {&record.selectWeapPress[slot], nullptr};
  return {};
}

// The order is flags, weapon slots, then axes: 42 + 10 + 6 = 58 names, which are the ones
// FindInputControl accepts.
std::vector<std::string_view> InputControlNames() {
  std::vector<std::string_view> names;
  for (const FlagName& flag : kFlags) names.push_back(flag.name);
  for (const std::string& slot : WeaponSlotNames()) names.push_back(slot);
  for (const AxisName& axis : kAxes) names.push_back(axis.name);
  return names;
}

// An unknown name gives false as well, so false alone does not show that the name is a flag.
bool IsInputAxis(std::string_view name) {
  for (const AxisName& axis : kAxes) {
    if (axis.name == name) return true;
  }
  return false;
}

std::optional<TouchInputKind> FindTouchInput(std::string_view name) {
  for (const TouchName& touch : kTouchNames) {
    if (touch.name == name) return touch.kind;
  }
  return std::nullopt;
}

// Names come back in table order. For kStick that is "Joystick Move" and "Joystick Look"; their X
// and Y entries are listed under kAxis.
std::vector<std::string_view> TouchInputNames(TouchInputKind kind) {
  std::vector<std::string_view> names;
  for (const TouchName& touch : kTouchNames) {
    if (touch.kind == kind) names.push_back(touch.name);
  }
  return names;
}

}  // namespace ds
