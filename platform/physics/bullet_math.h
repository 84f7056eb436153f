// Conversions between the engine's glm types and Bullet's.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace ds {

inline btVector3 ToBullet(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
// The scalar part goes last here, as Bullet's constructor takes x, y, z, w.
inline btQuaternion ToBullet(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(glm::quat rotation, glm::vec3 position) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
// glm's four-number constructor takes w first, so the identity is (1, 0, 0, 0); passing x first
// would compile and give a wrong rotation.
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace ds
