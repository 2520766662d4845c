/*
 * Finds for each sample of one measurement file its standard in another, by id, by name or by row,
 * and computes the colour differences of a pair. ReadStandards loads the standards into memory
 * with an index by key; PreparePairing then runs a pass of its own over the sample file to count
 * pairs and stop a run whose pairing is unacceptable. PartnerOf repeats that matching for a single
 * sample, so its key rules must stay in step with the planning pass. ComputeDifference reads the
 * L*a*b* values of both sides, which for spectral samples ComputeSampleLabs must have filled in
 * first.
 */
#include "pairing.h"

#include <tintora.h>
#include <tintora_batch.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "command.h"
#include "row_pipeline.h"
#include "table_reader.h"

namespace tool {

namespace {

// Caps the stored messages, not the count: a file with a million strays keeps ten strings.
constexpr size_t kUnmatchedShown = 10;

// Row order has no key and would fall through to the id here, so callers deal with kOrder before
// they ask for one.
std::string Key(const Sample &s, MatchMode mode) {
    return mode == MatchMode::kName ? s.name : s.id;
}

const char *KeyField(MatchMode mode) {
    return mode == MatchMode::kName ? "SAMPLE_NAME" : "SAMPLE_ID";
}

// The messages kept are the first ones added, while unmatchedCount goes on counting;
// ReportUnmatched prints the difference as "... and N more".
void AddUnmatched(PairingPlan &plan, const std::string &message) {
    if (plan.unmatched.size() < kUnmatchedShown) plan.unmatched.push_back(message);
    ++plan.unmatchedCount;
}

// The verbal difference of the library (single-precision differences
// against 0.5, chroma and hue through CIELabToCIELCH with its rounding of
// a*, b* to hundredths) for pairs given as L*a*b*: the library's
// VerbalColorDifference takes spectra only.
void VerbalFromLab(const double *standardLab, const double *sampleLab, int mode,
                   std::string words[3]) {
    double stdLch[3], smpLch[3];
    CIELabToCIELCH(standardLab, stdLch);
    CIELabToCIELCH(sampleLab, smpLch);
    // Both operands are narrowed before the subtraction and the result is narrowed again.
    // Subtracting in double could put a pair that lies near 0.5 on the other side of the limit.
    auto f = [](double v) { return static_cast<float>(v); };
    float dL = f(f(sampleLab[0]) - f(standardLab[0]));
    float da = f(f(sampleLab[1]) - f(standardLab[1]));
    float db = f(f(sampleLab[2]) - f(standardLab[2]));
    float dC = f(f(smpLch[1]) - f(stdLch[1]));
    float dh = f(f(smpLch[2]) - f(stdLch[2]));
    auto pick = [](float d, const char *positive, const char *negative) {
        // The limit itself is still on target: L* 50.5 against 50 gives exactly 0.5 and "On
        // Target", while 50.75 gives "Too Light" and 49.25 "Too Dark".
        if (std::fabs(d) <= 0.5) return std::string("On Target");
        return std::string(d >= 0 ? positive : negative);
    };
    words[0] = pick(dL, "Too Light", "Too Dark");
    // Mode 0 words the a* and b* differences; any other value words chroma and hue. Lightness
    // comes first in both.
    if (mode == 0) {
        words[1] = pick(da, "Too Red", "Too Green");
        words[2] = pick(db, "Too Yellow", "Too Blue");
        return;
    }
    words[1] = pick(dC, "Too Bright", "Too Dull");
    struct HueRow {
        float low, high;
        const char *counterClockwise, *clockwise;
    };
    // Each row excludes its low end and includes its high end, so neighbours share a boundary
    // without overlapping: a standard hue of exactly 55 takes the 35 to 55 row, where a sample hue
    // of 58 is "Too Yellow" and one of 52 "Too Red".
    static const HueRow kRows[] = {
        {35, 55, "Too Yellow", "Too Red"},     {55, 125, "Too Green", "Too Red"},
        {125, 145, "Too Green", "Too Yellow"}, {145, 215, "Too Blue", "Too Yellow"},
        {215, 235, "Too Blue", "Too Green"},   {235, 305, "Too Red", "Too Green"},
        {305, 325, "Too Red", "Too Blue"},
    };
    // The standard's hue alone selects the row. At 35 or below, or above 325, no row matches and
    // the two defaults stand, which covers the range that passes through 0.
    float h = f(stdLch[2]);
    const char *ccw = "Too Yellow", *cw = "Too Blue";
    for (const HueRow &row : kRows) {
        if (h > row.low && h <= row.high) {
            ccw = row.counterClockwise;
            cw = row.clockwise;
            break;
        }
    }
    words[2] = std::fabs(dh) <= 0.5 ? "On Target" : (dh >= 0 ? ccw : cw);
}

// ok is the library's return value, where 0 means failure. The message carries the sample's line
// and both ids, since the library call itself knows neither.
void Require(int ok, const char *what, const Sample &standard, const Sample &sample) {
    if (!ok) {
        throw ToolError("SAMPLE_ID '" + sample.id + "' (line " + std::to_string(sample.line) +
                        "): " + what + " failed for the pair with standard '" + standard.id + "'");
    }
}

}  // namespace

// The match is exact and case-sensitive, so "ID" and an empty text are refused like any other
// unknown word.
MatchMode ParseMatchMode(const std::string &text) {
    if (text == "id") return MatchMode::kId;
    if (text == "name") return MatchMode::kName;
    if (text == "order") return MatchMode::kOrder;
    throw ToolError("option --match: '" + text + "' is not id, name or order");
}

// Reads the whole file and returns it with byKey mapping each key to an index into samples. An
// index stays valid while the vector grows and when the set is returned or copied, which a pointer
// to a sample would not. In row order byKey stays empty and repeated ids or names are accepted.
StandardSet ReadStandards(const std::string &path, const InputOptions &options, MatchMode mode,
                          int illuminant) {
    MeasurementReader reader(path, options, MeasurementReader::kSpectraOrColour, illuminant);
    StandardSet set;
    set.path = path;
    set.content = reader.content();
    set.hasSampleId = reader.hasSampleId();
    set.hasSampleName = reader.hasSampleName();
    set.hasToleranceField = reader.hasToleranceField();
    set.notes = reader.notes();
    // Checked before the first row is read, so a missing field is reported as such and not as a
    // run of repeated empty keys.
    if (mode != MatchMode::kOrder &&
        !(mode == MatchMode::kName ? set.hasSampleName : set.hasSampleId)) {
        throw ToolError(path + ": no " + std::string(KeyField(mode)) + " field to pair by");
    }
    Sample sample;
    while (reader.next(sample)) {
        // Spectral standards get their L*a*b* here, once, so that ComputeDifference can read lab
        // whichever content the file has.
        if (set.content == Content::kSpectral &&
            !ReflToCIELAB(sample.refl, illuminant, sample.lab)) {
            throw ToolError(path + ": ReflToCIELAB failed for " + DescribeSample(sample));
        }
        // The index stored is samples.size() before the push_back below, which is the place this
        // sample is about to take: the first standard gets 0. A key already present makes emplace
        // return false; one key must name one standard, or the partner would be ambiguous.
        if (mode != MatchMode::kOrder &&
            !set.byKey.emplace(Key(sample, mode), set.samples.size()).second) {
            throw ToolError(path + ":" + std::to_string(sample.line) + ": " + KeyField(mode) +
                            " '" + Key(sample, mode) + "' occurs more than once");
        }
        set.samples.push_back(sample);
    }
    reader.finish();
    return set;
}

namespace {

// The pairing pass over the sample file: workers look up each set's key
// among the standards, and the file-order commits count the pairs and find
// the unmatched and repeated keys.
class KeyPlanner : public RowConsumer {
  public:
    // standards, samplePath and plan are held by reference and must outlive the planner.
    // usedAtLine_ has one entry per standard, where 0 means not used yet, and slots_ has one list
    // per pipeline slot.
    KeyPlanner(const StandardSet &standards, const std::string &samplePath, size_t keyField,
               MatchMode mode, bool repeatsAllowed, PairingPlan &plan)
        : standards_(standards),
          samplePath_(samplePath),
          keyField_(keyField),
          mode_(mode),
          field_(KeyField(mode)),
          repeatsAllowed_(repeatsAllowed),
          plan_(plan),
          usedAtLine_(standards.samples.size(), 0),
          slots_(Shape().slots) {}

