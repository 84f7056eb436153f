#pragma once

#include <string>

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/ui/text.h"

namespace ds {

// The typing rule shared by the caption and briefing dialogues: the lines of
// `Strings` are typed into `textArea` one character per tick.
class TypewriterDialog : public Component {
 public:
  // The typing pace, in game seconds per character.
  static constexpr double kTypingPace = 0.045;
  // How long a line typed whole stays before the next one replaces it.
  static constexpr double kLinePause = 1.0;

  // Clears the text and types again from the first line.
  void StartTyping();
  // Finishes the line being typed, or goes on to the next one.
  void TextComplete();

  void OnEnabled() override;
  // The engine keeps sequences of a disabled component running; a hidden
  // dialogue must not go on typing.
  void OnDisabled() override;

  Ref<Text> textArea;
  Array<std::string> Strings;
  int StringIndex = 0;
  int characterIndex = 0;

 protected:
  template <class T>
  static void DescribeDialog(TypeBuilder<T>& t) {
    t.Field("textArea", &TypewriterDialog::textArea)
        .Field("Strings", &TypewriterDialog::Strings)
        .Field("StringIndex", &TypewriterDialog::StringIndex)
        .Field("characterIndex", &TypewriterDialog::characterIndex)
        .Op("StartTyping", &TypewriterDialog::StartTyping)
        .Op("TextComplete", &TypewriterDialog::TextComplete);
  }

  // Called at every tick at which the last line has already been shown whole.
  virtual void OnLastLineShown() {}

 private:
  Sequence Type();
  void Tick();
  void Reset();
  void MoveToNextLine();
  bool HasNextLine() const { return StringIndex + 1 < Strings.Length(); }
  bool PassOnDue() const;

  // A line finished by a tap waits for the next tap instead of passing on.
  bool heldByTap_ = false;
  // Game time at which the line shown whole gives way to the next; < 0: none.
  double passOnAt_ = -1.0;
};

}  // namespace ds
