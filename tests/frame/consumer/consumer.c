/* Smallest useful host of both libraries: XYZ of a perfect white under D65/2
 * through the export, and the same through the batch path. */
#include <stdio.h>
#include <string.h>
#include <tintora.h>
#include <tintora_batch.h>

int main(void) {
    ReflSpectrum white[2];
    ColorTriple xyz = {0.0, 0.0, 0.0};
    double batch[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int i;
    for (i = 0; i < TINTORA_NUM_WAVELENGTHS; ++i) white[0][i] = white[1][i] = 100.0;
    if (GetNumIlluminantObservers() != 18) return 1;
    if (ReflToXYZ(white[0], TINTORA_D65_2, xyz) != 1) return 2;
    /* The weight sums of D65/2 are 95049, 99999, 108882. */
    if (xyz[1] < 99.99 || xyz[1] > 100.0) return 3;
    if (TintoraBatchReflToXYZ(&white[0][0], 2, TINTORA_D65_2, batch, 2) != 1) return 4;
    if (memcmp(batch, xyz, sizeof xyz) != 0 || memcmp(batch + 3, xyz, sizeof xyz) != 0) return 5;
    printf("%.3f %.3f %.3f\n", xyz[0], xyz[1], xyz[2]);
    return 0;
}
