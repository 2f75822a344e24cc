/*
 * Converts vectors, quaternions and poses between glm and Bullet.
 */
#pragma once
// Conversions between our glm types and Bullet's. Internal to platform/physics.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math/MathUtil.h"

namespace platform {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
// glm's constructor takes w first, Bullet's takes it last.
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
// Only this overload normalizes, so a drifted rotation still gives a unit quaternion.
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(glm::normalize(q)), ToBt(p)); }

}  // namespace platform
