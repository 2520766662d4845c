// Angle conversions of the hue angles and colour-difference formulas, as the decimal
// constants the formulas are defined with (not expressions of M_PI).
#ifndef TINTORA_COLORIMETRY_ANGLE_CONSTANTS_H
#define TINTORA_COLORIMETRY_ANGLE_CONSTANTS_H

namespace tintora {

// Multiplies an angle in degrees into radians before a sine or cosine.
constexpr double kRadiansPerDegree = 0.017453292519943295;
// 1/pi: an arc tangent in radians times this and then 180 gives degrees.
constexpr double kInversePi = 0.3183098861837907;

}  // namespace tintora

#endif
