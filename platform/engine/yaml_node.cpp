/*
 * Holds a parsed data value as a tree of nodes that share their contents: a node is a pointer to
 * one Data block, so copying it is cheap and a change through one copy shows in the others that
 * share the block. Reads on an undefined node or the wrong kind give empty results instead of
 * failing. Writes go through Mutable() and set the kind. Mapping writes meet in Data::Place, which
 * keeps file order and adds an index once the mapping grows wide.
 */
#include "platform/engine/yaml_node.h"

namespace ds {

namespace {

// Scalar(), items() and entries() return references, so their fallbacks have to outlive the call.
const std::string kEmpty;
const std::vector<YamlNode> kNoItems;
const std::vector<YamlNode::Entry> kNoEntries;
constexpr std::size_t kNotFound = std::size_t(-1);
// Below this many keys a mapping is scanned; from it on, indexed.
constexpr std::size_t kIndexFrom = 16;

bool NeedsQuotes(const std::string& text) {
  if (text.empty()) return true;
  for (char ch : text) {
    if (ch == ':' || ch == ',' || ch == '[' || ch == ']' || ch == '{' || ch == '}' || ch == '#' ||
        ch == '"' || ch == '\n')
      return true;
  }
  return text.front() == ' ' || text.back() == ' ';
}

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    if (ch == '\n') {
      out += "\\n";
      continue;
    }
    out += ch;
  }
  return out + "\"";
}

}  // namespace

YamlNode::YamlNode(Kind kind) : data_(std::make_shared<Data>()) {
  data_->kind = kind;
}

YamlNode YamlNode::Null() {
  return YamlNode(Kind::kNull);
}

YamlNode YamlNode::Scalar(std::string text, bool quoted) {
  YamlNode node(Kind::kScalar);
  node.data_->scalar = std::move(text);
  node.data_->quoted = quoted;
  return node;
}

YamlNode YamlNode::Sequence() {
  return YamlNode(Kind::kSequence);
}
YamlNode YamlNode::Map() {
  return YamlNode(Kind::kMap);
}

const std::string& YamlNode::Scalar() const {
  return IsScalar() ? data_->scalar : kEmpty;
}

std::size_t YamlNode::size() const {
  if (IsSequence()) return data_->items.size();
  if (IsMap()) return data_->entries.size();
  return 0;
}

YamlNode YamlNode::operator[](std::size_t i) const {
  return IsSequence() && i < data_->items.size() ? data_->items[i] : YamlNode();
}

YamlNode YamlNode::operator[](std::string_view key) const {
  if (!IsMap()) return {};
  const std::size_t i = data_->Find(key);
  return i == kNotFound ? YamlNode() : data_->entries[i].second;
}

std::size_t YamlNode::Data::Find(std::string_view key) const {
  if (indexed) {
    auto it = index.find(key);
    return it == index.end() ? kNotFound : it->second;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].first.IsScalar() && entries[i].first.Scalar() == key) return i;
  }
  return kNotFound;
}

// A key that is a sequence or mapping skips the lookup and is appended even if an equal one
// exists, since Find compares scalar text only. Callers get a position, not a reference, because a
// later append may move the entries.
std::pair<std::size_t, bool> YamlNode::Data::Place(YamlNode key) {
  if (key.IsScalar()) {
    if (indexed) {
      // If the key is new, entries.size() is the position emplace_back gives it below, so index
      // and entries agree.
      auto [it, added] = index.try_emplace(key.Scalar(), entries.size());
      if (!added) return {it->second, false};
    } else if (std::size_t i = Find(key.Scalar()); i != kNotFound) {
      return {i, false};
    }
  }
  entries.emplace_back(std::move(key), YamlNode());
  // The 16th entry triggers the index, which then covers positions 0 to 15 in one pass; later
  // scalar keys enter through try_emplace above.
  if (!indexed && entries.size() >= kIndexFrom) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].first.IsScalar()) index.emplace(entries[i].first.Scalar(), i);
    }
    indexed = true;
  }
  return {entries.size() - 1, true};
}

const std::vector<YamlNode>& YamlNode::items() const {
  return IsSequence() ? data_->items : kNoItems;
}

const std::vector<YamlNode::Entry>& YamlNode::entries() const {
  return IsMap() ? data_->entries : kNoEntries;
}

// A shared block is not copied first: the parser relies on this when it fills a container already
// placed in its parent. An undefined node gets a block of its own, of kind null until the caller
// sets another.
YamlNode::Data& YamlNode::Mutable() {
  if (!data_) data_ = std::make_shared<Data>();
  return *data_;
}

void YamlNode::SetMark(YamlMark mark) {
  Mutable().mark = mark;
}

void YamlNode::push_back(YamlNode item) {
  Data& d = Mutable();
  d.kind = Kind::kSequence;
  d.items.push_back(std::move(item));
}

void YamlNode::Set(std::string key, YamlNode value) {
  SetEntry(Scalar(std::move(key)), std::move(value));
}

void YamlNode::SetEntry(YamlNode key, YamlNode value) {
  Data& d = Mutable();
  d.kind = Kind::kMap;
  d.entries[d.Place(std::move(key)).first].second = std::move(value);
}

bool YamlNode::AddEntry(YamlNode key, YamlNode value) {
  Data& d = Mutable();
  d.kind = Kind::kMap;
  auto [i, added] = d.Place(std::move(key));
  if (added) d.entries[i].second = std::move(value);
  return added;
}

// Sequences and mappings recurse into their children, so nesting depth costs native stack here.
std::string YamlNode::Dump() const {
  switch (kind()) {
    case Kind::kUndefined:
      return "";
    case Kind::kNull:
      return "~";
    case Kind::kScalar:
      return IsQuoted() || NeedsQuotes(data_->scalar) ? Quote(data_->scalar) : data_->scalar;
    case Kind::kSequence: {
      std::string out = "[";
      for (std::size_t i = 0; i < data_->items.size(); ++i) {
        out += (i ? ", " : "") + data_->items[i].Dump();
      }
      return out + "]";
    }
    case Kind::kMap: {
      std::string out = "{";
      for (std::size_t i = 0; i < data_->entries.size(); ++i) {
        out += (i ? ", " : "") + data_->entries[i].first.Dump() + ": " +
               data_->entries[i].second.Dump();
      }
      return out + "}";
    }
  }
  return "";
}

}  // namespace ds
