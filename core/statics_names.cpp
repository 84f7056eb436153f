/*
 * Binds names to the game's static values, each through a function that looks the value up in the
 * host it is given. Two helper templates turn a member pointer into a readable and writable entry,
 * while the GamePlay entries are read only and build their value on request. Registration goes to
 * one global table, so it is done once and not per host.
 */
#include "core/statics_names.h"

#include "core/game_statics.h"
#include "platform/engine/named_values.h"

namespace ds {

namespace {

template <class T>
void AddGameManager(NamedValues& values, std::string name, T GameManagerStatics::*member) {
  // Only the member pointer is captured. The struct is found through the host at each access, so
  // an entry is tied to no single host and a write lands in the live field.
  values.Add<T>("GameManager." + name,
                [member](Host& host) -> T& { return GameStatics::Of(host).gameManager.*member; });
}

template <class T>
void AddStaticVariable(NamedValues& values, std::string name, T StaticVariables::*member) {
  values.Add<T>("StaticVariables." + name, [member](Host& host) -> T& {
    return GameStatics::Of(host).staticVariables.*member;
  });
}

}  // namespace

void RegisterStaticsNames() {
  NamedValues& values = NamedValues::Global();
  AddGameManager(values, "sound", &GameManagerStatics::sound);
  AddGameManager(values, "Mode", &GameManagerStatics::Mode);
  AddGameManager(values, "level", &GameManagerStatics::level);
  AddGameManager(values, "reward", &GameManagerStatics::reward);
  AddGameManager(values, "sceneno", &GameManagerStatics::sceneno);

  AddStaticVariable(values, "isLastEnemy", &StaticVariables::isLastEnemy);
  AddStaticVariable(values, "InRedZone", &StaticVariables::InRedZone);
  AddStaticVariable(values, "isGrenadeTutorialActive", &StaticVariables::isGrenadeTutorialActive);
  AddStaticVariable(values, "HeadShotCounts", &StaticVariables::HeadShotCounts);

  // The mission controller of the loaded mission scene, as the path of its
  // object; only the mission code sets it.
  values.AddReadOnly("GamePlay.instance", "object path (read only)", [](Host& host) {
    Component* instance = GameStatics::Of(host).gamePlay.instance.Get();
    return instance ? YamlNode::Scalar(instance->gameObject().Path()) : YamlNode::Null();
  });
  // How many callbacks wait for the last enemy.
  values.AddReadOnly("GamePlay.LastEnemy", "int (callbacks waiting; read only)", [](Host& host) {
    return Codec<int>::Encode(static_cast<int>(GameStatics::Of(host).gamePlay.LastEnemy.size()));
  });
}

}  // namespace ds
