// A call of one export with every pointer argument in a heap buffer of
// exactly the size the export may touch, so that AddressSanitizer reports any
// access beyond it. The frame starts from well-formed baseline arguments; a
// test then replaces one argument at a time.
#ifndef TINTORA_TESTS_RELIABILITY_CALL_FRAME_H
#define TINTORA_TESTS_RELIABILITY_CALL_FRAME_H

#include <cstdint>
#include <memory>
#include <vector>

#include "export_catalog.h"

namespace catalog {

// Sentinel byte of unwritten outputs: 0xA5 repeated is a NaN-free, unusual
// double (about -1.1e-130) and a negative int.
constexpr unsigned char kSentinel = 0xA5;

class CallFrame {
  public:
    explicit CallFrame(const Export &e);

    const Export &exported() const { return *export_; }
    std::size_t size() const { return slots_.size(); }

    // Argument values.
    void SetNull(std::size_t arg) { slots_[arg].p = nullptr; }
    void SetInt(std::size_t arg, int32_t v) { slots_[arg].i = v; }
    void SetDouble(std::size_t arg, double v) { slots_[arg].d = v; }
    // Fills every double of an input array argument with v.
    void FillDoubles(std::size_t arg, double v);
    unsigned char *Buffer(std::size_t arg) { return buffers_[arg].get(); }
    std::size_t BufferSize(std::size_t arg) const { return sizes_[arg]; }

    // Writes the sentinel into every output buffer.
    void ArmOutputs();
    // True when the output buffer still holds only the sentinel.
    bool Untouched(std::size_t arg) const;
    // True when every output buffer still holds only the sentinel.
    bool AllOutputsUntouched() const;

    int64_t Call() const { return export_->invoke(slots_.data()); }
    const std::vector<Slot> &slots() const { return slots_; }

    // The bytes of all output buffers, for bit-for-bit comparisons.
    std::vector<unsigned char> OutputBytes() const;

  private:
    const Export *export_;
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<unsigned char[]>> buffers_;
    std::vector<std::size_t> sizes_;
    std::vector<std::unique_ptr<double[]>> polArrays_;
};

// Realistic spectra used as baseline inputs: argument position k gets
// BaselineSpectrum(k % 4).
const double *BaselineSpectrum(int which);

}  // namespace catalog

#endif
