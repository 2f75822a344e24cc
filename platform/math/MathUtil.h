#pragma once
// The world's conventions over glm: +Y up, +Z forward, +X right, degrees at every
// interface. Euler (x, y, z) = (pitch, yaw, roll), applied as yaw * pitch * roll; positive
// pitch looks down; turning about +Y by 90 degrees takes +Z to +X.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // RGBA floats

inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};
inline const Quat kIdentity{1.f, 0.f, 0.f, 0.f};

// Rotation of `degrees` about `axis` (need not be unit length; a zero axis gives identity).
Quat AngleAxis(float degrees, Vec3 axis);
// Euler angles in degrees (pitch, yaw, roll) to a rotation, and back (each in [0, 360)).
Quat Euler(Vec3 degrees);
inline Quat Euler(float pitch, float yaw, float roll) { return Euler(Vec3(pitch, yaw, roll)); }
Vec3 EulerAngles(Quat q);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives identity; a forward parallel to up picks another up.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// Spherical blend from a to b, t clamped to [0, 1], always along the shorter arc.
Quat Slerp(Quat a, Quat b, float t);
// Turn a rotation about its own up axis: q * AngleAxis(degrees, +Y).
Quat TurnAboutUp(Quat q, float degrees);
// Step from `from` toward `to` by at most maxDegrees.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
// Angle in degrees between two rotations or two directions.
float Angle(Quat a, Quat b);
float Angle(Vec3 a, Vec3 b);
// Signed angle from a to b about axis, in (-180, 180].
float SignedAngle(Vec3 a, Vec3 b, Vec3 axis);

inline Vec3 Forward(Quat q) { return q * kForward; }
inline Vec3 Right(Quat q) { return q * kRight; }
inline Vec3 Up(Quat q) { return q * kUp; }

// Unit vector of v, or zero when its length is 0.00001 or less.
Vec3 SafeNormalize(Vec3 v);

float Clamp(float v, float lo, float hi);
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t);  // t clamped
Vec3 Lerp(Vec3 a, Vec3 b, float t);     // t clamped
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float from, float to);
// Critically damped approach of `target`; `velocity` carries state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
float Distance(Vec3 a, Vec3 b);

}  // namespace platform