    // Writes only to the list of its own slot and merely reads the standards, so workers on
    // different slots need no lock. Totals and the check for repeats wait for commit, because the
    // order in which workers finish says nothing about the order in the file.
    void row(size_t slot, size_t index, std::vector<RawCell> &cells, long long line) override {
        std::vector<Found> &found = slots_[slot];
        // The list grows but never shrinks, so after a long block it may still hold old entries
        // past the end of a shorter one; commit therefore goes by block.rows and not by
        // found.size().
        if (found.size() <= index) found.resize(index + 1);
        auto it = standards_.byKey.find(std::string(cells[keyField_].text));
        found[index].standard = it == standards_.byKey.end() ? kNone : it->second;
        found[index].line = line;
        // The key is kept only where a message may need it.
        if (it == standards_.byKey.end()) found[index].key.assign(cells[keyField_].text);
    }

    void placed(size_t, size_t, const RowBlock &) override {}

    // Updates plan_ and usedAtLine_ without a lock, relying on blocks being committed one after
    // another in file order. That order also makes "first on line" true and keeps the first
    // unmatched samples in the list of messages.
    void commit(size_t slot, const RowBlock &block) override {
        const std::vector<Found> &found = slots_[slot];
        for (size_t k = 0; k < block.rows; ++k) {
            const Found &f = found[k];
            const long long line = f.line + block.lineOffset;
            ++plan_.sampleCount;
            if (f.standard == kNone) {
                ++plan_.unmatchedSamples;
                AddUnmatched(plan_, samplePath_ + ":" + std::to_string(line) + ": " + field_ +
                                        " '" + f.key + "' has no match in " + standards_.path);
                continue;
            }
            // A reference, so that the assignment below marks the standard as used. With repeats
            // allowed, each further sample counts as another pair but the first line is kept:
            // three samples with the key of a single standard make three pairs and leave no
            // standard unmatched.
            long long &used = usedAtLine_[f.standard];
            if (used != 0 && !repeatsAllowed_) {
                throw ToolError(samplePath_ + ":" + std::to_string(line) + ": " + field_ + " '" +
                                Key(standards_.samples[f.standard], mode_) +
                                "' occurs more than once (first on line " + std::to_string(used) +
                                ")");
            }
            if (used == 0) used = line;
            ++plan_.pairs;
        }
    }

