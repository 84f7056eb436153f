/*
 * Describes the shared dialog fields and starts typing on the first frame.
 */
#include "controls/animated_dailog.h"

namespace ds {

void AnimatedDailog::Describe(TypeBuilder<AnimatedDailog>& t) {
  DescribeDialog(t);
}

void AnimatedDailog::OnFirstFrame() {
  StartTyping();
}

}  // namespace ds
