// Constants of the CCR densities (statuses 8 and 9). Most are single-precision
// numbers widened to double; each is checked against its float literal.
#ifndef TINTORA_DENSITOMETRY_CCR_CONSTANTS_H
#define TINTORA_DENSITOMETRY_CCR_CONSTANTS_H

namespace tintora {
namespace ccr {

constexpr double kPercentToFraction = 0.01;

// Visual density mixed from the green and red reflectances.
constexpr double kVisualGreen8 = 0.75;
constexpr double kVisualRed8 = 0.25;
constexpr double kVisualGreen9 = 0.7630000114440918;
constexpr double kVisualRed9 = 0.2370000034570694;

constexpr double kCubeRootExponent = 0.3333333432674408;

// Status 8 correction of the red, green and blue reflectances.
constexpr double kS8K1Inverse = 0.06171607971191406;
constexpr double kS8K1Base = 0.836822509765625;
constexpr double kS8K1Ratio = 0.10000000149011612;
constexpr double kS8K2Base = 0.97772216796875;
constexpr double kS8K2Blue = 0.05000000074505806;
constexpr double kS8K2Ratio = 0.0015811920166015625;
constexpr double kS8K3Base = 0.9998779296875;
constexpr double kS8K3Ratio = 0.00010299599671270698;

// Status 9 correction.
constexpr double kS9K1Base = 0.9293000102043152;
constexpr double kS9K1Ratio = 0.003000000026077032;
constexpr double kS9K1Inverse = 0.01001999992877245;
constexpr double kS9K2Base = 0.9520000219345093;
constexpr double kS9K2Ratio = -0.0006000000284984708;
constexpr double kS9K3Base = 0.8988000154495239;
constexpr double kS9K3Green = 0.05000000074505806;
constexpr double kS9K3Ratio = 0.021640000864863396;

// The correction fades out as the darkest channel approaches a density of
// 0.1: threshold 10^-0.1 in single precision, its double reciprocal, and the
// steepness of the fade.
constexpr double kFadeThreshold = 0.7943282127380371;
constexpr double kFadeScale = 1.2589254466400173;
constexpr double kFadeExponent = 8.0;

static_assert(kVisualGreen9 == static_cast<double>(0.763f), "0.763 single");
static_assert(kVisualRed9 == static_cast<double>(0.237f), "0.237 single");
static_assert(kCubeRootExponent == static_cast<double>(1.0f / 3.0f), "1/3 single");
static_assert(kS8K1Inverse == static_cast<double>(0.06171608f), "0.06171608 single");
static_assert(kS8K1Base == static_cast<double>(0.8368225f), "0.8368225 single");
static_assert(kS8K1Ratio == static_cast<double>(0.1f), "0.1 single");
static_assert(kS8K2Base == static_cast<double>(0.97772217f), "0.97772217 single");
static_assert(kS8K2Blue == static_cast<double>(0.05f), "0.05 single");
static_assert(kS8K2Ratio == static_cast<double>(0.001581192f), "0.001581192 single");
static_assert(kS8K3Base == static_cast<double>(0.9998779f), "0.9998779 single");
static_assert(kS8K3Ratio == static_cast<double>(0.000102996f), "0.000102996 single");
static_assert(kS9K1Base == static_cast<double>(0.9293f), "0.9293 single");
static_assert(kS9K1Ratio == static_cast<double>(0.003f), "0.003 single");
static_assert(kS9K1Inverse == static_cast<double>(0.01002f), "0.01002 single");
static_assert(kS9K2Base == static_cast<double>(0.952f), "0.952 single");
static_assert(kS9K2Ratio == static_cast<double>(-0.0006f), "-0.0006 single");
static_assert(kS9K3Base == static_cast<double>(0.8988f), "0.8988 single");
static_assert(kS9K3Green == static_cast<double>(0.05f), "0.05 single");
static_assert(kS9K3Ratio == static_cast<double>(0.02164f), "0.02164 single");
static_assert(kFadeThreshold == static_cast<double>(0.79432823f), "10^-0.1 single");
static_assert(kFadeScale == 1.0 / kFadeThreshold, "reciprocal of the threshold");

}  // namespace ccr
}  // namespace tintora

#endif
