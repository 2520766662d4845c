// One description of every export's arguments: for each argument a kind that
// says what it points at (and how many elements), which way it goes, whether
// a null is tested, optional, or left to the caller, and for index and value
// arguments a well-formed baseline value. A generic invoker built from the
// header's declaration calls the export with one slot per argument, so no
// export's call is written out by hand.
//
// This is the source of the exports' argument shapes; every other
// description of them is driven from it or checked against it:
// - the bad-input sweep, the fuzzer, the concurrency and floating-point
//   environment tests and golden_dump's "<name>:catalog" hashes run from it;
//   test_bad_input_sweep checks it against the export list and each
//   declaration's arity;
// - the batch item roles (batch/src/item_forms.def, and the kernel forms in
//   tests/batch/batch_form_table.h): tests/batch/test_item_form.cpp checks
//   every role against its argument's kind, and the result kind;
// - the Python table (python/tintora/_table.py): export_shapes.json is this
//   table written out (test_export_catalog fails while it is stale), and
//   tests/python/test_shapes.py checks every form's widths, dtypes and
//   optional arguments against it, and each kind's element type against the
//   declarations in tintora.h;
// - golden_dump.cpp and tests/windows/export_cases.c call the exports by
//   hand: the compiler checks those calls against tintora.h; a second DUMP or
//   CASE of an export fails their build, as does an export of the export
//   list without a CASE, and golden_dump refuses to run without a dump for
//   each; the sizes of their buffers are not compared with this table.
#ifndef TINTORA_TESTS_RELIABILITY_EXPORT_CATALOG_H
#define TINTORA_TESTS_RELIABILITY_EXPORT_CATALOG_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tintora.h"

