#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/yaml_node.h"

#include "platform/engine/codec.h"
#include "platform/engine/decode_context.h"

namespace ds {

class Host;

// One value that lives outside every scene (the game's statics, the SDKs'
// state), reached by name: "GameManager.Mode". Values are read and written as
// scene text, through the value type's Codec.
struct NamedValue {
  std::string name;
  std::string typeName;  // "int", "bool (true or false)"
  std::function<YamlNode(Host&)> get;
  // Empty for a value that can only be read.
  std::function<void(Host&, const YamlNode&, DecodeContext&)> set;
  // Checks a value for `set` without a host, so a scenario's typo fails
  // before anything runs.
  std::function<void(const YamlNode&, DecodeContext&)> check;
};

// The one table of named values. Layers that own process-wide state register
// it at start-up, as they register their component types; tools (the
// scenario runner) reach it by name only.
class NamedValues {
 public:
  static NamedValues& Global();

  // A value read and written through the host: `read` gives the value now,
  // `write` replaces it. A value that fails to decode (into a context with no
  // errors yet) is not written.
  template <class T>
  void Add(std::string name, std::function<T(Host&)> read, std::function<void(Host&, T)> write) {
    NamedValue value;
    value.name = std::move(name);
    value.typeName = Codec<T>::Name();
    value.get = [read](Host& host) { return Codec<T>::Encode(read(host)); };
    value.set = [read, write](Host& host, const YamlNode& node, DecodeContext& ctx) {
      T decoded = read(host);  // a record set in part keeps its other fields
      const bool clean = !ctx.HasErrors();
      Codec<T>::Decode(node, decoded, ctx);
      if (clean && !ctx.HasErrors()) write(host, std::move(decoded));
    };
    value.check = [](const YamlNode& node, DecodeContext& ctx) {
      T scratch{};
      Codec<T>::Decode(node, scratch, ctx);
    };
    Add(std::move(value));
  }

  // A value held in a variable of the host: `select` finds the variable.
  template <class T>
  void Add(std::string name, std::function<T&(Host&)> select) {
    Add<T>(
        std::move(name), [select](Host& host) { return select(host); },
        [select](Host& host, T value) { select(host) = std::move(value); });
  }

  // A value that can only be read, already in scene text.
  void AddReadOnly(std::string name, std::string typeName, std::function<YamlNode(Host&)> get);

  // Registering a name again replaces it, so registration may run twice.
  void Add(NamedValue value);
  const NamedValue* Find(std::string_view name) const;
  std::vector<std::string_view> Names() const;

 private:
  std::deque<NamedValue> values_;  // a deque keeps addresses stable
  std::map<std::string, NamedValue*, std::less<>> byName_;
};

}  // namespace ds
