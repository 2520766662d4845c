// The polarised twins that share one rule: every spectrum is scaled by the
// factor of its own dominant status 1 response into a local working copy,
// and the ordinary function runs on the copies with all other arguments
// unchanged. The caller's spectra are never written.
#include "frame/export.h"
#include "polarisation/polarisation_internal.h"

namespace {

// Working copy of one optional spectrum: a null spectrum (the paper, when
// the host has none) stays null and its targets are not read.
bool AdjustOptional(const double *spectrum, const double *targets, double *copy,
                    const PolWeights *polWeights, const double **adjusted) {
    // Succeeds with nothing written to copy. The null passed on through adjusted is what tells the
    // ordinary function that there is no paper, so a missing paper must not be treated as a failed
    // adjustment.
    if (spectrum == nullptr) {
        *adjusted = nullptr;
        return true;
    }
    // The paper gets the factor of its own dominant response, not the sample's. On failure
    // *adjusted is left as it was, so callers must give up on false and not go on to use the
    // pointer.
    if (tintora::PolAdjustOwnResponse(spectrum, targets, copy, polWeights) == 0) {
        return false;
    }
    *adjusted = copy;
    // From here *adjusted points into the caller's copy buffer, which must therefore outlive every
    // use of the pointer.
    return true;
}

// The adjusted spectra of the solid-and-tint measures (dot area, dot gain,
// print contrast), in argument order: solid, tint, then the optional paper.
struct SolidTintCopies {
    // The three arrays have no initialiser and hold nothing usable until AdjustSolidTint has
    // returned true.
    ReflSpectrum solid;
    ReflSpectrum tint;
    // Storage only. It stays unwritten when there is no paper, so read the paper through the
    // reference pointer and never from this array directly.
    ReflSpectrum referenceCopy;
    // Either null or the address of referenceCopy in this same object. A copied struct would still
    // point into the original's array, so the struct is handed on by reference and stays in the
    // frame of the function that uses it.
    const double *reference = nullptr;
};

// Fills c and stops at the first spectrum that fails, leaving the later ones unadjusted. Solid and
// tint are required and only the paper may be absent. Each spectrum has its own factor: if the
// solid's is 0.5 and the tint's 0.8, a value of 60 becomes 30 in the solid and 48 in the tint, so
// their ratio changes as well as their level.
bool AdjustSolidTint(const double *solid, const double *solidTargets, const double *tint,
                     const double *tintTargets, const double *reference,
                     const double *referenceTargets, const PolWeights *polWeights,
                     SolidTintCopies &c) {
    return tintora::PolAdjustOwnResponse(solid, solidTargets, c.solid, polWeights) != 0 &&
           tintora::PolAdjustOwnResponse(tint, tintTargets, c.tint, polWeights) != 0 &&
           AdjustOptional(reference, referenceTargets, c.referenceCopy, polWeights, &c.reference);
}

}  // namespace

