// Spectrum to CIE colour space in one call: XYZ first, then the conversion.
#include "colorimetry/illuminant_tables.h"
#include "frame/export.h"

// The same index goes to both steps, so the weights that form the XYZ and the conversion that
// follows refer to one illuminant and observer. Every failure before the last call leaves lab
// untouched.
int32_t TINTORA_CALL TintoraBody_ReflToCIELAB(const double *sample, int32_t illuminantObserver,
                                              double *lab) {
    if (sample == nullptr || lab == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double xyz[3];
    // ReflToXYZ fills xyz when it returns nonzero; leaving on zero keeps the uninitialised array
    // from being read.
    if (ReflToXYZ(sample, illuminantObserver, xyz) == 0) return 0;
    return XYZToCIELab(xyz, illuminantObserver, lab);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToCIELAB)(const double *sample,
                                                     int32_t illuminantObserver, double *lab) {
    // Constructed before the body runs and destroyed after its result is known, so it spans both
    // steps of the calculation.
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToCIELAB(sample, illuminantObserver, lab);
}

// The spectrum is reduced to the local xyz before lch is handed on for writing, so lch may overlap
// sample without disturbing the weighted sums.
int32_t TINTORA_CALL TintoraBody_ReflToCIELCH(const double *sample, int32_t illuminantObserver,
                                              double *lch) {
    if (sample == nullptr || lch == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double xyz[3];
    if (ReflToXYZ(sample, illuminantObserver, xyz) == 0) return 0;
    return XYZToCIELCH(xyz, illuminantObserver, lch);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToCIELCH)(const double *sample,
                                                     int32_t illuminantObserver, double *lch) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToCIELCH(sample, illuminantObserver, lch);
}

int32_t TINTORA_CALL TintoraBody_ReflToCIELUV(const double *sample, int32_t illuminantObserver,
                                              double *luv) {
    if (sample == nullptr || luv == nullptr) return 0;
    // The index selects a row in tables of 18 entries, so it is tested before any step uses it.
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double xyz[3];
    if (ReflToXYZ(sample, illuminantObserver, xyz) == 0) return 0;
    return XYZToCIELUV(xyz, illuminantObserver, luv);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToCIELUV)(const double *sample,
                                                     int32_t illuminantObserver, double *luv) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToCIELUV(sample, illuminantObserver, luv);
}

// A zero return leaves yxy in one of two states: untouched after a null pointer or a refused
// index, zeroed after a black spectrum. Callers that reuse the array must test the result rather
// than its contents.
int32_t TINTORA_CALL TintoraBody_ReflToCIEYxy(const double *sample, int32_t illuminantObserver,
                                              double *yxy) {
    if (sample == nullptr || yxy == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double xyz[3];
    if (ReflToXYZ(sample, illuminantObserver, xyz) == 0) return 0;
    // A black has no chromaticity: XYZToCIEYxy writes zeros and fails.
    return XYZToCIEYxy(xyz, illuminantObserver, yxy);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToCIEYxy)(const double *sample,
                                                     int32_t illuminantObserver, double *yxy) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToCIEYxy(sample, illuminantObserver, yxy);
}
