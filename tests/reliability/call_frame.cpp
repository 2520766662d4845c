/*
 * Turns an export's argument descriptions into a ready argument list: scalars go straight into
 * their slots, and each pointer argument gets its own heap buffer, filled with the sentinel and
 * then, for inputs, with baseline data. Slots, buffers and sizes are parallel and indexed by
 * argument position. Tests may change slots or buffers, arm the outputs and make the call; the
 * remaining methods then read the output buffers to tell what was written.
 */
#include "call_frame.h"

#include <cmath>
#include <cstring>

namespace catalog {

namespace {

// Smooth measured-like reflectances in percent: a cyan, a magenta and a
// yellow ink on paper, and the paper itself.
struct BaselineSpectra {
    double s[4][TINTORA_NUM_WAVELENGTHS];
    BaselineSpectra() {
        for (int i = 0; i < TINTORA_NUM_WAVELENGTHS; ++i) {
            const double nm = 400.0 + 10.0 * i;
            // The bell is 1 at its centre and about 0.37 one width away, so cyan peaks at 6 + 60 =
            // 66 percent at 480 nm.
            auto bell = [nm](double centre, double width) {
                const double t = (nm - centre) / width;
                return std::exp(-t * t);
            };
            s[0][i] = 6.0 + 60.0 * bell(480.0, 60.0);                             // cyan
            s[1][i] = 8.0 + 70.0 * bell(430.0, 40.0) + 80.0 * bell(700.0, 60.0);  // magenta
            s[2][i] = 7.0 + 80.0 / (1.0 + std::exp(-(nm - 510.0) / 12.0));        // yellow
            s[3][i] = 86.0 + 3.0 * bell(450.0, 80.0);                             // paper
        }
    }
};

const BaselineSpectra &Spectra() {
    static const BaselineSpectra spectra;
    return spectra;
}

}  // namespace

// The mask wraps the index into the four rows, so index 4 gives cyan again.
const double *BaselineSpectrum(int which) { return Spectra().s[which & 3]; }

// Only a pointer to the export is kept, so the export must outlive the frame. The counts are
// collected in a pass of their own because array sizes depend on them wherever they stand in the
// argument list.
CallFrame::CallFrame(const Export &e)
    : export_(&e), slots_(e.args.size()), buffers_(e.args.size()), sizes_(e.args.size(), 0) {
    int32_t inkCount = 0, pointCount = 0;
    for (const Arg &a : e.args) {
        if (a.kind == Kind::InkCount) inkCount = static_cast<int32_t>(a.value);
        if (a.kind == Kind::PointCount) pointCount = static_cast<int32_t>(a.value);
    }
    // These counters make repeated arguments of one kind differ: the first triple is 50, 20, -30
    // and the second 55, 17, -26.
    int spectrum = 0, triple = 0, shape = 0;
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        const Arg &a = e.args[i];
        if (!IsPointer(a.kind)) {
            if (a.kind == Kind::DoubleValue) {
                slots_[i].d = a.value;
            } else {
                slots_[i].i = static_cast<int32_t>(a.value);
            }
            continue;
        }
        const std::size_t n = ElementCount(a.kind, inkCount, pointCount);
        sizes_[i] = n * ElementSize(a.kind);
        // An empty array still gets one byte, while its recorded size stays 0.
        buffers_[i].reset(new unsigned char[sizes_[i] ? sizes_[i] : 1]);
        std::memset(buffers_[i].get(), kSentinel, sizes_[i]);
        // The buffer keeps ownership, so setting the slot to null later neither frees the memory
        // nor stops the output checks from reading it.
        slots_[i].p = buffers_[i].get();
        double *d = reinterpret_cast<double *>(buffers_[i].get());
        switch (a.kind) {
            case Kind::SpectrumIn:
            case Kind::SpectrumInOptional:
                std::memcpy(d, BaselineSpectrum(spectrum++), sizeof(double) * n);
                break;
            case Kind::InkSpectraIn:
                // The quotient picks the ink and the remainder the band; with 31 bands, k = 40 is
                // band 9 of the second ink.
                for (std::size_t k = 0; k < n; ++k) {
                    d[k] = BaselineSpectrum(
                        static_cast<int>(k / TINTORA_NUM_WAVELENGTHS))[k % TINTORA_NUM_WAVELENGTHS];
                }
                break;
            case Kind::TripleIn:
                d[0] = 50.0 + 5.0 * triple;
                d[1] = 20.0 - 3.0 * triple;
                d[2] = -30.0 + 4.0 * triple;
                ++triple;
                break;
            case Kind::InkTriplesIn:
                for (std::size_t k = 0; k < n; ++k) d[k] = 20.0 + 7.0 * static_cast<double>(k);
                break;
            case Kind::TargetsIn: {
                const double targets[4] = {1.0e6, 1.2e6, 0.5e6, 0.6e6};
                std::memcpy(d, targets, sizeof(targets));
                break;
            }
            case Kind::ShapeInOptional: {
                const double shapes[2][7] = {{0.1, 0.5, 0.8, 1.0, 0.8, 0.5, 0.1},
                                             {0.2, 0.6, 0.9, 1.0, 0.9, 0.6, 0.2}};
                std::memcpy(d, shapes[shape++ & 1], sizeof(shapes[0]));
                break;
            }
            case Kind::PeaksIn3: {
                const double peaks[3] = {530.0, 630.0, 620.0};
                std::memcpy(d, peaks, sizeof(peaks));
                break;
            }
            case Kind::PeaksIn2: {
                const double peaks[2] = {440.0, 630.0};
                std::memcpy(d, peaks, sizeof(peaks));
                break;
            }
            case Kind::ConstIn:
                d[0] = a.value;
                break;
            case Kind::TintsIn: {
                // The copy below takes n values from this table, so n must not exceed 3.
                const int32_t tints[3] = {50, 30, 100};
                std::memcpy(buffers_[i].get(), tints, sizeof(int32_t) * n);
                break;
            }
            case Kind::PointsIn: {
                // Fewer than three points take the first ones; beyond three, the rest of the
                // buffer keeps the sentinel.
                SpectralXPoint points[3] = {{0.5, 8}, {0.6, 15}, {0.4, 22}};
                std::memcpy(buffers_[i].get(), points,
                            sizes_[i] < sizeof(points) ? sizes_[i] : sizeof(points));
                break;
            }
            case Kind::PolWeightsIn: {
                PolWeights w;
                for (int k = 0; k < 4; ++k) {
                    // The struct holds only pointers, so the frame owns the arrays. Growing the
                    // vector moves the owners but not the arrays, which keeps the stored addresses
                    // valid.
                    polArrays_.emplace_back(new double[TINTORA_NUM_WAVELENGTHS]);
                    for (int j = 0; j < TINTORA_NUM_WAVELENGTHS; ++j) {
                        polArrays_.back()[j] = 1000.0 + 50.0 * k + 10.0 * j;
                    }
                    w.weights[k] = polArrays_.back().get();
                }
                std::memcpy(buffers_[i].get(), &w, sizeof(w));
                break;
            }
            default:
                break;  // outputs keep the sentinel
        }
    }
}

