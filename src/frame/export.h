// What every export definition includes: the public declarations, the
// attribute that keeps a definition's C linkage and visibility in one place,
// and the floating-point firewall.
//
// Each export is written twice over: its body, an ordinary C++ function
// named TintoraBody_<Name> with the export's signature, and the public entry
// point, which opens the firewall and calls the body:
//
//     int32_t TINTORA_CALL TintoraBody_ReflToXYZ(const double *sample, ...) { ... }
//
//     TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToXYZ)(const double *sample, ...) {
//         tintora::FpFirewall firewall;
//         return ::TintoraBody_ReflToXYZ(sample, ...);
//     }
//
// Inside the library, a call written ReflToXYZ(...) goes to the body: the
// build force-includes a header generated from frame/export_list.h that
// declares the bodies and maps each export's name, when called, to its body.
// So the environment is checked once per host call, never again in the nested
// calls between exports. The parentheses around the public name keep that
// mapping off the definition.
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
