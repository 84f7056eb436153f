/*
 * Gathers decoding errors together with their places, and holds reference fix-ups until a resolver
 * can find the objects. Error and Defer take the place from objectPath and field as they stand at
 * the call, so the decoder must keep both current as it walks.
 */
#include "platform/engine/decode_context.h"

namespace ds {

void DecodeContext::Error(const YamlNode& at, std::string message) {
  Add(at.Mark(), objectPath, field, std::move(message));
}

LoadError DecodeContext::Place(const YamlNode& at) const {
  return At(at.Mark(), objectPath, field);
}

void DecodeContext::Expected(const YamlNode& at, std::string_view expected) {
  Error(at, "expected " + std::string(expected) + ", found " + DescribeNode(at));
}

void DecodeContext::Defer(const YamlNode& at, Fixup fixup) {
  // The place is copied because objectPath and field will have moved on when the fix-up runs.
  pending_.push_back({at.Mark(), objectPath, field, std::move(fixup)});
}

void DecodeContext::RunDeferred(const PathResolver& resolver) {
  // Fix-ups may not add more fix-ups; take them out first all the same.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    if (auto error = p.fixup(resolver)) Add(p.mark, p.objectPath, p.field, std::move(*error));
  }
}

void DecodeContext::Add(const YamlMark& mark, std::string path, std::string fieldName,
                        std::string message) {
  LoadError e = At(mark, std::move(path), std::move(fieldName));
  e.message = std::move(message);
  errors_.push_back(std::move(e));
}

LoadError DecodeContext::At(const YamlMark& mark, std::string path, std::string fieldName) const {
  LoadError e;
  e.file = file_;
  if (!mark.is_null()) {
    e.line = mark.line + 1;
    e.column = mark.column + 1;
  }
  e.objectPath = std::move(path);
  e.field = std::move(fieldName);
  return e;
}

std::string DescribeNode(const YamlNode& node) {
  if (!node.IsDefined() || node.IsNull()) return "nothing";
  if (node.IsSequence()) return "a list of " + std::to_string(node.size());
  if (node.IsMap()) return "a mapping";
  std::string text = node.Scalar();
  // A text of 41 bytes is cut to 37 plus three dots, 40 in all.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return "'" + text + "'";
}

}  // namespace ds