// Writes to the buffer, not the slot, so an argument set to null stays null. Scalars have size 0
// and are left alone.
void CallFrame::FillDoubles(std::size_t arg, double v) {
    double *d = reinterpret_cast<double *>(buffers_[arg].get());
    for (std::size_t k = 0; k < sizes_[arg] / sizeof(double); ++k) d[k] = v;
}

// Needed again before a repeated call, since results of the previous one would otherwise count as
// written.
void CallFrame::ArmOutputs() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (IsOutput(export_->args[i].kind)) std::memset(buffers_[i].get(), kSentinel, sizes_[i]);
    }
}

// Compares byte by byte, so even a partly written double is noticed; an argument of size 0 counts
// as untouched.
bool CallFrame::Untouched(std::size_t arg) const {
    for (std::size_t k = 0; k < sizes_[arg]; ++k) {
        if (buffers_[arg][k] != kSentinel) return false;
    }
    return true;
}

bool CallFrame::AllOutputsUntouched() const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (IsOutput(export_->args[i].kind) && !Untouched(i)) return false;
    }
    return true;
}

// Joins the buffers in argument order without separators; an output whose slot is null still
// contributes its bytes, so the length does not change.
std::vector<unsigned char> CallFrame::OutputBytes() const {
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (IsOutput(export_->args[i].kind)) {
            bytes.insert(bytes.end(), buffers_[i].get(), buffers_[i].get() + sizes_[i]);
        }
    }
    return bytes;
}

}  // namespace catalog
