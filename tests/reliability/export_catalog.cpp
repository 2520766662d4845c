/*
 * Holds the table of exports that the reliability tests walk, and translates each argument kind
 * into element counts, element sizes, names and a JSON description. Build() pairs an export with
 * its argument kinds, baseline values, result kind and failure behaviour; Exports() runs it once
 * and keeps the result, which Find() searches and ShapesJson() prints. The switches over Kind have
 * to be extended together when a kind is added, because an unlisted kind gets a fallback answer
 * such as 0, double or "?" instead of an error. ResetConstantFamilies() stands apart from the
 * table: it calls the four setters directly to bring the library's stored constants to a known
 * state.
 */
#include "export_catalog.h"

#include <cstring>
#include <string>

namespace catalog {

// Counts elements, not bytes, behind a pointer argument. Most kinds have a fixed count; the ink
// kinds scale with inkCount and PointsIn with pointCount, so a caller must pass the same counts
// that the export itself will receive. By-value kinds reach the default and give 0.
std::size_t ElementCount(Kind k, int32_t inkCount, int32_t pointCount) {
    switch (k) {
        case Kind::SpectrumIn:
        case Kind::SpectrumInOptional:
        case Kind::SpectrumOut:
        case Kind::CurveOutOptional:
        case Kind::WeightsOut:
            return TINTORA_NUM_WAVELENGTHS;
        case Kind::TripleIn:
        case Kind::TripleOut:
            return 3;
        case Kind::TargetsIn:
            return 4;
        case Kind::ShapeInOptional:
        case Kind::ShapeOutOptional:
            return 7;
        case Kind::PeaksIn3:
        case Kind::PeaksOutOptional3:
            return 3;
        case Kind::PeaksIn2:
        case Kind::PeaksOutOptional2:
            return 2;
        case Kind::ConstIn:
        case Kind::DoubleOut:
        case Kind::DoubleOutOptional:
        case Kind::IntOut:
        case Kind::IntOutOptional:
        // Counts one PolWeights struct; ElementSize() supplies the size of the whole struct, so
        // its members are not counted here.
        case Kind::PolWeightsIn:
            return 1;
        case Kind::InkSpectraIn:
            // The clamp has to come before the cast: -1 converted straight to std::size_t would
            // become a huge count, while here zero and negative counts both give 0. With 3 inks
            // the result is three full spectra laid end to end.
            return static_cast<std::size_t>(inkCount > 0 ? inkCount : 0) * TINTORA_NUM_WAVELENGTHS;
        case Kind::InkTriplesIn:
            // Three doubles per ink, so 3 inks need 9 elements and 0 inks need none.
            return static_cast<std::size_t>(inkCount > 0 ? inkCount : 0) * 3;
        case Kind::TintsIn:
            return static_cast<std::size_t>(inkCount > 0 ? inkCount : 0);
        case Kind::PointsIn:
            return static_cast<std::size_t>(pointCount > 0 ? pointCount : 0);
        case Kind::SetOut:
            return TINTORA_NUM_RESPONSES;
        case Kind::TextOut:
            return TINTORA_VERBAL_TEXT_SIZE;
        // An output list has room for the maximum number of points whatever pointCount says,
        // unlike PointsIn, which is exactly as long as the count passed along with it.
        case Kind::PointsOut:
            return TINTORA_MAX_SPECTRALX_POINTS;
        default:
            return 0;
    }
}

// Bytes per element, the companion of ElementCount(): TintsIn with 3 inks takes 3 *
// sizeof(int32_t) = 12 bytes. The cases must agree with the type names in ElementType().
std::size_t ElementSize(Kind k) {
    switch (k) {
        case Kind::IntOut:
        case Kind::IntOutOptional:
        case Kind::TintsIn:
            return sizeof(int32_t);
        case Kind::TextOut:
            return 1;
        case Kind::PointsIn:
        case Kind::PointsOut:
            return sizeof(SpectralXPoint);
        case Kind::PolWeightsIn:
            return sizeof(PolWeights);
        default:
            // Pointer kinds not listed above hold doubles, so a new pointer kind with any other
            // element type needs its own case. By-value kinds have no buffer and give 0.
            return IsPointer(k) ? sizeof(double) : 0;
    }
}

// Gives the enumerator's own spelling, which ArgJson() writes as the "kind" field, so renaming an
// enumerator also changes the JSON.
const char *KindName(Kind k) {
    switch (k) {
// Stringizing the same token that forms the case label keeps label and text from drifting apart.
// The switch has no default, which lets compilers that check enum switches warn about a kind left
// out.
#define TINTORA_KIND(name) \
    case Kind::name:       \
        return #name;
        TINTORA_KIND(SpectrumIn)
        TINTORA_KIND(SpectrumInOptional)
        TINTORA_KIND(TripleIn)
        TINTORA_KIND(TargetsIn)
        TINTORA_KIND(ShapeInOptional)
        TINTORA_KIND(PeaksIn3)
        TINTORA_KIND(PeaksIn2)
        TINTORA_KIND(ConstIn)
        TINTORA_KIND(InkSpectraIn)
        TINTORA_KIND(InkTriplesIn)
        TINTORA_KIND(TintsIn)
        TINTORA_KIND(PointsIn)
        TINTORA_KIND(PolWeightsIn)
        TINTORA_KIND(SpectrumOut)
        TINTORA_KIND(TripleOut)
        TINTORA_KIND(SetOut)
        TINTORA_KIND(DoubleOut)
        TINTORA_KIND(DoubleOutOptional)
        TINTORA_KIND(IntOut)
        TINTORA_KIND(IntOutOptional)
        TINTORA_KIND(TextOut)
        TINTORA_KIND(PointsOut)
        TINTORA_KIND(CurveOutOptional)
        TINTORA_KIND(WeightsOut)
        TINTORA_KIND(PeaksOutOptional3)
        TINTORA_KIND(PeaksOutOptional2)
        TINTORA_KIND(ShapeOutOptional)
        TINTORA_KIND(Illuminant)
        TINTORA_KIND(IlluminantLow8)
        TINTORA_KIND(Status)
        TINTORA_KIND(Response)
        TINTORA_KIND(IntValue)
        TINTORA_KIND(InkCount)
        TINTORA_KIND(PointCount)
        TINTORA_KIND(DoubleValue)
#undef TINTORA_KIND
    }
    // Reached by a value that has no case above; the function then still returns a valid string
    // that can be appended to the JSON.
    return "?";
}

namespace {

// The C type of an argument's elements (of the value itself for by-value kinds).
const char *ElementType(Kind k) {
    // By-value kinds are settled first: DoubleValue is the one double among them, and indices,
    // counts and other integers are int32_t. The switch below then deals with pointers alone.
    if (!IsPointer(k)) return k == Kind::DoubleValue ? "double" : "int32_t";
    switch (k) {
        case Kind::IntOut:
        case Kind::IntOutOptional:
        case Kind::TintsIn:
            return "int32_t";
        case Kind::TextOut:
            return "char";
        case Kind::PointsIn:
        case Kind::PointsOut:
            return "SpectralXPoint";
        case Kind::PolWeightsIn:
            return "PolWeights";
        default:
            return "double";
    }
}

// Text for the "returns" field of the JSON, telling a status code from a computed value and from
// no result at all.
const char *ResultName(ResultKind r) {
    switch (r) {
        case ResultKind::Status:
            return "status";
        case ResultKind::Value:
            return "value";
        case ResultKind::None:
            return "none";
    }
    return "?";
}

// Describes one argument as a JSON object. Rather than listing the scaling kinds again, it probes
// ElementCount() with counts of 1 and 2 and sees whether the answer moves. InkTriplesIn gives 6
// against 3, so it is written as count 3 per inkCount; TripleIn gives 3 both times and is written
// as a plain 3.
std::string ArgJson(const Arg &a) {
    const Kind k = a.kind;
    // A count that moves with the ink or point count is given per ink or point.
    const bool perInk = ElementCount(k, 2, 0) != ElementCount(k, 1, 0);
    // The ink count is held at 0 here, as the point count is above, so each probe reacts to one
    // count only.
    const bool perPoint = ElementCount(k, 0, 2) != ElementCount(k, 0, 1);
    // A by-value argument is one element, but ElementCount() would report 0 for it. For scaling
    // kinds the counts of 1 yield the size per ink or per point.
    const std::size_t count = !IsPointer(k) ? 1 : ElementCount(k, 1, 1);
    std::string s = std::string("{\"kind\": \"") + KindName(k) + "\", \"direction\": \"" +
                    (!IsPointer(k) ? "value"
                     : IsOutput(k) ? "out"
                                   : "in") +
                    "\", \"element\": \"" + ElementType(k) +
                    "\", \"count\": " + std::to_string(count);
    // No kind scales with both counts, so at most one "per" key is written; a kind that did would
    // produce the key twice in one object.
    if (perInk) s += ", \"per\": \"inkCount\"";
    if (perPoint) s += ", \"per\": \"pointCount\"";
    s += std::string(", \"optional\": ") + (IsOptionalPointer(k) ? "true" : "false") + "}";
    return s;
}

}  // namespace

// Writes the whole table as one JSON document with one export per line, in table order. Strings go
// in without escaping, which works because they are C++ identifiers and fixed words.
std::string ShapesJson() {
    std::string s = "{\"maxInkCount\": " + std::to_string(kMaxInkCount) +
                    ", \"maxPointCount\": " + std::to_string(TINTORA_MAX_SPECTRALX_POINTS) +
                    ", \"exports\": [\n";
    const std::vector<Export> &exports = Exports();
    for (std::size_t n = 0; n < exports.size(); ++n) {
        const Export &e = exports[n];
        s += std::string("{\"name\": \"") + e.name + "\", \"returns\": \"" + ResultName(e.result) +
             "\", \"args\": [";
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            // The separator goes in front of each argument but the first, so an export without
            // arguments gets an empty array.
            s += (i == 0 ? "" : ", ") + ArgJson(e.args[i]);
        }
        // JSON allows no trailing comma, so the last export ends without one. Comparing n + 1 with
        // the size avoids subtracting from an unsigned size.
        s += n + 1 < exports.size() ? "]},\n" : "]}\n";
    }
    return s + "]}\n";
}

