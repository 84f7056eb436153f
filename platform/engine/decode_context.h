#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/yaml_node.h"

#include "platform/engine/load_error.h"

namespace ds {

class GameObject;
class TemplateLibrary;
class World;

// Finds objects by path among the objects being loaded (or, for scenario
// steps, in the running world).
class PathResolver {
 public:
  virtual ~PathResolver() = default;
  // The object at `path`; nullptr with `why` filled when there is none or
  // when the path is ambiguous.
  virtual GameObject* Resolve(std::string_view path, std::string& why) const = 0;
};

// State of one decoding pass over a file: where we are (for error messages),
// the errors found, and the reference fix-ups that run once every object of
// the file exists.
class DecodeContext {
 public:
  DecodeContext(std::string file, std::vector<LoadError>& errors,
                TemplateLibrary* templates = nullptr)
      : file_(std::move(file)), errors_(errors), templates_(templates) {}

  const std::string& file() const { return file_; }
  TemplateLibrary* templates() const { return templates_; }
  bool HasErrors() const { return !errors_.empty(); }

  // The world the decoded objects will live in (scene events log through it).
  World* world = nullptr;
  // A scene may place copies of templates among its objects; a template may
  // not (its copies are made whole at run time).
  bool placesTemplates = false;
  // Where the values being decoded belong; set by the loader as it walks.
  std::string objectPath;
  std::string field;

  void Error(const YamlNode& at, std::string message);
  // An error at `at` (file, line, column, object path and field) with no
  // message yet, for a problem that is only known later.
  LoadError Place(const YamlNode& at) const;
  // "expected <expected>, found <what the node holds>".
  void Expected(const YamlNode& at, std::string_view expected);

  // A fix-up returns an error message, or nothing when it succeeded.
  using Fixup = std::function<std::optional<std::string>(const PathResolver&)>;
  void Defer(const YamlNode& at, Fixup fixup);
  void RunDeferred(const PathResolver& resolver);

  // An object that lost a component to an error already reported: what is
  // missing on it because of that is not reported a second time.
  void MarkIncomplete(const GameObject& object) { incomplete_.insert(&object); }
  bool IsIncomplete(const GameObject& object) const { return incomplete_.contains(&object); }

 private:
  struct Pending {
    YamlMark mark;
    std::string objectPath;
    std::string field;
    Fixup fixup;
  };
  void Add(const YamlMark& mark, std::string objectPath, std::string field, std::string message);
  LoadError At(const YamlMark& mark, std::string objectPath, std::string field) const;

  std::string file_;
  std::vector<LoadError>& errors_;
  TemplateLibrary* templates_;
  std::vector<Pending> pending_;
  std::unordered_set<const GameObject*> incomplete_;
};

// What a node holds, for "found ..." in error messages.
std::string DescribeNode(const YamlNode& node);

// Keeps `ctx.field` pointing at a nested value ("LevelDetails[2].Rewards")
// while it is decoded.
class FieldScope {
 public:
  FieldScope(DecodeContext& ctx, std::string_view suffix) : ctx_(ctx), saved_(ctx.field.size()) {
    ctx.field += suffix;
  }
  ~FieldScope() { ctx_.field.resize(saved_); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  DecodeContext& ctx_;
  std::size_t saved_;
};

}  // namespace ds
