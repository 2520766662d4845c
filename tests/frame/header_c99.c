/* Compiled as strict C99: the public header must be usable from C. */
#include "tintora.h"

int tintora_header_c99_probe(void);

int tintora_header_c99_probe(void) {
    ReflSpectrum white;
    ColorTriple xyz = {0.0, 0.0, 0.0};
    SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS];
    int32_t(TINTORA_CALL * to_xyz)(const double *, int32_t, double *) = ReflToXYZ;
    int i;
    for (i = 0; i < TINTORA_NUM_WAVELENGTHS; ++i) white[i] = 100.0;
    points[0].density = 0.0;
    points[0].wavelengthIndex = 0;
    return to_xyz != 0 && sizeof(points[0]) == 12 && white[0] > xyz[0] * 0.0;
}