namespace {

using K = Kind;
constexpr ResultKind kStatus = ResultKind::Status;
constexpr ResultKind kValue = ResultKind::Value;
constexpr ResultKind kNone = ResultKind::None;

// Makes a table argument with its baseline value, which is 0.0 when the row gives none. Integer
// kinds carry theirs as a double too, which represents every int32_t exactly.
Arg A(Kind k, double v = 0.0) { return Arg{k, v}; }

// Builds one row from a function given as a template argument, so the export is fixed at compile
// time and Invoke<F> becomes a separate function for each. Rows are ordinary, non-setter exports
// that write nothing on failure unless they say otherwise.
template <auto F>
Export Make(const char *name, ResultKind r, std::vector<Arg> args, bool setter = false,
            FailureWrites fw = FailureWrites::Nothing) {
    // The arity is derived from the function itself and not from args, so the row holds two
    // independent counts that can be compared.
    return Export{name, &Invoke<F>, Arity(F), r, setter, fw, std::move(args)};
}
// Takes the name once for both the function address and the string. It is variadic because the
// preprocessor splits a braced list such as {smp, ill, tOut} at its commas; __VA_ARGS__ puts the
// pieces back together.
#define E(name, ...) Make<&name>(#name, __VA_ARGS__)

// Lists arguments in the order of the export's parameters, since slots are matched by position.
// The setter flag matters to the tests: the concurrency test skips those rows and expects 82
// others, and the environment test resets the constants after calling one.
std::vector<Export> Build() {
    // Shorthands for arguments that recur in many rows. smp and ref are both spectra, but ref has
    // the optional kind, as dOpt has next to dOut.
    const Arg smp = A(K::SpectrumIn), ref = A(K::SpectrumInOptional), tri = A(K::TripleIn);
    const Arg tgt = A(K::TargetsIn), pw = A(K::PolWeightsIn);
    const Arg dOut = A(K::DoubleOut), dOpt = A(K::DoubleOutOptional), tOut = A(K::TripleOut);
    const Arg ill = A(K::Illuminant, 6), st1 = A(K::Status, 1);
    const Arg resp1 = A(K::Response, 1), resp3 = A(K::Response, 3);
    // The ink count must fit the ink arrays of its row: with 3, InkTriplesIn holds 9 doubles and
    // TintsIn 3 integers.
    const Arg one = A(K::DoubleValue, 1.0), tint50 = A(K::IntValue, 50), inks3 = A(K::InkCount, 3);
    return {
        E(ReflToXYZ, kStatus, {smp, ill, tOut}),
        E(ReflToCIELAB, kStatus, {smp, ill, tOut}),
        E(ReflToCIELCH, kStatus, {smp, ill, tOut}),
        E(XYZToCIELab, kStatus, {tri, ill, tOut}),
        E(XYZToCIELCH, kStatus, {tri, ill, tOut}),
        E(CIELabToCIELCH, kStatus, {tri, tOut}),
        E(ReflToDensity, kStatus, {smp, ref, st1, A(K::Response, 2), dOut}),
        E(ReflToDensities, kStatus, {smp, ref, st1, A(K::SetOut)}, false,
          FailureWrites::SetCleared),
        E(ReflToHueGray, kStatus, {smp, ref, st1, dOut, dOut}),
        E(ReflToDotArea, kStatus, {smp, smp, ref, st1, resp1, one, dOut}, false,
          FailureWrites::DotArea100),
        E(DensityToDotArea, kStatus, {A(K::DoubleValue, 1.5), A(K::DoubleValue, 0.5), one, dOut},
          false, FailureWrites::DotArea100),
        E(ReflToRGB, kStatus, {smp, ill, A(K::IntOut)}),
        E(GetNumIlluminantObservers, kValue, {}),
        E(GetNumStatuses, kValue, {}),
        E(GetNumResponses, kValue, {}),
        E(DetermineDensityResponse, kValue, {smp, st1, ref}),
        E(GetNormalizedDensityWeights, kStatus, {st1, resp1, A(K::WeightsOut), dOpt, dOpt, dOpt}),
        E(SetHiFiConstants, kNone,
          {A(K::PeaksIn3), A(K::ShapeInOptional), A(K::ShapeInOptional), A(K::ShapeInOptional)},
          true),
        E(GetHiFiConstants, kNone,
          {A(K::PeaksOutOptional3), A(K::ShapeOutOptional), A(K::ShapeOutOptional),
           A(K::ShapeOutOptional)}),
        E(SetHexachromeConstants, kNone,
          {A(K::PeaksIn2), A(K::ShapeInOptional), A(K::ShapeInOptional)}, true),
        E(GetHexachromeConstants, kNone,
          {A(K::PeaksOutOptional2), A(K::ShapeOutOptional), A(K::ShapeOutOptional)}),
        E(IsChromatic, kValue, {smp, A(K::IlluminantLow8, 7)}),
        E(CalculateSpectralXDensity, kStatus,
          {smp, ref, A(K::IntValue, 12), dOpt, A(K::IntOutOptional)}),
        E(FindMaxDensityPoints, kStatus, {smp, A(K::PointsOut), A(K::IntOut)}),
        E(ChooseBPWavelen, kValue, {smp, A(K::PointsIn), A(K::PointCount, 3)}),
        E(GetSpectralXConstants, kNone, {dOpt, dOpt, dOpt, dOpt, dOpt}),
        E(SetSpectralXConstants, kNone,
          {A(K::ConstIn, 2.0), A(K::ConstIn, 84.0), A(K::ConstIn, 1.0), A(K::ConstIn, 0.5),
           A(K::ConstIn, 0.1)},
          true),
        E(GetNumStatusResponses, kValue, {st1}),
        E(LabToDEcmc, kStatus, {tri, tri, A(K::DoubleValue, 2.0), one, dOut}, false,
          FailureWrites::ZeroWeight999),
        E(CombineInkColors, kStatus, {smp, smp, A(K::SpectrumOut)}),
        E(GetAChromaticConstants, kNone, {dOpt, dOpt, dOpt, dOpt}),
        E(SetAChromaticConstants, kNone,
          {A(K::ConstIn, 84.0), A(K::ConstIn, 14.0), A(K::ConstIn, 3.0), A(K::ConstIn, 11.0)},
          true),
        E(DensityToPrintContrast, kStatus, {A(K::DoubleValue, 1.4), A(K::DoubleValue, 1.05), dOut}),
        E(DensityToTrap, kStatus,
          {A(K::DoubleValue, 2.1), A(K::DoubleValue, 1.3), A(K::DoubleValue, 1.0), dOut}),
        E(DensityToHueGray, kStatus,
          {A(K::DoubleValue, 1.2), A(K::DoubleValue, 0.6), A(K::DoubleValue, 0.3), dOut, dOut}),
        E(ReflToPrintContrast, kStatus, {smp, smp, ref, st1, resp1, dOut}),
        E(ReflToTrap, kStatus, {smp, smp, smp, ref, st1, resp3, dOut}),
        E(XYZtoRGB, kStatus, {tri, A(K::IntOut)}),
        E(ReflToDotGain, kStatus, {smp, smp, ref, st1, resp1, one, tint50, dOut}, false,
          FailureWrites::DotArea100),
        E(DensityFromDotArea, kStatus,
          {A(K::DoubleValue, 1.5), A(K::DoubleValue, 70.0), one, dOut}),
        E(LabToDElab, kStatus, {tri, tri, dOut}),
        E(ReflToABErrorWeights, kStatus,
          {smp, smp, ill, A(K::CurveOutOptional), A(K::CurveOutOptional)}),
        E(ReflToXYZs, kStatus, {smp, ill, A(K::WeightsOut), A(K::WeightsOut), A(K::WeightsOut)}),
        E(LabToXYZ, kStatus, {tri, ill, tOut}),
        E(DensitytoIntegratedRefl, kStatus, {one, A(K::Status, 2), resp1, dOut}),
        E(ReflToPolIntercept, kStatus,
          {smp, A(K::DoubleValue, 0.2), A(K::DoubleValue, 0.3), A(K::DoubleValue, 0.4), dOut}),
        E(PolReflAdjust, kStatus, {smp, A(K::IntValue, 0), tgt, A(K::SpectrumOut), pw}),
        E(PolReflToDensity, kStatus, {smp, tgt, ref, tgt, pw, st1, resp1, dOut}),
        E(PolReflToDensities, kStatus, {smp, tgt, ref, tgt, pw, st1, A(K::SetOut)}, false,
          FailureWrites::SetCleared),
        E(PolReflToHueGray, kStatus, {smp, tgt, ref, tgt, pw, st1, dOut, dOut}),
        E(PolReflToDotArea, kStatus, {smp, tgt, smp, tgt, ref, tgt, pw, st1, resp1, one, dOut},
          false, FailureWrites::DotArea100),
        E(PolReflToDotGain, kStatus,
          {smp, tgt, smp, tgt, ref, tgt, pw, st1, resp1, one, tint50, dOut}, false,
          FailureWrites::DotArea100),
        E(PolReflToPrintContrast, kStatus, {smp, tgt, smp, tgt, ref, tgt, pw, st1, resp1, dOut}),
        E(PolReflToTrap, kStatus, {smp, tgt, smp, tgt, smp, tgt, ref, tgt, pw, st1, resp3, dOut}),
        E(PolDetermineDensityResponse, kValue, {smp, tgt, st1, ref, tgt, pw}),
        E(XYZToxyz, kStatus, {tri, dOut, dOut, dOut}, false, FailureWrites::Zeros),
        E(XYZToCIELUV, kStatus, {tri, ill, tOut}),
        E(ReflToCIELUV, kStatus, {smp, ill, tOut}),
        E(ReflToBrightness, kStatus, {smp, dOut}),
        E(Metamerism, kStatus, {smp, smp, ill, A(K::Illuminant, 0), dOut}),
        E(LabToDH, kStatus, {tri, tri, dOut}),
        E(LabToDE94, kStatus, {tri, tri, one, one, dOut}),
        E(ReflToDIN6172, kStatus, {smp, smp, ill, A(K::Illuminant, 0), dOut}),
        E(ReflToHunterLAB, kStatus, {smp, ill, tOut}),
        E(ReflToWhiteE313_98, kStatus, {smp, A(K::Illuminant, 7), dOut}, false,
          FailureWrites::WhitenessMinus999),
        E(CIEYxyToWhiteE313_98, kStatus, {tri, A(K::Illuminant, 7), dOut}, false,
          FailureWrites::WhitenessMinus999),
        E(ReflToCIEYxy, kStatus, {smp, ill, tOut}, false, FailureWrites::Zeros),
        E(XYZToCIEYxy, kStatus, {tri, ill, tOut}, false, FailureWrites::Zeros),
        E(Combine3InkColors, kStatus, {smp, smp, smp, A(K::SpectrumOut)}),
        E(LabToDE2000, kStatus, {tri, tri, one, one, dOut}),
        E(ColorAtEquivalentDensity, kStatus, {smp, smp, st1, A(K::SpectrumOut)}),
        E(VerbalColorDifference, kStatus,
          {smp, smp, ill, A(K::IntValue, 0), A(K::TextOut), A(K::TextOut), A(K::TextOut)}),
        E(CalculateTintColor, kStatus, {smp, smp, tint50, ill, A(K::IntOut)}),
        E(ReflToReflDensity, kStatus, {smp, st1, resp1, dOut}),
        E(CalculateCCRDensities, kStatus, {smp, ref, A(K::Status, 9), A(K::SetOut)}),
        E(EstimateReflsForTintColor, kStatus, {smp, tint50, smp, A(K::SpectrumOut)}),
        E(EstimateRefls, kStatus,
          {inks3, A(K::InkSpectraIn), A(K::TintsIn), smp, A(K::SpectrumOut)}),
        E(CombineInkColorsEx, kStatus, {tri, tri, tOut}),
        E(Combine3InkColorsEx, kStatus, {tri, tri, tri, tOut}),
        E(EstimateTintColor, kStatus, {tri, tint50, tri, tOut}),
        E(EstimateColor, kStatus, {inks3, A(K::InkTriplesIn), A(K::TintsIn), tri, tOut}),
        E(EstimateReflsEx, kStatus, {inks3, smp, ref, ref, A(K::TintsIn), smp, A(K::SpectrumOut)}),
        E(IsChromaticLCH, kValue, {tri}),
        E(EstimateReflsForTintColorForBestVisualColor, kStatus,
          {smp, tint50, smp, A(K::SpectrumOut)}),
        E(EstimateReflsForBestVisualColor, kStatus,
          {inks3, A(K::InkSpectraIn), A(K::TintsIn), smp, A(K::SpectrumOut)}),
        E(EstimateReflsExForBestVisualColor, kStatus,
          {inks3, smp, ref, ref, A(K::TintsIn), smp, A(K::SpectrumOut)}),
    };
}
#undef E

}  // namespace