namespace catalog {

enum class Kind : uint8_t {
    // Input arrays of doubles.
    SpectrumIn,          // 31, required
    SpectrumInOptional,  // 31, may be null (a paper reference, an ink that defaults to zeros)
    TripleIn,            // 3, required
    TargetsIn,           // PolTargets: 4, required
    ShapeInOptional,     // band shape: 7, may be null
    PeaksIn3,            // 3 band peaks in nm, required
    PeaksIn2,            // 2 band peaks in nm, required
    ConstIn,             // one double of a constant family, required
    InkSpectraIn,        // inkCount * 31, required
    InkTriplesIn,        // inkCount * 3, required
    // Input arrays of other types.
    TintsIn,       // inkCount int32 percentages, required
    PointsIn,      // pointCount SpectralXPoint, required when pointCount > 1
    PolWeightsIn,  // PolWeights with four arrays of 31, required
    // Outputs.
    SpectrumOut,        // 31, required
    TripleOut,          // 3, required
    SetOut,             // DensitySet: 9, required
    DoubleOut,          // 1, required
    DoubleOutOptional,  // 1, may be null
    IntOut,             // 1 int32, required
    IntOutOptional,     // 1 int32, may be null
    TextOut,            // 11 chars, required
    PointsOut,          // 15 SpectralXPoint, required
    CurveOutOptional,   // 31 doubles, may be null (one of a pair that may not both be null)
    WeightsOut,         // 31 doubles, required
    PeaksOutOptional3,  // 3 doubles, may be null
    PeaksOutOptional2,  // 2 doubles, may be null
    ShapeOutOptional,   // 7 doubles, may be null
    // Values passed by value.
    Illuminant,      // IlluminantObserver 0..17
    IlluminantLow8,  // IlluminantObserver taken from the low eight bits
    Status,          // DensityStatus 0..9
    Response,        // DensityResponse (range fixed by the baseline status)
    IntValue,        // any other int: a mode, a tint, a wavelength index
    InkCount,        // 1..3, sizes the ink arrays
    PointCount,      // number of entries in the PointsIn argument
    DoubleValue,     // a double by value
};

constexpr bool IsPointer(Kind k) { return k < Kind::Illuminant; }
constexpr bool IsOutput(Kind k) { return k >= Kind::SpectrumOut && k < Kind::Illuminant; }
constexpr bool IsOptionalPointer(Kind k) {
    return k == Kind::SpectrumInOptional || k == Kind::ShapeInOptional ||
           k == Kind::DoubleOutOptional || k == Kind::IntOutOptional ||
           k == Kind::CurveOutOptional || k == Kind::PeaksOutOptional3 ||
           k == Kind::PeaksOutOptional2 || k == Kind::ShapeOutOptional;
}
// Inputs whose elements are doubles (the hostile-value sweep fills these).
constexpr bool IsDoubleInput(Kind k) { return k <= Kind::InkTriplesIn; }

// Number of elements a pointer argument points at; counts come from the
// call's InkCount and PointCount values.
std::size_t ElementCount(Kind k, int32_t inkCount, int32_t pointCount);
// Bytes per element.
std::size_t ElementSize(Kind k);

// The most inks an InkCount gives, so the rows of the ink arrays.
constexpr int32_t kMaxInkCount = 3;

// The kind's name as written in this header.
const char *KindName(Kind k);

// The shapes of every export as JSON, one export per line, for the checks
// outside C++: per argument its kind, direction ("in", "out" or "value"),
// element type, element count (per ink or per point where "per" says so)
// and whether it may be null.
std::string ShapesJson();

struct Arg {
    Kind kind;
    double value;  // baseline for value kinds (ints stored exactly)
};

// What a failing call may write although it fails: the failure values that
// the public header names on the export's line.
enum class FailureWrites : uint8_t {
    Nothing,
    WhitenessMinus999,  // the whiteness output receives -999.0
    SetCleared,         // the density set was cleared to zeros before the failure
    DotArea100,         // a zero or NaN Yule-Nielsen n writes 100.0
    ZeroWeight999,      // LabToDEcmc: a zero weight writes 999.0
    Zeros,              // a zero or NaN sum writes 0.0 into every output
};

enum class ResultKind : uint8_t {
    Status,  // 1 success, 0 failure
    Value,   // a count, response, position or flag: 0 also on failure
    None,    // the void accessors
};

union Slot {
    void *p;
    int32_t i;
    double d;
};

using Invoker = int64_t (*)(const Slot *slots);

struct Export {
    const char *name;
    Invoker invoke;
    std::size_t arity;  // from the declaration; must equal args.size()
    ResultKind result;
    bool setter;  // changes process-wide state
    FailureWrites failureWrites;
    std::vector<Arg> args;
};

// Puts the four constant families back to their built-in values through the
// setters. The achromatic line is rebuilt from its default points, which
// gives a slope that differs from the load value in the 15th decimal.
void ResetConstantFamilies();

// The 86 exports, in the order of the export list.
const std::vector<Export> &Exports();
const Export *Find(const char *name);

// ---- Generic invocation from the declaration ------------------------------

template <class T>
T FromSlot(const Slot &s) {
    if constexpr (std::is_pointer<T>::value) {
        return static_cast<T>(s.p);
    } else if constexpr (std::is_same<T, double>::value) {
        return s.d;
    } else {
        static_assert(std::is_same<T, int32_t>::value, "unexpected argument type");
        return s.i;
    }
}

template <class R, class... A, std::size_t... I>
int64_t CallWith(R(TINTORA_CALL *f)(A...), const Slot *s, std::index_sequence<I...>) {
    if constexpr (std::is_void<R>::value) {
        f(FromSlot<A>(s[I])...);
        return 0;
    } else {
        return f(FromSlot<A>(s[I])...);
    }
}

template <class R, class... A>
constexpr std::size_t Arity(R(TINTORA_CALL *)(A...)) {
    return sizeof...(A);
}

template <auto F>
int64_t Invoke(const Slot *s) {
    return CallWith(F, s, std::make_index_sequence<Arity(F)>());
}

}  // namespace catalog

#endif
