// Compiled for aarch64 by the frame tests (no aarch64 machine runs in CI): the
// firewall's FPCR/FPSR path must at least build, opened as every export opens
// it, around a division that would trap with FPCR.DZE set.
#include "frame/fp_firewall.h"

int DivideInsideTheFirewall(double *values) {
    tintora::FpFirewall firewall;
    values[0] = values[1] / values[2];
    return 1;
}
