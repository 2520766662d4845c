// The bad-input sweep: every export, driven from the one catalog of
// arguments, with each pointer null in turn, each index at hostile values and
// each double at the awkward corners of IEEE arithmetic. Run under
// AddressSanitizer and UBSan it proves that no argument a host can pass makes
// the library read or write outside the caller's arrays or hit undefined
// behaviour; the assertions pin the failure contract (result 0, outputs as
// they were).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <string>

#include "call_frame.h"
#include "export_catalog.h"

namespace {

using catalog::CallFrame;
using catalog::Export;
using catalog::Kind;

std::string ArgName(const Export &e, std::size_t i) {
    return std::string(e.name) + " argument " + std::to_string(i + 1);
}

std::string ValueName(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool AllDoublesEqual(const unsigned char *bytes, std::size_t size, double value) {
    for (std::size_t k = 0; k + sizeof(double) <= size; k += sizeof(double)) {
        double v;
        std::memcpy(&v, bytes + k, sizeof v);
        if (!(v == value)) return false;
    }
    return true;
}

// True when every output of a failed call is untouched or holds the failure
// value that the header names for the export.
bool OutputsAsAllowed(const CallFrame &frame) {
    const Export &e = frame.exported();
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        if (!catalog::IsOutput(e.args[i].kind) || frame.Untouched(i)) continue;
        const unsigned char *b = const_cast<CallFrame &>(frame).Buffer(i);
        const std::size_t size = frame.BufferSize(i);
        const Kind k = e.args[i].kind;
        bool named = false;
        switch (e.failureWrites) {
            case catalog::FailureWrites::WhitenessMinus999:
                named = k == Kind::DoubleOut && AllDoublesEqual(b, size, -999.0);
                break;
            case catalog::FailureWrites::DotArea100:
                named = k == Kind::DoubleOut && AllDoublesEqual(b, size, 100.0);
                break;
            case catalog::FailureWrites::ZeroWeight999:
                named = k == Kind::DoubleOut && AllDoublesEqual(b, size, 999.0);
                break;
            case catalog::FailureWrites::SetCleared:
                named = k == Kind::SetOut && AllDoublesEqual(b, size, 0.0);
                break;
            case catalog::FailureWrites::Zeros:
                named = AllDoublesEqual(b, size, 0.0);
                break;
            case catalog::FailureWrites::Nothing:
                break;
        }
        if (!named) return false;
    }
    return true;
}

// A call that reports failure must have written nothing but the header's
// failure values, whatever made it fail: a null pointer, an index, or a
// value (a zero divisor, a NaN, an overflow).
void ExpectFailureContract(const CallFrame &frame, int64_t result, const std::string &what) {
    if (frame.exported().result != catalog::ResultKind::Status) return;
    EXPECT_TRUE(result == 0 || result == 1) << what << ": result " << result;
    if (result == 0) {
        EXPECT_TRUE(OutputsAsAllowed(frame))
            << what << " failed and wrote an output that its header line does not name";
    }
}

TEST(ExportCatalog, DescribesEveryExportOnceWithItsDeclaredArity) {
    std::set<std::string> names;
#define TINTORA_EXPORT(name, ordinal, bytes) names.insert(#name);
#include "frame/export_list.h"
#undef TINTORA_EXPORT
    ASSERT_EQ(catalog::Exports().size(), 86u);
    std::set<std::string> described;
    for (const Export &e : catalog::Exports()) {
        EXPECT_EQ(e.arity, e.args.size()) << e.name;
        EXPECT_TRUE(described.insert(e.name).second) << e.name;
    }
    EXPECT_EQ(described, names);
}

TEST(BadInputSweep, BaselineCallsSucceed) {
    for (const Export &e : catalog::Exports()) {
        if (e.result != catalog::ResultKind::Status) continue;
        // The whiteness of a chromatic ink lies outside its valid range.
        if (e.failureWrites == catalog::FailureWrites::WhitenessMinus999) continue;
        CallFrame frame(e);
        EXPECT_EQ(frame.Call(), 1) << e.name;
    }
    catalog::ResetConstantFamilies();
}

TEST(BadInputSweep, EachRequiredNullPointerFailsAndWritesNothing) {
    for (const Export &e : catalog::Exports()) {
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            const Kind k = e.args[i].kind;
            if (!catalog::IsPointer(k)) continue;
            CallFrame frame(e);
            frame.SetNull(i);
            frame.ArmOutputs();
            const int64_t result = frame.Call();
            if (e.setter) {
                catalog::ResetConstantFamilies();
                continue;
            }
            if (catalog::IsOptionalPointer(k)) {
                if (e.result == catalog::ResultKind::Status) {
                    EXPECT_TRUE(result == 0 || result == 1) << ArgName(e, i);
                }
                continue;
            }
            if (e.result != catalog::ResultKind::None) {
                EXPECT_EQ(result, 0) << ArgName(e, i);
            }
            EXPECT_TRUE(OutputsAsAllowed(frame)) << ArgName(e, i) << " wrote an output";
        }
    }
}

