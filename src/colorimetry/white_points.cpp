#include "colorimetry/illuminant_tables.h"

namespace tintora {

// ASTM E308 white points; 14 and 15 are the narrow-band lamp, whose Y is not
// exactly 100.
const double kWhitePoints[kNumIlluminantObservers][3] = {
    {109.85, 100.0, 35.585},     // 0  A, 2 deg
    {111.144, 100.0, 35.2},      // 1  A, 10 deg
    {98.074, 100.0, 118.232},    // 2  C, 2 deg
    {97.285, 100.0, 116.145},    // 3  C, 10 deg
    {96.422, 100.0, 82.521},     // 4  D50, 2 deg
    {96.72, 100.0, 81.427},      // 5  D50, 10 deg
    {95.047, 100.0, 108.883},    // 6  D65, 2 deg
    {94.811, 100.0, 107.304},    // 7  D65, 10 deg
    {99.186, 100.0, 67.393},     // 8  F2, 2 deg
    {103.279, 100.0, 69.027},    // 9  F2, 10 deg
    {95.041, 100.0, 108.747},    // 10 F7, 2 deg
    {95.792, 100.0, 107.686},    // 11 F7, 10 deg
    {100.962, 100.0, 64.35},     // 12 F11, 2 deg
    {103.863, 100.0, 65.607},    // 13 F11, 10 deg
    {108.112, 100.005, 39.245},  // 14 narrow-band lamp, 2 deg
    {111.379, 99.997, 40.365},   // 15 narrow-band lamp, 10 deg
    {94.972, 100.0, 122.638},    // 16 D75, 2 deg
    {94.416, 100.0, 120.641},    // 17 D75, 10 deg
};

}  // namespace tintora
