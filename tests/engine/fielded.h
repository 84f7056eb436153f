/*
 * Gives the engine tests one component and one nested record whose described fields hold the kinds
 * of value a scene file sets, so a test can load text and compare members. The strings in Describe
 * are the keys scene files use and the names error texts quote. The ops are the calls a scene
 * event can name; they leave their traces in count, in heard or on the object passed in.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/scene_event.h"
#include "platform/engine/template_library.h"
#include "platform/engine/world.h"

namespace ds::testing {

enum class Gait { Walk, Run };

}  // namespace ds::testing

// The names stand in the order of the enumerators: `gait: Run` loads as Gait::Run and encodes back
// as Run. An enumerator added to Gait needs its name at the same position here.
template <>
struct ds::EnumNames<ds::testing::Gait> {
  static constexpr std::array names{"Walk", "Run"};
};

namespace ds::testing {

// A level record, as the mission controller keeps them.
struct Details {
  static constexpr std::string_view kTypeName = "Details";
  static void Describe(Fields<Details>& f) {
    f.Field("Rewards", &Details::Rewards)
        .Field("Enemies", &Details::Enemies)
        .Field("totalTime", &Details::totalTime)
        .Field("cutSceneInst", &Details::cutSceneInst);
  }
  int Rewards = 0;
  int Enemies = 0;
  float totalTime = 0.0f;
  ObjectRef cutSceneInst;
};

// A component with a field of every kind scene files can set.
class Fielded : public Component {
 public:
  static constexpr std::string_view kTypeName = "Fielded";
  static void Describe(TypeBuilder<Fielded>& t) {
    t.Field("flag", &Fielded::flag)
        .Field("count", &Fielded::count)
        .Field("speed", &Fielded::speed)
        .Field("title", &Fielded::title)
        .Field("offset", &Fielded::offset)
        .Field("tint", &Fielded::tint)
        .Field("gait", &Fielded::gait)
        .Field("target", &Fielded::target)
        .Field("peer", &Fielded::peer)
        .Field("numbers", &Fielded::numbers)
        .Field("levels", &Fielded::levels)
        .Field("details", &Fielded::details)
        .Field("prefab", &Fielded::prefab)
        .Field("onDone", &Fielded::onDone)
        .Op("Ping", &Fielded::Ping)
        .Op("Add", &Fielded::Add)
        .Op("Say", &Fielded::Say)
        .Op("Hide", &Fielded::Hide);
  }

  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  std::string title;
  glm::vec3 offset{0.0f};
  Color tint;
  Gait gait = Gait::Walk;
  ObjectRef target;
  Ref<Fielded> peer;
  Array<int> numbers;
  Array<ObjectRef> levels;
  Array<Details> details;
  TemplateRef prefab;
  SceneEvent onDone;
  // Has no entry in Describe, so scene files cannot set it; the ops append to it, which shows
  // their order.
  std::vector<std::string> heard;

  void Ping() { heard.push_back("ping"); }
  void Add(int n) { count += n; }
  void Say(std::string s) { heard.push_back(s); }
  void Hide(GameObject* o) {
    if (o) o->SetActive(false);
  }
};

}  // namespace ds::testing
