// What every export definition includes: the public declarations, the
// attribute that keeps a definition's C linkage and visibility in one place,
// and the floating-point firewall.
//
// Each export is written twice over: its body, an ordinary C++ function in
// namespace tintora with the export's own name and signature, and the public
// entry point, which opens the firewall and calls the body:
//
//     int32_t TINTORA_CALL tintora::ReflToXYZ(const double *sample, ...) { ... }
//
//     TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToXYZ(const double *sample, ...) {
//         tintora::FpFirewall firewall;
//         return tintora::ReflToXYZ(sample, ...);
//     }
//
// Code inside namespace tintora that calls ReflToXYZ(...) finds the body by
// ordinary lookup, so the environment is checked once per host call, never
// again in the nested calls between exports.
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

// The bodies, declared once from the export list with the public signatures.
namespace tintora {
#define TINTORA_EXPORT(name, ordinal, bytes) decltype(::name) name;
#include "frame/export_list.h"
#undef TINTORA_EXPORT
}  // namespace tintora

#endif
