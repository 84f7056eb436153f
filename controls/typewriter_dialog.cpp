/*
 * Types lines through a sequence that calls Tick once per pace interval. StringIndex and
 * characterIndex hold the position, which ticks and taps both advance; passOnAt_ and heldByTap_
 * decide whether a finished line gives way by time or by tap.
 */
#include "controls/typewriter_dialog.h"

#include "controls/utf8.h"
#include "platform/engine/clock.h"

namespace ds {

void TypewriterDialog::OnEnabled() {
  Reset();
}

void TypewriterDialog::OnDisabled() {
  StopAllSequences();
}

void TypewriterDialog::StartTyping() {
  // Stopping first keeps a second Type loop from advancing the same counters.
  StopAllSequences();
  Reset();
  StartSequence(Type(), "Type");
}

void TypewriterDialog::TextComplete() {
  const int length = utf8::Length(Strings[StringIndex]);
  if (characterIndex < length) {
    // Only the count changes here; the next tick draws the whole line.
    characterIndex = length;
    heldByTap_ = true;
  } else if (HasNextLine()) {
    MoveToNextLine();
  }
}

Sequence TypewriterDialog::Type() {
  for (;;) {
    co_await WaitSeconds(kTypingPace);
    Tick();
  }
}

void TypewriterDialog::Tick() {
  if (PassOnDue()) MoveToNextLine();
  const std::string& line = Strings[StringIndex];
  const int length = utf8::Length(line);
  // For "abc" the ticks show 0, 1, 2, then 3 characters and leave the index at 4, which marks the
  // line as shown whole.
  if (characterIndex > length) {
    if (!HasNextLine()) OnLastLineShown();
    return;
  }
  textArea->text = std::string(utf8::Prefix(line, characterIndex));
  ++characterIndex;
  if (characterIndex > length && HasNextLine() && !heldByTap_) {
    passOnAt_ = time().time() + kLinePause;
  }
}

void TypewriterDialog::Reset() {
  StringIndex = 0;
  characterIndex = 0;
  heldByTap_ = false;
  passOnAt_ = -1.0;
  textArea->text.clear();
}

void TypewriterDialog::MoveToNextLine() {
  ++StringIndex;
  characterIndex = 0;
  heldByTap_ = false;
  passOnAt_ = -1.0;
  textArea->text.clear();
}

bool TypewriterDialog::PassOnDue() const {
  // The same tolerance as the engine's own waits, so float frame steps do not
  // cost a whole extra tick.
  return passOnAt_ >= 0.0 && time().time() + 1e-9 >= passOnAt_;
}

}  // namespace ds
