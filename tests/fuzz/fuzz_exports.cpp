// libFuzzer target over all 86 exports. The input is decoded into a short
// sequence of calls: which export, then each argument as its kind in the
// catalog says (null or not, values in or out of range, arrays of exactly the
// length the export may read, hostile doubles). Setters are interleaved with
// the other exports, and the constant families are reset at the start of each
// input so that every input replays alike.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "../reliability/export_catalog.h"

namespace {

using catalog::Export;
using catalog::Kind;

// Turns the fuzz bytes into at most eight export calls per input. The entry point picks a catalog
// entry, Build fills one slot per argument and gives the memory behind the pointers to a Call, and
// invoke runs on those slots before the Call is destroyed. Build draws the counts first because
// they size the arrays, then the other arguments in order. Constants changed by a setter stay in
// force for the later calls of the same input, so a sequence can reach states that a single call
// cannot.
double HostileDouble(FuzzedDataProvider &in) {
    static const double special[] = {std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     0.0,
                                     -0.0,
                                     std::numeric_limits<double>::denorm_min(),
                                     1e308,
                                     -1e308,
                                     1e6,
                                     -1e6,
                                     100.0,
                                     1e-5};
    // The draw has four outcomes but two labels, so 2 and 3 both land in the default branch and
    // about half of the values are physical.
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return special[in.ConsumeIntegralInRange<std::size_t>(0, std::size(special) - 1)];
        case 1:
            // This covers the finite range of double; NaN and the infinities come only from the
            // table above.
            return in.ConsumeFloatingPoint<double>();
        default:
            // Mostly physical values, so that deep paths are reached.
            return in.ConsumeFloatingPointInRange<double>(-5.0, 150.0);
    }
}

int32_t IndexValue(FuzzedDataProvider &in, int32_t range) {
    // Seven draws in eight stay in range: with range 10 they give 0 to 9. The eighth takes any
    // 32-bit value, negative ones included.
    if (in.ConsumeIntegralInRange<int>(0, 7) != 0)
        return in.ConsumeIntegralInRange<int32_t>(0, range - 1);
    return in.ConsumeIntegral<int32_t>();
}

// The slots hold raw pointers into the blocks that buffers owns, so a Call must live until invoke
// returns. Growing buffers moves the owning pointers but not the blocks, so addresses already
// stored in slots stay valid.
struct Call {
    std::vector<catalog::Slot> slots;
    std::vector<std::unique_ptr<unsigned char[]>> buffers;
};

void FillDoubles(FuzzedDataProvider &in, double *d, std::size_t n) {
    // Either a smooth spectrum-like fill with a few hostile samples, or raw values.
    if (in.ConsumeBool()) {
        const double base = in.ConsumeFloatingPointInRange<double>(0.0, 120.0);
        const double slope = in.ConsumeFloatingPointInRange<double>(-4.0, 4.0);
        for (std::size_t k = 0; k < n; ++k) d[k] = base + slope * static_cast<double>(k);
        // Up to three samples are replaced, fewer if an index is drawn twice. The test of n keeps
        // n - 1 from wrapping round for an empty array.
        for (int hits = in.ConsumeIntegralInRange<int>(0, 3); hits > 0 && n > 0; --hits) {
            d[in.ConsumeIntegralInRange<std::size_t>(0, n - 1)] = HostileDouble(in);
        }
    } else {
        for (std::size_t k = 0; k < n; ++k) d[k] = HostileDouble(in);
    }
}

unsigned char *NewBuffer(Call &c, std::size_t bytes) {
    // The block has exactly the requested size, so an instrumented read past the end is reported.
    // A request for 0 bytes still gets one byte.
    c.buffers.emplace_back(new unsigned char[bytes ? bytes : 1]);
    // Gives defined contents to arrays that Build does not fill, such as outputs.
    std::memset(c.buffers.back().get(), 0xA5, bytes);
    return c.buffers.back().get();
}

