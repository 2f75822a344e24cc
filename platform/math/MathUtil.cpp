/*
 * Rotation, angle and smoothing helpers that keep degenerate input from producing NaN: near-zero
 * lengths are caught before dividing, and cosines and sines are clamped before acos or asin. The
 * rotation helpers build on each other: Euler uses AngleAxis, and RotateTowards measures with
 * Angle and then steps with Slerp. Nothing is stored here; SmoothDamp's velocity lives with the
 * caller.
 */
#include "platform/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace platform {

Quat AngleAxis(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len <= 1e-8f) return kIdentity;
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat Euler(Vec3 d) {
  // The rightmost factor acts first: roll, then pitch, then yaw. EulerAngles relies on this order.
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  // A tiny negative such as -1e-6 plus 360 rounds to exactly 360, which must become 0 to stay
  // inside [0, 360).
  if (r >= 360.f) r -= 360.f;
  return r;
}

Vec3 EulerAngles(Quat q) {
  // Inverse of R = Ry(yaw) * Rx(pitch) * Rz(roll) on the rotation matrix.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  const float sinPitch = std::clamp(-m[2][1], -1.f, 1.f);
  // Rounding can push the matrix entry slightly past 1, where asin would return NaN, hence the
  // clamp above.
  const float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::fabs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold roll into yaw
    // With pitch at +-90 degrees, yaw and roll turn about the same line and only their combination
    // can be recovered, so all of it goes to yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.f;
  }
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float fl = glm::length(forward);
  if (fl <= 1e-8f) return kIdentity;
  const Vec3 f = forward / fl;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) <= 1e-6f) {
    // Forward parallel to up: take the up that a pure pitch of +-90 degrees would have.
    const Vec3 alt = std::fabs(f.y) > 0.5f ? (f.y > 0.f ? -kForward : kForward) : kUp;
    // For forward straight up, alt is -Z, which is where the up axis points after a pitch of -90
    // degrees.
    r = glm::cross(alt, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns
  return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; a negative dot means the blend would take the long way round,
  // so one end is flipped.
  if (glm::dot(a, b) < 0.f) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

Quat TurnAboutUp(Quat q, float degrees) { return q * AngleAxis(degrees, kUp); }

float Angle(Quat a, Quat b) {
  // The dot is the cosine of half the angle, and its sign carries no meaning for rotations. A 90
  // degree difference gives 0.7071, whose acos is 45, doubled to 90.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return glm::degrees(2.f * std::acos(d));
}

float Angle(Vec3 a, Vec3 b) {
  const float den = glm::length(a) * glm::length(b);
  if (den <= 1e-12f) return 0.f;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / den, -1.f, 1.f)));
}

// The side of axis that the cross product falls on gives the sign: +Z to +X about +Y is +90.
// Opposite vectors have a zero cross product and give +180.
float SignedAngle(Vec3 a, Vec3 b, Vec3 axis) {
  const float unsignedAngle = Angle(a, b);
  const float s = glm::dot(axis, glm::cross(a, b));
  return s < 0.f ? -unsignedAngle : unsignedAngle;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= 1e-6f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. The early return above keeps this from
  // dividing by zero.
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Vec3 SafeNormalize(Vec3 v) {
  const float len = glm::length(v);
  if (len <= 0.00001f) return Vec3(0.f);
  return v / len;
}

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len <= 1e-9f) return target;
  return current + d / len * maxDelta;
}

float DeltaAngle(float from, float to) {
  // From 350 to 10 the raw difference is -340, which becomes 20 below; exactly -180 becomes 180.
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  if (dt <= 0.f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) with a polynomial, so large time steps decay smoothly and don't blow up.
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Never overshoot the target.
  if ((target - current > 0.f) == (out > target)) {
    out = target;
    // Without this the leftover speed would carry the next call past the target.
    velocity = 0.f;
  }
  return out;
}

float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

}  // namespace platform
