// Device RGB of XYZ: a fixed linear matrix, a clamp, and the byte encoding
// table, packed red in bits 0-7, green 8-15, blue 16-23.
#include "colorimetry/illuminant_tables.h"
#include "colorimetry/rgb_encoding_table.h"
#include "frame/export.h"
#include "frame/rounding.h"

namespace {

// The upper bound keeps 1000 * v at or below 999, the last table entry.
constexpr double kLinearMax = 0.999;

// Below 0 and NaN become 0, above the bound the bound.
double ClampLinear(double v) {
    if (!(v >= 0.0)) return 0.0;
    if (v > kLinearMax) return kLinearMax;
    return v;
}

int32_t Encode(double linear) {
    const int32_t index = tintora::RoundToInt(ClampLinear(linear) * 1000.0);  // 0..999
    return tintora::kRgbEncodingTable[index];
}

}  // namespace

int32_t TINTORA_CALL tintora::XYZtoRGB(const double *xyz, int32_t *colour) {
    if (xyz == nullptr || colour == nullptr) return 0;
    const double x = xyz[0];
    const double y = xyz[1];
    const double z = xyz[2];
    // The matrix works on the Y = 100 scale, so a white clamps every channel.
    const double r = (x * 0.0565079577 + y * -0.0273655486) + z * -0.00841397808;
    const double g = (z * 0.000538548644 + x * -0.0149585) + y * 0.026018255;
    const double b = (y * -0.00263330137 + x * 0.000739082442) + z * 0.012043483;
    *colour = Encode(r) + 256 * Encode(g) + 65536 * Encode(b);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL XYZtoRGB(const double *xyz, int32_t *colour) {
    tintora::FpFirewall firewall;
    return tintora::XYZtoRGB(xyz, colour);
}

int32_t TINTORA_CALL tintora::ReflToRGB(const double *sample, int32_t illuminantObserver,
                                        int32_t *colour) {
    if (sample == nullptr || colour == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double xyz[3];
    if (ReflToXYZ(sample, illuminantObserver, xyz) == 0) return 0;
    return XYZtoRGB(xyz, colour);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToRGB(const double *sample, int32_t illuminantObserver,
                                                 int32_t *colour) {
    tintora::FpFirewall firewall;
    return tintora::ReflToRGB(sample, illuminantObserver, colour);
}