void Build(FuzzedDataProvider &in, const Export &e, Call &c) {
    c.slots.resize(e.args.size());
    // Counts first: they size the arrays of the call.
    int32_t inkCount = 0, pointCount = 0;
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        if (e.args[i].kind == Kind::InkCount) {
            // Half of the draws are the valid counts 1 to 3, the rest any 32-bit value.
            inkCount = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(1, 3)
                                        : in.ConsumeIntegral<int32_t>();
            c.slots[i].i = inkCount;
        } else if (e.args[i].kind == Kind::PointCount) {
            pointCount = in.ConsumeIntegralInRange<int32_t>(-2, 20);
            c.slots[i].i = pointCount;
        }
    }
    // Counts outside 1 to 3 size the arrays as for no inks: 2 stays 2, while -5, 0 and 4 become 0.
    // The slot keeps the raw count, which could be far too large to allocate for.
    const int32_t inksRead = inkCount < 1 ? 0 : (inkCount > 3 ? 0 : inkCount);
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        const Kind k = e.args[i].kind;
        switch (k) {
            case Kind::InkCount:
            case Kind::PointCount:
                continue;
            case Kind::Illuminant:
                c.slots[i].i = IndexValue(in, TINTORA_NUM_ILLUMINANT_OBSERVERS);
                continue;
            case Kind::IlluminantLow8:
                c.slots[i].i = in.ConsumeIntegral<int32_t>();
                continue;
            case Kind::Status:
                c.slots[i].i = IndexValue(in, TINTORA_NUM_STATUSES);
                continue;
            case Kind::Response:
            case Kind::IntValue:
                // Responses double as wavelengths (status 4) and indices (5, 9).
                c.slots[i].i = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-2, 720)
                                                : in.ConsumeIntegral<int32_t>();
                continue;
            case Kind::DoubleValue:
                c.slots[i].d = HostileDouble(in);
                continue;
            default:
                break;
        }
        // A pointer: null now and then, required or not.
        if (in.ConsumeIntegralInRange<int>(0, 15) == 0) {
            c.slots[i].p = nullptr;
            continue;
        }
        const std::size_t n = catalog::ElementCount(k, inksRead, pointCount);
        const std::size_t bytes = n * catalog::ElementSize(k);
        unsigned char *b = NewBuffer(c, bytes);
        c.slots[i].p = b;
        if (catalog::IsDoubleInput(k)) {
            FillDoubles(in, reinterpret_cast<double *>(b), n);
        } else if (k == Kind::TintsIn) {
            for (std::size_t t = 0; t < n; ++t) {
                const int32_t v = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-1, 101)
                                                   : in.ConsumeIntegral<int32_t>();
                std::memcpy(b + t * sizeof v, &v, sizeof v);
            }
        } else if (k == Kind::PointsIn) {
            for (std::size_t t = 0; t < n; ++t) {
                SpectralXPoint p;
                p.density = HostileDouble(in);
                p.wavelengthIndex = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(0, 30)
                                                     : in.ConsumeIntegral<int32_t>();
                // Entries are 12 bytes long, so the second starts at byte 12, where a double is
                // not aligned to 8. Copying bytes avoids a misaligned store.
                std::memcpy(b + t * sizeof p, &p, sizeof p);
            }
        } else if (k == Kind::PolWeightsIn) {
            PolWeights w;
            for (int a = 0; a < 4; ++a) {
                if (in.ConsumeIntegralInRange<int>(0, 7) == 0) {
                    w.weights[a] = nullptr;
                    continue;
                }
                // This may grow the list of buffers, but b still points to its own block. The Call
                // owns the new array, which therefore outlives the local w.
                double *arr = reinterpret_cast<double *>(NewBuffer(c, 31 * sizeof(double)));
                FillDoubles(in, arr, 31);
                w.weights[a] = arr;
            }
            std::memcpy(b, &w, sizeof w);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    catalog::ResetConstantFamilies();
    const std::vector<Export> &exports = catalog::Exports();
    // Stops once the bytes are used up, because an empty provider would only go on returning the
    // same default choices.
    for (int calls = 0; calls < 8 && in.remaining_bytes() > 0; ++calls) {
        const Export &e = exports[in.ConsumeIntegralInRange<std::size_t>(0, exports.size() - 1)];
        Call c;
        Build(in, e, c);
        e.invoke(c.slots.data());
    }
    return 0;
}
