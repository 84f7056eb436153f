#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ds {

// A place in a text file, 0-based (messages add 1). Null when unknown.
struct YamlMark {
  int line = -1;
  int column = -1;
  bool is_null() const { return line < 0; }
};

// A value of a parsed data file (scene, template, scenario): undefined (a
// missing key), null, a scalar, a sequence or a mapping, with the place it
// came from. Copies share the value; mappings keep their keys in file order.
// Looking a key up and setting one cost O(log N) however wide the mapping,
// so a file of many keys loads in about the time it takes to read.
class YamlNode {
 public:
  enum class Kind { kUndefined, kNull, kScalar, kSequence, kMap };
  using Entry = std::pair<YamlNode, YamlNode>;

  YamlNode() = default;  // undefined
  static YamlNode Null();
  static YamlNode Scalar(std::string text, bool quoted = false);
  static YamlNode Sequence();
  static YamlNode Map();

  Kind kind() const { return data_ ? data_->kind : Kind::kUndefined; }
  bool IsDefined() const { return data_ != nullptr; }
  explicit operator bool() const { return IsDefined(); }
  bool IsNull() const { return kind() == Kind::kNull; }
  bool IsScalar() const { return kind() == Kind::kScalar; }
  bool IsSequence() const { return kind() == Kind::kSequence; }
  bool IsMap() const { return kind() == Kind::kMap; }

  // The text of a scalar; empty for anything else.
  const std::string& Scalar() const;
  // A scalar written in quotes ("5" is a string, 5 a number).
  bool IsQuoted() const { return data_ && data_->quoted; }

  std::size_t size() const;
  // Undefined when out of range or not a sequence.
  YamlNode operator[](std::size_t i) const;
  YamlNode operator[](int i) const { return i < 0 ? YamlNode() : (*this)[std::size_t(i)]; }
  // Undefined when the key is absent or this is not a mapping.
  YamlNode operator[](std::string_view key) const;
  YamlNode operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  const std::vector<YamlNode>& items() const;
  const std::vector<Entry>& entries() const;

  YamlMark Mark() const { return data_ ? data_->mark : YamlMark{}; }
  void SetMark(YamlMark mark);

  // Building (encoders, the parser). A map key set twice keeps the last value.
  void push_back(YamlNode item);
  void Set(std::string key, YamlNode value);
  void SetEntry(YamlNode key, YamlNode value);
  // Adds the entry unless the mapping has a scalar key of the same text;
  // false then, and nothing changes.
  bool AddEntry(YamlNode key, YamlNode value);

  // The value on one line, in flow style: [1, 2], {a: b}, "quoted text".
  std::string Dump() const;

 private:
  struct Data {
    Kind kind = Kind::kNull;
    bool quoted = false;
    std::string scalar;
    std::vector<YamlNode> items;
    std::vector<Entry> entries;
    // Where each scalar key sits in `entries`, once the mapping is wider than
    // a few keys (a short scan is cheaper below that). A tree, not a hash
    // table: no choice of keys in a hostile file makes it slow.
    std::map<std::string, std::size_t, std::less<>> index;
    bool indexed = false;
    YamlMark mark;

    std::size_t Find(std::string_view key) const;
    // The entry with `key`, added (with no value yet) when there is none;
    // true when added.
    std::pair<std::size_t, bool> Place(YamlNode key);
  };
  explicit YamlNode(Kind kind);
  Data& Mutable();

  std::shared_ptr<Data> data_;
};

}  // namespace ds