// Overwrites all four families, so the result does not depend on what an earlier setter call
// stored. The environment test runs it before its sweep and after each setter case, which keeps
// one case's values out of the next. It changes state that other exports read, so it must not
// overlap calls on other threads.
void ResetConstantFamilies() {
    // The array lengths 3, 2 and 7 here are the counts ElementCount() gives for PeaksIn3, PeaksIn2
    // and ShapeInOptional.
    const double hifiPeaks[3] = {530.0, 630.0, 620.0};
    const double hexaPeaks[2] = {440.0, 630.0};
    const double shape[7] = {0.1, 0.5, 0.8, 1.0, 0.8, 0.5, 0.1};
    SetHiFiConstants(hifiPeaks, shape, shape, shape);
    SetHexachromeConstants(hexaPeaks, shape, shape);
    // These setters take a pointer to each constant, hence the named variables. The values equal
    // the ConstIn baselines of the SetSpectralXConstants row, and those below equal the
    // SetAChromaticConstants row.
    const double tolerance = 2.0, aux = 84.0, centre = 1.0, near = 0.5, far = 0.1;
    SetSpectralXConstants(&tolerance, &aux, &centre, &near, &far);
    const double l1 = 84.0, l2 = 14.0, c1 = 3.0, c2 = 11.0;
    SetAChromaticConstants(&l1, &l2, &c1, &c2);
}

// Built on the first call, which the language makes thread-safe for a local static, and never
// changed afterwards. References and pointers into the vector, such as the one a CallFrame keeps,
// therefore stay valid while tests run.
const std::vector<Export> &Exports() {
    static const std::vector<Export> exports = Build();
    return exports;
}

// Compares names exactly, including case: DensitytoIntegratedRefl is found only with its
// lower-case "to". The name must not be null, and the result points into the shared table, so the
// caller does not own it.
const Export *Find(const char *name) {
    for (const Export &e : Exports()) {
        if (std::strcmp(e.name, name) == 0) return &e;
    }
    // An unknown name gives null rather than an error, so a caller that is not sure of the name
    // has to check before dereferencing.
    return nullptr;
}

}  // namespace catalog
