/*
 * The calls of tintora_host.pas, made from C in the default floating-point
 * environment, printed in the same format: the Free Pascal host's output
 * must match this line for line.
 */
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include "tintora.h"

/* Prints one line for each of a fixed list of library calls: the result as eight hex digits, then
   the bit pattern of each output double as sixteen. main nests the library call in print's
   argument list beside the array that the call fills. That works because print gets only the
   array's address and reads through it after all its arguments, the call included, are evaluated.
   Printing bits rather than decimals shows a difference in the last place, and tells 0.0 from
   -0.0. */
static void print(const char *name, int32_t result, const double *values, int n) {
    int k;
    printf("%s i:%08" PRIx32, name, (uint32_t)result);
    for (k = 0; k < n; ++k) {
        uint64_t bits;
        memcpy(&bits, &values[k], sizeof bits);
        printf(" d:%016" PRIx64, bits);
    }
    printf("\n");
}

int main(void) {
    double zeros[3] = {0.0, 0.0, 0.0}, xyz[3] = {41.25, 21.5, 5.75};
    double lab1[3] = {50.0, 2.6772, -79.7751}, lab2[3] = {50.0, 0.0, -82.7485}, outs[3], d;
    double ink[31], paper[31], black[31], combined[31];
    int i;
    for (i = 0; i < 31; ++i) {
        /* The ramp runs from 5.0 at k = 0 to 80.0 at k = 30, in steps that a double holds exactly,
           so both hosts start from identical bits. */
        ink[i] = 5.0 + 2.5 * i;
        paper[i] = 90.0;
        black[i] = 0.0;
    }
    print("XYZToCIELUV(0,0,0)", XYZToCIELUV(zeros, 6, outs), outs, 3);
    print("XYZToCIELUV", XYZToCIELUV(xyz, 6, outs), outs, 3);
    print("XYZToCIELab(0,0,0)", XYZToCIELab(zeros, 6, outs), outs, 3);
    print("XYZToCIEYxy(0,0,0)", XYZToCIEYxy(zeros, 6, outs), outs, 3);
    print("ReflToXYZ", ReflToXYZ(ink, 5, outs), outs, 3);
    print("ReflToCIELAB(black)", ReflToCIELAB(black, 5, outs), outs, 3);
    print("LabToDE2000", LabToDE2000(lab1, lab2, 1.0, 1.0, &d), &d, 1);
    print("ReflToDensity(black)", ReflToDensity(black, paper, 1, 0, &d), &d, 1);
    print("ReflToDensity", ReflToDensity(ink, paper, 1, 1, &d), &d, 1);
    print("DensityToDotArea", DensityToDotArea(1.5, 0.5, 1.0, &d), &d, 1);
    print("DensityToDotArea(0,0)", DensityToDotArea(0.0, 0.0, 1.0, &d), &d, 1);
    print("CombineInkColors(black,black)", CombineInkColors(black, black, combined), combined, 31);
    print("CombineInkColors", CombineInkColors(ink, paper, combined), combined, 31);
    return 0;
}
