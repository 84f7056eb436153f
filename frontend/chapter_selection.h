#pragma once

#include <string_view>

#include "platform/engine/array.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/world.h"

namespace ds {

// The chapter panel's story panels: picking a chapter's story shows its
// panel and highlight, hides the others' and brings up the next button.
// Picks before the panel's first frame are ignored.
class ChapterSelection : public Component {
 public:
  static constexpr std::string_view kTypeName = "ChapterSelection";
  static void Describe(TypeBuilder<ChapterSelection>& t);

  void OnFirstFrame() override;
  void ChapterStory(int n);

  Array<ObjectRef> StoryPanel;   // one per chapter
  Array<ObjectRef> Highlighter;  // parallel to StoryPanel
  ObjectRef NextBtn;
  bool isPress = false;
};

}  // namespace ds
