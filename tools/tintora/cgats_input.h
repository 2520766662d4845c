// Reading spectral measurements from CGATS.17 files through Little CMS's IT8
// parser.
#ifndef TINTORA_TOOL_CGATS_INPUT_H
#define TINTORA_TOOL_CGATS_INPUT_H

#include <string>
#include <vector>

namespace tool {

constexpr int kWavelengths = 31;  // 400, 410, ..., 700 nm

struct Sample {
    std::string id;                  // SAMPLE_ID, or the 1-based row number when the file has none
    std::string name;                // SAMPLE_NAME, empty when the file has none
    int row = 0;                     // 1-based row in the data table
    double refl[kWavelengths] = {};  // reflectance factor in percent
};

struct SpectralFile {
    std::string path;
    bool hasSampleId = false;
    bool hasSampleName = false;
    std::vector<Sample> samples;
};

// Reads the first table of a CGATS file. Spectral fields are named
// SPECTRAL_NM400 (also SPECTRAL_NM_400 or SPECTRAL_400); 400 to 700 nm in
// 10 nm steps must all be present, other wavelengths are ignored. Values are
// percent, or factors 0..1 when `factors` is set (multiplied by 100).
// Throws ToolError with a one-line message naming the file.
SpectralFile ReadSpectralFile(const std::string &path, bool factors);

// The sample with the given SAMPLE_ID; throws ToolError naming the file when
// there is none or more than one. `role` says what the sample is for
// ("paper", "solid", ...).
const Sample &FindSample(const SpectralFile &file, const std::string &id, const std::string &role);

// Field name of wavelength index i, e.g. "SPECTRAL_NM400".
std::string SpectralFieldName(int index);

}  // namespace tool

#endif  // TINTORA_TOOL_CGATS_INPUT_H
