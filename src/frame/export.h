// What every export definition includes: the public declarations, the
// attribute that keeps a definition's C linkage and visibility in one place,
// and the floating-point firewall that each definition opens first.
#ifndef TINTORA_FRAME_EXPORT_H
#define TINTORA_FRAME_EXPORT_H

#ifndef TINTORA_BUILDING_LIBRARY
#define TINTORA_BUILDING_LIBRARY
#endif
#include "frame/fp_firewall.h"
#include "tintora.h"

// Definitions repeat the declaration's linkage so that a mismatched signature
// fails to compile instead of exporting a second, C++-mangled function.
#define TINTORA_EXPORT_FN extern "C" TINTORA_API

#endif
