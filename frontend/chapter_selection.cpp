/*
 * Shows the story whose index was picked and hides the others, once OnFirstFrame has set the flag
 * that ChapterStory checks.
 */
#include "frontend/chapter_selection.h"

namespace ds {

void ChapterSelection::Describe(TypeBuilder<ChapterSelection>& t) {
  t.Field("StoryPanel", &ChapterSelection::StoryPanel)
      .Field("Highlighter", &ChapterSelection::Highlighter)
      .Field("NextBtn", &ChapterSelection::NextBtn)
      .Field("isPress", &ChapterSelection::isPress)
      .Op("ChapterStory", &ChapterSelection::ChapterStory);
}

void ChapterSelection::OnFirstFrame() {
  isPress = true;
}

void ChapterSelection::ChapterStory(int n) {
  if (!isPress) return;
  NextBtn->SetActive(true);
  // Comparing each index clears the earlier pick in the same pass; Highlighter needs an entry for
  // each panel.
  for (int i = 0; i < StoryPanel.Length(); ++i) {
    StoryPanel[i]->SetActive(i == n);
    Highlighter[i]->SetActive(i == n);
  }
}

}  // namespace ds
