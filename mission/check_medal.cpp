/*
 * Reads the stored medal flag each frame and shows the badge once it is 1.
 */
#include "mission/check_medal.h"

#include "core/save_keys.h"

namespace ds {

void CheckMedal::Describe(TypeBuilder<CheckMedal>& t) {
  t.Field("Medal", &CheckMedal::Medal);
}

void CheckMedal::OnFrame() {
  if (Get(store(), keys::Medal) == 1) Medal->SetActive(true);
}

}  // namespace ds
