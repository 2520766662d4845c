/* Smallest useful host: XYZ of a perfect white under D65/2. */
#include <stdio.h>

#include <tintora.h>

int main(void) {
    ReflSpectrum white;
    ColorTriple xyz = {0.0, 0.0, 0.0};
    int i;
    for (i = 0; i < TINTORA_NUM_WAVELENGTHS; ++i) white[i] = 100.0;
    if (GetNumIlluminantObservers() != 18) return 1;
    if (ReflToXYZ(white, TINTORA_D65_2, xyz) != 1) return 2;
    /* The weight sums of D65/2 are 95049, 99999, 108882. */
    if (xyz[1] < 99.99 || xyz[1] > 100.0) return 3;
    printf("%.3f %.3f %.3f\n", xyz[0], xyz[1], xyz[2]);
    return 0;
}