// Two choices of response happen here. The first, inside the adjustment, is made under status 1
// without a paper and only picks the scaling factor. The second, made on the scaled copies under
// the caller's status and against the adjusted paper, is the result, and it may name another
// response than the first.
int32_t TINTORA_CALL TintoraBody_PolDetermineDensityResponse(
    const double *sample, const double *sampleTargets, int32_t status, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights) {
    ReflSpectrum sampleCopy;
    ReflSpectrum referenceCopy;
    const double *adjustedReference = nullptr;
    if (tintora::PolAdjustOwnResponse(sample, sampleTargets, sampleCopy, polWeights) == 0 ||
        !AdjustOptional(reference, referenceTargets, referenceCopy, polWeights,
                        &adjustedReference)) {
        return 0;
    }
    return DetermineDensityResponse(sampleCopy, status, adjustedReference);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(PolDetermineDensityResponse)(
    const double *sample, const double *sampleTargets, int32_t status, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights) {
    // The guard is constructed before the body runs and lasts until its result has been returned.
    // The body has no guard of its own, so code that calls a TintoraBody_ function directly runs
    // without this one.
    tintora::FpFirewall firewall;
    return ::TintoraBody_PolDetermineDensityResponse(sample, sampleTargets, status, reference,
                                                     referenceTargets, polWeights);
}

// The requested response does not choose the polarisation factor. A sample whose dominant response
// is 3 is scaled by the factor of 3 even when response 1 is asked for, whereas PolReflToDensities
// scales entry 1 by channel 1. The two can therefore give different densities for the same
// response.
int32_t TINTORA_CALL TintoraBody_PolReflToDensity(const double *sample, const double *sampleTargets,
                                                  const double *reference,
                                                  const double *referenceTargets,
                                                  const PolWeights *polWeights, int32_t status,
                                                  int32_t response, double *density) {
    ReflSpectrum sampleCopy;
    ReflSpectrum referenceCopy;
    const double *adjustedReference = nullptr;
    // The sample is adjusted first and the paper only if that succeeded. A failure returns before
    // density has been touched.
    if (tintora::PolAdjustOwnResponse(sample, sampleTargets, sampleCopy, polWeights) == 0 ||
        !AdjustOptional(reference, referenceTargets, referenceCopy, polWeights,
                        &adjustedReference)) {
        return 0;
    }
    // Status, response and the output pointer are not tested here; they go on as given, and the
    // return value is that of ReflToDensity.
    return ReflToDensity(sampleCopy, adjustedReference, status, response, density);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(PolReflToDensity)(
    const double *sample, const double *sampleTargets, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, int32_t response,
    double *density) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_PolReflToDensity(sample, sampleTargets, reference, referenceTargets,
                                          polWeights, status, response, density);
}

int32_t TINTORA_CALL TintoraBody_PolReflToDotArea(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double nFactor, double *dotArea) {
    SolidTintCopies c;
    if (!AdjustSolidTint(solid, solidTargets, tint, tintTargets, reference, referenceTargets,
                         polWeights, c)) {
        return 0;
    }
    // Passes c.reference rather than c.referenceCopy, so that a missing paper arrives as null and
    // not as an unwritten array.
    return ReflToDotArea(c.solid, c.tint, c.reference, status, response, nFactor, dotArea);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(PolReflToDotArea)(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double nFactor, double *dotArea) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_PolReflToDotArea(solid, solidTargets, tint, tintTargets, reference,
                                          referenceTargets, polWeights, status, response, nFactor,
                                          dotArea);
}

// Same preparation as for the dot area; nominalDotArea plays no part in the scaling and reaches
// only ReflToDotGain.
int32_t TINTORA_CALL TintoraBody_PolReflToDotGain(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double nFactor, int32_t nominalDotArea, double *dotGain) {
    SolidTintCopies c;
    if (!AdjustSolidTint(solid, solidTargets, tint, tintTargets, reference, referenceTargets,
                         polWeights, c)) {
        return 0;
    }
    return ReflToDotGain(c.solid, c.tint, c.reference, status, response, nFactor, nominalDotArea,
                         dotGain);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(PolReflToDotGain)(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double nFactor, int32_t nominalDotArea, double *dotGain) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_PolReflToDotGain(solid, solidTargets, tint, tintTargets, reference,
                                          referenceTargets, polWeights, status, response, nFactor,
                                          nominalDotArea, dotGain);
}

int32_t TINTORA_CALL TintoraBody_PolReflToPrintContrast(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double *printContrast) {
    SolidTintCopies c;
    if (!AdjustSolidTint(solid, solidTargets, tint, tintTargets, reference, referenceTargets,
                         polWeights, c)) {
        // Leaves before printContrast is written, so the caller's value survives a failed
        // adjustment.
        return 0;
    }
    return ReflToPrintContrast(c.solid, c.tint, c.reference, status, response, printContrast);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(PolReflToPrintContrast)(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double *printContrast) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_PolReflToPrintContrast(solid, solidTargets, tint, tintTargets, reference,
                                                referenceTargets, polWeights, status, response,
                                                printContrast);
}

// Three required spectra and an optional paper, each with its own working copy, so a caller may
// pass one array in several roles. The inks and the overprint may be scaled by factors of
// different channels, although the trap is then taken in the single response given.
int32_t TINTORA_CALL TintoraBody_PolReflToTrap(
    const double *secondInk, const double *secondInkTargets, const double *firstInk,
    const double *firstInkTargets, const double *overprint, const double *overprintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double *trap) {
    ReflSpectrum secondInkCopy;
    ReflSpectrum firstInkCopy;
    ReflSpectrum overprintCopy;
    ReflSpectrum referenceCopy;
    const double *adjustedReference = nullptr;
    // The order of the tests matters only for stopping early: each adjustment writes its own copy
    // and depends on none of the others. All must succeed before ReflToTrap may read the copies.
    if (tintora::PolAdjustOwnResponse(secondInk, secondInkTargets, secondInkCopy, polWeights) ==
            0 ||
        tintora::PolAdjustOwnResponse(firstInk, firstInkTargets, firstInkCopy, polWeights) == 0 ||
        tintora::PolAdjustOwnResponse(overprint, overprintTargets, overprintCopy, polWeights) ==
            0 ||
        !AdjustOptional(reference, referenceTargets, referenceCopy, polWeights,
                        &adjustedReference)) {
        return 0;
    }
    return ReflToTrap(secondInkCopy, firstInkCopy, overprintCopy, adjustedReference, status,
                      response, trap);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(PolReflToTrap)(
    const double *secondInk, const double *secondInkTargets, const double *firstInk,
    const double *firstInkTargets, const double *overprint, const double *overprintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double *trap) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_PolReflToTrap(secondInk, secondInkTargets, firstInk, firstInkTargets,
                                       overprint, overprintTargets, reference, referenceTargets,
                                       polWeights, status, response, trap);
}
