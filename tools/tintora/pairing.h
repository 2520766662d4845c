// Standards and samples of the compare command, paired by SAMPLE_ID,
// SAMPLE_NAME or row, and their colour differences. Kept apart from the
// formatting so that other reports can pair and compare the same way.
#ifndef TINTORA_TOOL_PAIRING_H
#define TINTORA_TOOL_PAIRING_H

#include <string>
#include <unordered_map>
#include <vector>

#include "measurement_input.h"
#include "tolerance.h"

namespace tool {

enum class MatchMode { kId, kName, kOrder };

// "id", "name" or "order"; throws ToolError for anything else.
MatchMode ParseMatchMode(const std::string &text);

// The standards, all in memory (a reference set is small next to a
// production run of samples), with their L*a*b* computed.
struct StandardSet {
    std::string path;
    Content content = Content::kSpectral;
    bool hasSampleId = false, hasSampleName = false, hasToleranceField = false;
    std::vector<Sample> samples;
    std::unordered_map<std::string, size_t> byKey;
    std::vector<std::pair<std::string, std::string>> notes;
    // The tolerance of each standard, where the command judges (compare).
    std::vector<PatchTolerance> tolerances;
};

StandardSet ReadStandards(const std::string &path, const InputOptions &options, MatchMode mode,
                          int illuminant);

// What pairing the sample file gives, found before any output is written:
// the pair count and the unmatched samples and standards.
struct PairingPlan {
    long long pairs = 0;
    std::vector<std::string> unmatched;  // one message each
    long long unmatchedCount = 0;
    long long unmatchedSamples = 0, unmatchedStandards = 0, sampleCount = 0;
};

// A key may occur in several samples only with `repeatsAllowed` (a run of
// sheets measured against one set of aims); otherwise that is an error.
PairingPlan PlanPairs(const StandardSet &standards, const std::string &samplePath,
                      const InputOptions &options, MatchMode mode, bool repeatsAllowed);

// The sample file's side of the pairing, checked before any output is
// written: the key field is there, --repeats goes with a key, every unmatched
// sample and standard is named on stderr (an error without
// `allowUnmatched`), and at least one pair is found.
PairingPlan PreparePairing(const StandardSet &standards, const MeasurementReader &samples,
                           const InputOptions &options, MatchMode mode, bool repeatsAllowed,
                           bool allowUnmatched);

// L*a*b* of the first `count` samples of a chunk of spectra, through the
// batch library on the calling thread (kBatchItems at a time), into
// Sample::lab. The scratch buffers are the
// caller's, so that a stream of chunks reuses them.
struct LabScratch {
    std::vector<double> spectra, labs;
};
void ComputeSampleLabs(std::vector<Sample> &chunk, size_t count, int illuminant,
                       LabScratch &scratch);

// The standard paired with a sample (by key, or by row for kOrder), or null.
const Sample *PartnerOf(const StandardSet &standards, const Sample &sample, MatchMode mode);

struct DifferenceSettings {
    int illuminant = 4;
    double de94L = 1.0, de94C = 1.0, cmcL = 2.0, cmcC = 1.0, de00L = 1.0, de00C = 1.0;
    int verbalMode = 0;  // 0: a*/b* terms, 1: chroma/hue terms
    bool metamerism = false;
    int metamerismIll1 = -1, metamerismIll2 = -1;
};

struct PairDifference {
    double de[4] = {};  // DE76, DE94, CMC, DE2000
    double dh = 0.0;    // signed hue difference
    std::string verbal[3];
    double mi = 0.0, din6172 = 0.0;  // with metamerism
};

// Both samples carry L*a*b* (Sample::lab); spectra are used where both are
// spectral (verbal difference, metamerism). Throws ToolError naming the pair
// when the library refuses it.
PairDifference ComputeDifference(const Sample &standard, Content standardContent,
                                 const Sample &sample, Content sampleContent,
                                 const DifferenceSettings &settings);

}  // namespace tool

#endif  // TINTORA_TOOL_PAIRING_H
