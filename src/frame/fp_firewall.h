// The floating-point firewall at the library's public boundary.
//
// Every public entry point (the 86 exports, each entry point of the batch
// library and each worker thread it starts) opens a FpFirewall at its top:
//
//     tintora::FpFirewall firewall;
//
// The firewall makes the body run in the one environment the library computes
// in (exceptions masked, round to nearest, no flush-to-zero or
// denormals-are-zero, x87 at 64-bit precision) and gives the caller its own
// environment back on leaving the scope. It is header-only so that the batch
// library, which links the export module, can use it as well.
//
// This first form only fixes the interface that entry points use; the
// environment switch itself arrives with the firewall's implementation.
#ifndef TINTORA_FRAME_FP_FIREWALL_H
#define TINTORA_FRAME_FP_FIREWALL_H

namespace tintora {

class FpFirewall {
  public:
    FpFirewall() noexcept {}
    ~FpFirewall() {}
    FpFirewall(const FpFirewall &) = delete;
    FpFirewall &operator=(const FpFirewall &) = delete;
};

}  // namespace tintora

#endif
