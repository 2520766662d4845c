// The numbers that give the library's arguments their meaning, under one name
// each, taken from the public enums and sizes of tintora.h: the sampling of a
// spectrum, the illuminant and observer indices, the density statuses and
// responses, and the tests that every export applies to them.
#ifndef TINTORA_FRAME_DOMAIN_H
#define TINTORA_FRAME_DOMAIN_H

#include <cstdint>

#include "tintora.h"

namespace tintora {

// ---- Spectrum sampling: 31 reflectances, 400, 410, ..., 700 nm.
constexpr int kNumWavelengths = TINTORA_NUM_WAVELENGTHS;
constexpr int32_t kFirstWavelengthNm = TINTORA_FIRST_WAVELENGTH_NM;
constexpr int32_t kWavelengthStepNm = TINTORA_WAVELENGTH_STEP_NM;
constexpr int32_t kLastWavelengthIndex = kNumWavelengths - 1;

// True for a wavelength index 0..30 (statuses 5 and 9 take one as response).
inline bool IsWavelengthIndex(int32_t index) { return index >= 0 && index <= kLastWavelengthIndex; }

// ---- Illuminant and observer pairs 0..17.
constexpr int32_t kNumIlluminantObservers = TINTORA_NUM_ILLUMINANT_OBSERVERS;

inline bool IsIlluminantObserver(int32_t index) {
    return index >= 0 && index < kNumIlluminantObservers;
}

// ---- Density statuses 0..9 and responses 0..8.
constexpr int32_t kNumStatuses = TINTORA_NUM_STATUSES;
constexpr int32_t kNumResponses = TINTORA_NUM_RESPONSES;

// Status 1 (status E) lends its colour responses to the three-density
// measures of the HiFi and Hexachrome statuses.
constexpr int32_t kStatusE = TINTORA_STATUS_1;
// Status 3 (status T) lends its visual row to the Spectral X density at index 0.
constexpr int32_t kStatusT = TINTORA_STATUS_3;
constexpr int32_t kStatusSingleWavelength = TINTORA_STATUS_SINGLE_WAVELENGTH;  // response in nm
constexpr int32_t kStatusSpectralX = TINTORA_STATUS_SPECTRAL_X;  // response a wavelength index
constexpr int32_t kStatusHiFi = TINTORA_STATUS_HIFI;
constexpr int32_t kStatusHexachrome = TINTORA_STATUS_HEXACHROME;
constexpr int32_t kStatusCcr8 = TINTORA_STATUS_CCR_8;
constexpr int32_t kStatusCcr9 = TINTORA_STATUS_CCR_9;

constexpr int32_t kResponseVisual = TINTORA_RESPONSE_VISUAL;
constexpr int32_t kResponseRed = TINTORA_RESPONSE_RED;
constexpr int32_t kResponseGreen = TINTORA_RESPONSE_GREEN;
constexpr int32_t kResponseBlue = TINTORA_RESPONSE_BLUE;

inline bool IsStatus(int32_t status) { return status >= 0 && status < kNumStatuses; }
inline bool IsResponse(int32_t response) { return response >= 0 && response < kNumResponses; }
// The visual and the three colour responses that every filter status has.
inline bool IsFilterResponse(int32_t response) {
    return response >= kResponseVisual && response <= kResponseBlue;
}
inline bool IsCcrStatus(int32_t status) { return status == kStatusCcr8 || status == kStatusCcr9; }

// The statuses whose "response" is a wavelength, whose densities an
// instrument reports within 0..5.
inline bool IsWavelengthStatus(int32_t status) {
    return status == kStatusSingleWavelength || status == kStatusSpectralX;
}

// Status 4 takes the nearest lower 10 nm sample of a wavelength in nm: 391 to
// 409 read 400 nm, 700 to 709 read 700 nm.
constexpr int32_t kFirstSingleWavelengthNm = 391;
constexpr int32_t kLastSingleWavelengthNm = 709;

// The wavelength index a status 4 response reads, or -1 outside 391..709.
// The range is tested first, so the subtraction cannot overflow.
inline int32_t SingleWavelengthIndex(int32_t nm) {
    if (nm < kFirstSingleWavelengthNm || nm > kLastSingleWavelengthNm) return -1;
    return (nm - kFirstWavelengthNm) / kWavelengthStepNm;
}

}  // namespace tintora

#endif
