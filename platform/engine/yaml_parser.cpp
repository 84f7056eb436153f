/*
 * Turns YAML text into a YamlNode tree by pulling LibYAML events one at a time and feeding them to
 * a TreeBuilder. A container is put into its parent when it opens and filled while it sits on top
 * of the stack, which works because node copies share their contents. Each scalar, container and
 * alias is counted against the node limit before it is added. The first error ends the loop, and
 * the tree built so far is dropped.
 */
#include "platform/engine/yaml_parser.h"

#include <yaml.h>

#include <map>
#include <utility>

namespace ds {

namespace {

bool IsNullText(std::string_view text) {
  return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

YamlMark MarkOf(const yaml_mark_t& mark) {
  return {static_cast<int>(mark.line), static_cast<int>(mark.column)};
}

std::string Text(const yaml_char_t* text) {
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Builds the tree from the parser's events with an explicit stack, so that
// depth costs no native stack.
class TreeBuilder {
 public:
  TreeBuilder(const std::string& file, std::vector<LoadError>& errors, const YamlLimits& limits)
      : file_(file), errors_(errors), limits_(limits) {}

  // False once an error was reported.
  bool Handle(const yaml_event_t& event);
  bool done() const { return done_; }
  // A text without any value leaves the root undefined; callers get null instead.
  YamlNode root() const { return root_ ? root_ : YamlNode::Null(); }

 private:
  struct Open {
    YamlNode node;
    YamlNode key;  // a mapping's key waiting for its value
    // The value of count_ before this container was counted, for measuring its full size when it
    // closes.
    std::size_t countAtStart;
    std::string anchor;
  };

  bool Fail(const yaml_mark_t& mark, std::string message) {
    return Fail(MarkOf(mark), std::move(message));
  }
  bool Fail(YamlMark mark, std::string message) {
    LoadError e;
    e.file = file_;
    e.line = mark.line + 1;
    e.column = mark.column + 1;
    e.message = std::move(message);
    errors_.push_back(std::move(e));
    return false;
  }
  bool Count(std::size_t nodes, const yaml_mark_t& mark) {
    count_ += nodes;
    if (count_ <= limits_.maxNodes) return true;
    return Fail(mark, "too many values (more than " + std::to_string(limits_.maxNodes) +
                          ", aliases counted)");
  }
  bool Add(YamlNode node);
  bool Start(YamlNode node, const yaml_mark_t& mark, const yaml_char_t* anchor);
  void Remember(const std::string& anchor, YamlNode node, std::size_t size) {
    if (!anchor.empty()) anchors_[anchor] = {std::move(node), size};
  }

  const std::string& file_;
  std::vector<LoadError>& errors_;
  const YamlLimits& limits_;
  std::vector<Open> stack_;
  std::map<std::string, std::pair<YamlNode, std::size_t>> anchors_;
  YamlNode root_;
  std::size_t count_ = 0;
  int documents_ = 0;
  bool done_ = false;
};

bool TreeBuilder::Add(YamlNode node) {
  if (stack_.empty()) {
    root_ = std::move(node);
    return true;
  }
  Open& top = stack_.back();
  if (top.node.IsSequence()) {
    top.node.push_back(std::move(node));
    return true;
  }
  // In a mapping, nodes arrive as key, value, key, value. An undefined key means the next node is
  // a key; a null key is defined, so ~ works as one.
  if (!top.key) {
    top.key = std::move(node);
    return true;
  }
  const YamlNode key = std::exchange(top.key, YamlNode());
  if (!top.node.AddEntry(key, std::move(node))) {
    return Fail(key.Mark(), "the key '" + key.Scalar() + "' appears twice in this mapping");
  }
  return true;
}

bool TreeBuilder::Start(YamlNode node, const yaml_mark_t& mark, const yaml_char_t* anchor) {
  node.SetMark(MarkOf(mark));
  if (!Count(1, mark) || !Add(node)) return false;
  // With maxDepth 100, the 100th open container still fits and the 101st fails.
  if (stack_.size() >= limits_.maxDepth) {
    return Fail(mark,
                "nesting too deep (more than " + std::to_string(limits_.maxDepth) + " levels)");
  }
  // Count(1) has already run, so one is taken off again. For a root [1, 2], countAtStart is 0 and
  // count_ ends at 3: the sequence and its two items.
  stack_.push_back({node, YamlNode(), count_ - 1, Text(anchor)});
  return true;
}

bool TreeBuilder::Handle(const yaml_event_t& event) {
  const yaml_mark_t& mark = event.start_mark;
  switch (event.type) {
    case YAML_DOCUMENT_START_EVENT:
      if (++documents_ > 1) return Fail(mark, "a file holds one document; found a second");
      return true;
    case YAML_STREAM_END_EVENT:
      done_ = true;
      return true;
    case YAML_SCALAR_EVENT: {
      const auto& s = event.data.scalar;
      std::string text(reinterpret_cast<const char*>(s.value), s.length);
      // Quotes, a block style or a tag make the scalar count as quoted, so "null" in quotes stays
      // text while a bare ~ or an empty value becomes null.
      bool plain = s.style == YAML_PLAIN_SCALAR_STYLE && !s.tag;
      YamlNode node =
          plain && IsNullText(text) ? YamlNode::Null() : YamlNode::Scalar(std::move(text), !plain);
      node.SetMark(MarkOf(mark));
      Remember(Text(s.anchor), node, 1);
      return Count(1, mark) && Add(std::move(node));
    }
    case YAML_ALIAS_EVENT: {
      // A container's anchor is recorded when it closes, so an alias inside it cannot find it and
      // the tree never contains itself.
      auto it = anchors_.find(Text(event.data.alias.anchor));
      if (it == anchors_.end()) {
        return Fail(mark, "the alias '*" + Text(event.data.alias.anchor) + "' names no anchor");
      }
      // An alias costs what its target cost: a sequence of size 3 aliased ten times adds 30,
      // though the nodes themselves are shared. This bounds the work of walking the tree, not just
      // its memory.
      return Count(it->second.second, mark) && Add(it->second.first);
    }
    case YAML_SEQUENCE_START_EVENT:
      return Start(YamlNode::Sequence(), mark, event.data.sequence_start.anchor);
    case YAML_MAPPING_START_EVENT:
      return Start(YamlNode::Map(), mark, event.data.mapping_start.anchor);
    case YAML_SEQUENCE_END_EVENT:
    case YAML_MAPPING_END_EVENT: {
      Open closed = std::move(stack_.back());
      stack_.pop_back();
      Remember(closed.anchor, closed.node, count_ - closed.countAtStart);
      return true;
    }
    default:
      return true;
  }
}

}  // namespace

std::optional<YamlNode> ParseYaml(const std::string& text, const std::string& file,
                                  std::vector<LoadError>& errors, const YamlLimits& limits) {
  if (text.size() > limits.maxBytes) {
    LoadError e;
    e.file = file;
    e.message = "file too large (" + std::to_string(text.size()) + " bytes; at most " +
                std::to_string(limits.maxBytes) + ")";
    errors.push_back(std::move(e));
    return std::nullopt;
  }
  yaml_parser_t parser;
  yaml_parser_initialize(&parser);
  yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                               text.size());
  TreeBuilder builder(file, errors, limits);
  bool ok = true;
  while (ok && !builder.done()) {
    yaml_event_t event;
    // On failure there is no event to delete, so the loop is left before yaml_event_delete.
    if (!yaml_parser_parse(&parser, &event)) {
      LoadError e;
      e.file = file;
      e.line = static_cast<int>(parser.problem_mark.line) + 1;
      e.column = static_cast<int>(parser.problem_mark.column) + 1;
      e.message = std::string("not valid YAML: ") + (parser.problem ? parser.problem : "error");
      if (parser.context) e.message += std::string(" ") + parser.context;
      errors.push_back(std::move(e));
      ok = false;
      break;
    }
    ok = builder.Handle(event);
    // Handle has copied what it keeps out of the event, so the event is freed whether or not it
    // succeeded.
    yaml_event_delete(&event);
  }
  yaml_parser_delete(&parser);
  if (!ok) return std::nullopt;
  return builder.root();
}

}  // namespace ds