// One past the range is the smallest invalid value above; the others reach
// the ends of int32 where a careless subtraction or table index overflows.
TEST(BadInputSweep, HostileIndicesFailAndWriteNothing) {
    for (const Export &e : catalog::Exports()) {
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            const Kind k = e.args[i].kind;
            int32_t onePast;
            switch (k) {
                case Kind::Illuminant:
                    onePast = TINTORA_NUM_ILLUMINANT_OBSERVERS;
                    break;
                case Kind::Status:
                    onePast = TINTORA_NUM_STATUSES;
                    break;
                case Kind::Response:
                    onePast = TINTORA_NUM_RESPONSES;
                    break;
                case Kind::InkCount:
                    onePast = 4;
                    break;
                default:
                    continue;
            }
            for (int32_t v : {INT_MIN, -1, onePast, 1000000, INT_MAX}) {
                CallFrame frame(e);
                frame.SetInt(i, v);
                frame.ArmOutputs();
                const int64_t result = frame.Call();
                EXPECT_EQ(result, 0) << ArgName(e, i) << " = " << v;
                EXPECT_TRUE(OutputsAsAllowed(frame)) << ArgName(e, i) << " = " << v;
            }
        }
    }
}

// Arguments without a range of their own (modes, tints, explicit wavelength
// indices, the low-byte illuminant, point counts within the array) must
// still not crash or overflow at any value.
TEST(BadInputSweep, UnrangedIntegersStayDefined) {
    for (const Export &e : catalog::Exports()) {
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            const Kind k = e.args[i].kind;
            if (k != Kind::IntValue && k != Kind::IlluminantLow8 && k != Kind::PointCount) continue;
            const std::initializer_list<int32_t> wide = {
                INT_MIN, -1000000, -101, -1, 0, 1, 2, 29, 30, 31, 101, 1000000, INT_MAX};
            const std::initializer_list<int32_t> counts = {INT_MIN, -1, 0, 1, 2, 3};
            for (int32_t v : (k == Kind::PointCount ? counts : wide)) {
                CallFrame frame(e);
                frame.SetInt(i, v);
                const int64_t result = frame.Call();
                ExpectFailureContract(frame, result, ArgName(e, i) + " = " + std::to_string(v));
            }
            if (e.setter) catalog::ResetConstantFamilies();
        }
    }
}

// Doubles at the corners of IEEE arithmetic, by value and filling whole
// input arrays (spectra, triples, targets, weights, shapes, peaks,
// constants). Results may be infinities or NaN; they may not be crashes,
// reads outside the arrays or undefined conversions.
TEST(BadInputSweep, HostileDoublesStayDefined) {
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),  inf,   -inf,   0.0, -0.0,
                             std::numeric_limits<double>::denorm_min(), 1e308, -1e308, 1e6, -1e6};
    for (const Export &e : catalog::Exports()) {
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            const Kind k = e.args[i].kind;
            const bool byValue = k == Kind::DoubleValue;
            if (!byValue && !catalog::IsDoubleInput(k)) continue;
            for (double v : values) {
                CallFrame frame(e);
                if (byValue) {
                    frame.SetDouble(i, v);
                } else {
                    frame.FillDoubles(i, v);
                }
                const int64_t result = frame.Call();
                ExpectFailureContract(frame, result, ArgName(e, i) + " = " + ValueName(v));
                if (e.setter) catalog::ResetConstantFamilies();
            }
        }
    }
}

// A hostile value in one spectrum sample, the rest well-formed: the paths
// that search a spectrum (band gathering, automatic wavelength choice,
// brightest segment) see a single outlier rather than a flat line.
TEST(BadInputSweep, SingleHostileSampleInEachSpectrum) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), -1e308, 0.0, 1e6};
    for (const Export &e : catalog::Exports()) {
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            const Kind k = e.args[i].kind;
            if (k != Kind::SpectrumIn && k != Kind::SpectrumInOptional) continue;
            for (int sample : {0, 1, 2, 9, 15, 28, 29, 30}) {
                for (double v : values) {
                    CallFrame frame(e);
                    double *d = reinterpret_cast<double *>(frame.Buffer(i));
                    d[sample] = v;
                    const int64_t result = frame.Call();
                    ExpectFailureContract(
                        frame, result,
                        ArgName(e, i) + " sample " + std::to_string(sample) + " = " + ValueName(v));
                }
            }
        }
    }
}

}  // namespace
