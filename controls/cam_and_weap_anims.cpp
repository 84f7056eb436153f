/*
 * Describes four vectors by name, a position and an angle each for camera and weapon; no per-frame
 * logic runs here.
 */
#include "controls/cam_and_weap_anims.h"

namespace ds {

void CamAndWeapAnims::Describe(TypeBuilder<CamAndWeapAnims>& t) {
  t.Field("camPosAnim", &CamAndWeapAnims::camPosAnim)
      .Field("camAngleAnim", &CamAndWeapAnims::camAngleAnim)
      .Field("weapPosAnim", &CamAndWeapAnims::weapPosAnim)
      .Field("weapAngleAnim", &CamAndWeapAnims::weapAngleAnim);
}

}  // namespace ds
