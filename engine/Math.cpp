// Quaternion arithmetic for local rotations.
#include "engine/Math.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::FromEuler(float xDeg, float yDeg, float zDeg) {
    auto axis = [](float deg, float ax, float ay, float az) {
        float half = deg * kDegToRad * 0.5f;
        float s = std::sin(half);
        return Quat{ax * s, ay * s, az * s, std::cos(half)};
    };
    // In a product the right-hand rotation applies first, hence z, then x, then y.
    return axis(yDeg, 0, 1, 0) * axis(xDeg, 1, 0, 0) * axis(zDeg, 0, 0, 1);
}

// A turn of 90 degrees about y has y = w = 0.7071; atan2 gives 45 degrees, and doubling restores
// 90.
float Quat::YawDegrees() const { return 2.0f * std::atan2(y, w) / kDegToRad; }

float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat Nlerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation, so b is negated when the dot product is negative, to take
    // the shorter arc.
    float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    Quat q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
           a.w + (b.w * sign - a.w) * t};
    float length = std::sqrt(Dot(q, q));
    // Avoids dividing by zero, as when both inputs are all zeros.
    if (length <= 0) return b;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace engine
