// Print-control measures from densities and from spectra: dot area and dot
// gain (Yule-Nielsen, Murray-Davies when n = 1), print contrast and
// Preucil's apparent trap.
#include <cmath>

#include "frame/domain.h"
#include "frame/export.h"
#include "frame/libm.h"

// Dot area and dot gain of a tint from the spectra of the solid and the tint,
// normally measured net of the paper.
int32_t TINTORA_CALL tintora::ReflToDotArea(const double *solid, const double *tint,
                                            const double *reference, int32_t status,
                                            int32_t response, double nFactor, double *dotArea) {
    if (solid == nullptr || tint == nullptr || dotArea == nullptr) return 0;
    if (!tintora::IsStatus(status)) return 0;
    double solidDensity = 0.0;
    double tintDensity = 0.0;
    if (ReflToDensity(solid, reference, status, response, &solidDensity) == 0) return 0;
    if (ReflToDensity(tint, reference, status, response, &tintDensity) == 0) return 0;
    return DensityToDotArea(solidDensity, tintDensity, nFactor, dotArea);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToDotArea(const double *solid, const double *tint,
                                                     const double *reference, int32_t status,
                                                     int32_t response, double nFactor,
                                                     double *dotArea) {
    tintora::FpFirewall firewall;
    return tintora::ReflToDotArea(solid, tint, reference, status, response, nFactor, dotArea);
}

int32_t TINTORA_CALL tintora::ReflToDotGain(const double *solid, const double *tint,
                                            const double *reference, int32_t status,
                                            int32_t response, double nFactor,
                                            int32_t nominalDotArea, double *dotGain) {
    // A zero n leaves the 100.0 of the dot area in dotGain.
    if (ReflToDotArea(solid, tint, reference, status, response, nFactor, dotGain) == 0) return 0;
    // Dot gain is never negative: a tint printing lighter than nominal has none.
    const double nominal = static_cast<double>(nominalDotArea);
    *dotGain = nominal > *dotGain ? 0.0 : *dotGain - nominal;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToDotGain(const double *solid, const double *tint,
                                                     const double *reference, int32_t status,
                                                     int32_t response, double nFactor,
                                                     int32_t nominalDotArea, double *dotGain) {
    tintora::FpFirewall firewall;
    return tintora::ReflToDotGain(solid, tint, reference, status, response, nFactor, nominalDotArea,
                                  dotGain);
}

// The Yule-Nielsen relation between the densities of a solid and a tint and
// the tint's effective dot area (Murray-Davies when n = 1), both ways.
namespace {
constexpr double kFullCoverage = 100.0;
// -log10(e) as the stored decimal, not the exact value.
constexpr double kMinusLog10E = -0.4342945;
}  // namespace

int32_t TINTORA_CALL tintora::DensityToDotArea(double solidDensity, double tintDensity,
                                               double nFactor, double *dotArea) {
    if (dotArea == nullptr) return 0;
    // n divides the densities: without it there is no dot area, reported as
    // full coverage and a failure.
    if (nFactor == 0.0 || std::isnan(nFactor)) {
        *dotArea = kFullCoverage;
        return 0;
    }
    const double x = 1.0 - tintora::libm::Pow(10.0, -(solidDensity / nFactor));
    // A solid as light as the paper leaves nothing to compare with.
    if (x == 0.0 || std::isnan(x)) {
        *dotArea = kFullCoverage;
        return 1;
    }
    const double y = 1.0 - tintora::libm::Pow(10.0, -(tintDensity / nFactor));
    *dotArea = (y / x) * 100.0;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL DensityToDotArea(double solidDensity, double tintDensity,
                                                        double nFactor, double *dotArea) {
    tintora::FpFirewall firewall;
    return tintora::DensityToDotArea(solidDensity, tintDensity, nFactor, dotArea);
}

int32_t TINTORA_CALL tintora::DensityFromDotArea(double solidDensity, double dotAreaPercent,
                                                 double nFactor, double *tintDensity) {
    if (tintDensity == nullptr) return 0;
    if (nFactor == 0.0 || std::isnan(nFactor)) return 0;
    const double a = dotAreaPercent * 0.01;
    const double p = tintora::libm::Pow(10.0, (-solidDensity) / nFactor);
    *tintDensity = tintora::libm::Log((p * a - a) + 1.0) * nFactor * kMinusLog10E;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL DensityFromDotArea(double solidDensity,
                                                          double dotAreaPercent, double nFactor,
                                                          double *tintDensity) {
    tintora::FpFirewall firewall;
    return tintora::DensityFromDotArea(solidDensity, dotAreaPercent, nFactor, tintDensity);
}

// Print contrast: how much of the solid's density a tint loses, in percent.
int32_t TINTORA_CALL tintora::DensityToPrintContrast(double solidDensity, double tintDensity,
                                                     double *printContrast) {
    if (solidDensity == 0.0 || std::isnan(solidDensity)) return 0;
    if (printContrast == nullptr) return 0;
    *printContrast = ((solidDensity - tintDensity) / solidDensity) * 100.0;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL DensityToPrintContrast(double solidDensity,
                                                              double tintDensity,
                                                              double *printContrast) {
    tintora::FpFirewall firewall;
    return tintora::DensityToPrintContrast(solidDensity, tintDensity, printContrast);
}

int32_t TINTORA_CALL tintora::ReflToPrintContrast(const double *solid, const double *tint,
                                                  const double *reference, int32_t status,
                                                  int32_t response, double *printContrast) {
    if (solid == nullptr || tint == nullptr || printContrast == nullptr) return 0;
    if (!tintora::IsStatus(status)) return 0;
    double solidDensity = 0.0;
    double tintDensity = 0.0;
    if (ReflToDensity(solid, reference, status, response, &solidDensity) == 0) return 0;
    if (ReflToDensity(tint, reference, status, response, &tintDensity) == 0) return 0;
    return DensityToPrintContrast(solidDensity, tintDensity, printContrast);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToPrintContrast(const double *solid, const double *tint,
                                                           const double *reference, int32_t status,
                                                           int32_t response,
                                                           double *printContrast) {
    tintora::FpFirewall firewall;
    return tintora::ReflToPrintContrast(solid, tint, reference, status, response, printContrast);
}

// Preucil's apparent trap: how much of the second ink's density an overprint
// adds over the first ink alone, in percent.
int32_t TINTORA_CALL tintora::DensityToTrap(double overprintDensity, double secondInkDensity,
                                            double firstInkDensity, double *trap) {
    if (secondInkDensity == 0.0 || std::isnan(secondInkDensity)) return 0;
    if (trap == nullptr) return 0;
    *trap = ((overprintDensity - firstInkDensity) / secondInkDensity) * 100.0;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL DensityToTrap(double overprintDensity,
                                                     double secondInkDensity,
                                                     double firstInkDensity, double *trap) {
    tintora::FpFirewall firewall;
    return tintora::DensityToTrap(overprintDensity, secondInkDensity, firstInkDensity, trap);
}

int32_t TINTORA_CALL tintora::ReflToTrap(const double *secondInk, const double *firstInk,
                                         const double *overprint, const double *reference,
                                         int32_t status, int32_t response, double *trap) {
    if (secondInk == nullptr || firstInk == nullptr || overprint == nullptr || trap == nullptr) {
        return 0;
    }
    if (!tintora::IsStatus(status)) return 0;
    double second = 0.0;
    double first = 0.0;
    double both = 0.0;
    if (ReflToDensity(secondInk, reference, status, response, &second) == 0) return 0;
    if (ReflToDensity(firstInk, reference, status, response, &first) == 0) return 0;
    if (ReflToDensity(overprint, reference, status, response, &both) == 0) return 0;
    return DensityToTrap(both, second, first, trap);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToTrap(const double *secondInk, const double *firstInk,
                                                  const double *overprint, const double *reference,
                                                  int32_t status, int32_t response, double *trap) {
    tintora::FpFirewall firewall;
    return tintora::ReflToTrap(secondInk, firstInk, overprint, reference, status, response, trap);
}