    // Meaningful only once RunRows has returned; before that, 0 may just mean that the block has
    // not been committed.
    long long usedAtLine(size_t standard) const { return usedAtLine_[standard]; }

  private:
    // The largest size_t, which no index into the standards can reach.
    static constexpr size_t kNone = static_cast<size_t>(-1);
    struct Found {
        size_t standard = kNone;
        long long line = 0;
        std::string key;
    };
    const StandardSet &standards_;
    const std::string &samplePath_;
    size_t keyField_;
    MatchMode mode_;
    const char *field_;
    bool repeatsAllowed_;
    PairingPlan &plan_;
    std::vector<long long> usedAtLine_;
    std::vector<std::vector<Found>> slots_;
};

}  // namespace

// Counts pairs and leftovers without computing any colour. Unmatched keys are only recorded, for
// ReportUnmatched to judge, whereas a key that occurs twice among the samples throws at once
// unless repeats are allowed.
PairingPlan PlanPairs(const StandardSet &standards, const std::string &samplePath,
                      const InputOptions &options, MatchMode mode, bool repeatsAllowed) {
    PairingPlan plan;
    // The second pass over the file: its notes were said by the first.
    TextOptions text = options.text;
    text.quiet = true;
    TableReader table(samplePath, options.table, text);
    if (mode == MatchMode::kOrder) {
        long long standardCount = static_cast<long long>(standards.samples.size());
        long long sampleCount = table.setCount();
        // Row i pairs with row i, so the shorter file sets the number of pairs. With 24 standards
        // and 20 samples there are 20 pairs and 4 unmatched standards, rows 21 to 24.
        plan.pairs = std::min(standardCount, sampleCount);
        plan.sampleCount = sampleCount;
        plan.unmatchedStandards = standardCount - plan.pairs;
        plan.unmatchedSamples = sampleCount - plan.pairs;
        // pairs equals at least one of the two counts, so at most one of these loops runs.
        for (long long i = plan.pairs; i < standardCount; ++i) {
            AddUnmatched(plan, standards.path + ": row " + std::to_string(i + 1) +
                                   " has no row in " + samplePath);
        }
        for (long long i = plan.pairs; i < sampleCount; ++i) {
            AddUnmatched(plan, samplePath + ": row " + std::to_string(i + 1) + " has no row in " +
                                   standards.path);
        }
        return plan;
    }
    const char *field = KeyField(mode);
    int keyField = table.fieldIndex(field);
    // CSV tables may use the short headings NAME and ID. PairsBy has the same fallback, and the
    // two must agree or a hint could promise a pairing that this function refuses.
    if (keyField < 0 && table.layout() == InputLayout::kCsv) {
        keyField = table.fieldIndex(mode == MatchMode::kName ? "NAME" : "ID");
    }
    if (keyField < 0)
        throw ToolError(samplePath + ": no " + std::string(field) + " field to pair by");
    KeyPlanner planner(standards, samplePath, static_cast<size_t>(keyField), mode, repeatsAllowed,
                       plan);
    RunRows(table, planner);
    // Only after the last commit is it known which standards no sample asked for. Their messages
    // come after those of the samples, so ten unmatched samples already fill the list and the
    // standards then show up only in the counts.
    for (size_t i = 0; i < standards.samples.size(); ++i) {
        if (planner.usedAtLine(i) == 0) {
            ++plan.unmatchedStandards;
            AddUnmatched(plan, standards.path + ": " + field + " '" +
                                   Key(standards.samples[i], mode) + "' has no match in " +
                                   samplePath);
        }
    }
    return plan;
}

namespace {

// How many samples another pairing would pair: by SAMPLE_ID or SAMPLE_NAME
// (both files need the field), or by row. The sample file is read once more,
// only when the chosen pairing has failed.
long long PairsBy(const StandardSet &standards, const std::string &samplePath,
                  const InputOptions &options, MatchMode mode, long long sampleCount) {
    if (mode == MatchMode::kOrder) {
        return std::min(sampleCount, static_cast<long long>(standards.samples.size()));
    }
    if (!(mode == MatchMode::kName ? standards.hasSampleName : standards.hasSampleId)) return 0;
    std::unordered_map<std::string, bool> keys;
    // The flag records whether a sample has already taken the key, so each key counts once:
    // samples A, A, B against standards A, C give 1. Standards that share a key merge into one
    // entry, because ReadStandards checked uniqueness only for the chosen mode.
    for (const Sample &s : standards.samples) keys.emplace(Key(s, mode), false);
    TextOptions text = options.text;
    text.quiet = true;
    TableReader table(samplePath, options.table, text);
    int keyField = table.fieldIndex(KeyField(mode));
    if (keyField < 0 && table.layout() == InputLayout::kCsv) {
        keyField = table.fieldIndex(mode == MatchMode::kName ? "NAME" : "ID");
    }
    if (keyField < 0) return 0;
    long long pairs = 0;
    while (table.next()) {
        auto it = keys.find(std::string(table.cells()[keyField].text));
        if (it != keys.end() && !it->second) {
            it->second = true;
            ++pairs;
        }
    }
    return pairs;
}

// "; --match name pairs all 24" when another pairing does better.
std::string BetterPairing(const StandardSet &standards, const std::string &samplePath,
                          const InputOptions &options, MatchMode mode, const PairingPlan &plan) {
    long long standardCount = static_cast<long long>(standards.samples.size());
    // Starting from the chosen pairing's own count means that only a strictly better one is
    // suggested. On a tie the earlier candidate wins, in the order id, name, row order.
    long long best = plan.pairs;
    std::string hint;
    for (MatchMode other : {MatchMode::kId, MatchMode::kName, MatchMode::kOrder}) {
        if (other == mode) continue;
        long long pairs = 0;
        try {
            pairs = PairsBy(standards, samplePath, options, other, plan.sampleCount);
        } catch (const ToolError &) {
            continue;  // the file's own fault is reported by the chosen pairing
        }
        // Row order pairs anything with anything: suggested only when the
        // counts agree.
        if (other == MatchMode::kOrder && plan.sampleCount != standardCount) continue;
        if (pairs > best) {
            best = pairs;
            const char *name = other == MatchMode::kId     ? "id"
                               : other == MatchMode::kName ? "name"
                                                           : "order";
            // "all" needs both files used up: 24 pairs from 24 samples and 24 standards read "all
            // 24", but with 30 standards the text is "24 of 24".
            bool all = pairs == plan.sampleCount && pairs == standardCount;
            hint = std::string("; --match ") + name + " pairs " +
                   (all ? "all " + std::to_string(pairs)
                        : std::to_string(pairs) + " of " + std::to_string(plan.sampleCount)) +
                   (other == MatchMode::kOrder ? " (row by row: check that the rows agree)" : "");
        }
    }
    return hint;
}

// Returns only if at least one sample pairs and either nothing is left over or leftovers are
// allowed. No pairs at all is an error even with allowUnmatched, and so is an empty file on either
// side.
void ReportUnmatched(const PairingPlan &plan, bool allowUnmatched, const std::string &samplePath,
                     const StandardSet &standards, const InputOptions &options, MatchMode mode) {
    const char *level = allowUnmatched ? "warning" : "error";
    // When nothing pairs, every line would say the same: the count below does.
    for (const std::string &line : plan.pairs == 0 ? std::vector<std::string>() : plan.unmatched) {
        std::fprintf(stderr, "tintora: %s: %s\n", level, line.c_str());
    }
    // With 13 unmatched rows, ten have been printed above and this line reports 3 more.
    if (plan.pairs > 0 && plan.unmatchedCount > static_cast<long long>(plan.unmatched.size())) {
        std::fprintf(stderr, "tintora: %s: ... and %lld more without a partner\n", level,
                     plan.unmatchedCount - static_cast<long long>(plan.unmatched.size()));
    }
    if ((plan.unmatchedCount > 0 && !allowUnmatched) || plan.pairs == 0) {
        const char *by = mode == MatchMode::kOrder ? "row" : KeyField(mode);
        std::string counts = std::to_string(plan.unmatchedSamples) + " of " +
                             std::to_string(plan.sampleCount) + " sample(s) without a partner in " +
                             standards.path + " and " + std::to_string(plan.unmatchedStandards) +
                             " of " + std::to_string(standards.samples.size()) +
                             " standard(s) without one here, by " + by;
        // This may read the sample file again for each other key, a cost paid only here, where one
        // of the two throws below ends the run anyway.
        std::string better = BetterPairing(standards, samplePath, options, mode, plan);
        if (plan.pairs == 0) {
            throw ToolError(samplePath + ": no sample pairs with " + standards.path + " (" +
                            counts + ")" +
                            (better.empty() ? "; no other pairing works either" : better));
        }
        throw ToolError(samplePath + ": " + counts +
                        (better.empty() ? " (use --allow-unmatched to go on)"
                                        : better + ", or use --allow-unmatched to go on"));
    }
}

}  // namespace

// Asks the samples reader only for its path and fields and takes no rows from it; PlanPairs opens
// the file separately, so the reader's position is untouched.
PairingPlan PreparePairing(const StandardSet &standards, const MeasurementReader &samples,
                           const InputOptions &options, MatchMode mode, bool repeatsAllowed,
                           bool allowUnmatched) {
    const std::string &samplePath = samples.path();
    if (mode != MatchMode::kOrder &&
        !(mode == MatchMode::kName ? samples.hasSampleName() : samples.hasSampleId())) {
        throw ToolError(samplePath + ": no " + std::string(KeyField(mode)) + " field to pair by");
    }
    // In row order each standard has one row to itself, so there is no key that could repeat.
    if (repeatsAllowed && mode == MatchMode::kOrder) {
        throw ToolError("option --repeats pairs by id or name, not by order");
    }
    PairingPlan plan = PlanPairs(standards, samplePath, options, mode, repeatsAllowed);
    ReportUnmatched(plan, allowUnmatched, samplePath, standards, options, mode);
    return plan;
}

// Fills lab for the first count entries of chunk, which must hold at least that many; entries past
// count are left alone. The work goes in batches of up to kBatchItems, the last one possibly
// shorter, and the scratch vectors keep their memory from one call to the next.
void ComputeSampleLabs(std::vector<Sample> &chunk, size_t count, int illuminant,
                       LabScratch &scratch) {
    std::vector<double> &spectra = scratch.spectra, &labs = scratch.labs;
    for (size_t first = 0; first < count; first += kBatchItems) {
        size_t n = std::min(kBatchItems, count - first);
        GatherSpectra(chunk, first, n, spectra);
        // The results are packed three to a sample, so sample k of the batch occupies k*3 to
        // k*3+2.
        labs.resize(n * 3);
        if (!TintoraBatchReflToCIELAB(spectra.data(), n, illuminant, labs.data(), 1)) {
            throw ToolError("the batch computation refused a chunk of samples");
        }
        for (size_t k = 0; k < n; ++k) {
            std::copy(&labs[k * 3], &labs[k * 3 + 3], chunk[first + k].lab);
        }
    }
}

// Returns null when the sample has no partner, which is an ordinary case once unmatched rows are
// allowed. The pointer leads into standards.samples and is good only while that set lives
// unchanged.
const Sample *PartnerOf(const StandardSet &standards, const Sample &sample, MatchMode mode) {
    if (mode == MatchMode::kOrder) {
        // Rows count from 1: row 1 is standard 0, and with 20 standards row 21 gives index 20 and
        // so null.
        size_t index = static_cast<size_t>(sample.row - 1);
        return index < standards.samples.size() ? &standards.samples[index] : nullptr;
    }
    auto it = standards.byKey.find(Key(sample, mode));
    return it == standards.byKey.end() ? nullptr : &standards.samples[it->second];
}

// Both lab arrays must already be filled, since nothing here derives them from spectra. The first
// library call that reports failure throws, so a returned result is never partly computed.
PairDifference ComputeDifference(const Sample &standard, Content standardContent,
                                 const Sample &sample, Content sampleContent,
                                 const DifferenceSettings &s) {
    PairDifference d;
    const double *stdLab = standard.lab, *smpLab = sample.lab;
    // de holds, in this order, the plain L*a*b* difference, CIE94, CMC and CIEDE2000. The argument
    // order matters: CIE94 and CMC weight by the chroma of one of the two colours, so swapping
    // them can change the result.
    Require(LabToDElab(smpLab, stdLab, &d.de[0]), "LabToDElab", standard, sample);
    Require(LabToDE94(smpLab, stdLab, s.de94L, s.de94C, &d.de[1]), "LabToDE94", standard, sample);
    Require(LabToDEcmc(smpLab, stdLab, s.cmcL, s.cmcC, &d.de[2]),
            "LabToDEcmc (weights must not be 0)", standard, sample);
    Require(LabToDE2000(smpLab, stdLab, s.de00L, s.de00C, &d.de[3]), "LabToDE2000", standard,
            sample);
    Require(LabToDH(stdLab, smpLab, &d.dh), "LabToDH", standard, sample);
    // One side without spectra is enough to need the L*a*b* wording, as the library's function
    // wants reflectances for both.
    bool spectra = standardContent == Content::kSpectral && sampleContent == Content::kSpectral;
    if (spectra) {
        char words[3][TINTORA_VERBAL_TEXT_SIZE] = {};
        Require(VerbalColorDifference(standard.refl, sample.refl, s.illuminant, s.verbalMode,
                                      words[0], words[1], words[2]),
                "VerbalColorDifference", standard, sample);
        for (int k = 0; k < 3; ++k) d.verbal[k] = words[k];
    } else {
        VerbalFromLab(stdLab, smpLab, s.verbalMode, d.verbal);
    }
    // These two calls read refl on both sides without consulting the test above, so the setting
    // presupposes spectral data in both files.
    if (s.metamerism) {
        Require(Metamerism(standard.refl, sample.refl, s.metamerismIll1, s.metamerismIll2, &d.mi),
                "Metamerism", standard, sample);
        Require(ReflToDIN6172(standard.refl, sample.refl, s.metamerismIll1, s.metamerismIll2,
                              &d.din6172),
                "ReflToDIN6172", standard, sample);
    }
    return d;
}

}  // namespace tool
