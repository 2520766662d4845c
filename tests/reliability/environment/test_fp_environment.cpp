// Every export called from inside the floating-point environments that real
// hosts run with: exceptions unmasked one by one and all together, each
// rounding mode, flush-to-zero, denormals-are-zero and both. On the baseline
// arguments and on the hostile ones of the bad-input sweep (null pointers,
// indices out of range, NaN, infinities, zeros, subnormals, huge values) each
// call must give the bits of the default-environment call, deliver no SIGFPE,
// and leave the caller's control registers, and in every non-default
// environment its status flags too, exactly as they were before the call.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../call_frame.h"
#include "../export_catalog.h"
#include "../fp_environments.h"

namespace {

using catalog::CallFrame;
using catalog::Export;
using catalog::Kind;

// One call: an export's baseline frame with at most one argument changed.
struct Case {
    const Export *e;
    enum class Change { None, Null, Int, Double, FillDoubles, OneSample } change;
    std::size_t arg;
    int32_t i;
    double d;
    int sample;

    std::unique_ptr<CallFrame> Frame() const {
        std::unique_ptr<CallFrame> f(new CallFrame(*e));
        switch (change) {
            case Change::None:
                break;
            case Change::Null:
                f->SetNull(arg);
                break;
            case Change::Int:
                f->SetInt(arg, i);
                break;
            case Change::Double:
                f->SetDouble(arg, d);
                break;
            case Change::FillDoubles:
                f->FillDoubles(arg, d);
                break;
            case Change::OneSample:
                reinterpret_cast<double *>(f->Buffer(arg))[sample] = d;
                break;
        }
        f->ArmOutputs();
        return f;
    }
    std::string Describe() const {
        std::string s = e->name;
        if (change == Change::None) return s + " (baseline)";
        s += " argument " + std::to_string(arg + 1);
        switch (change) {
            case Change::Null:
                return s + " null";
            case Change::Int:
                return s + " = " + std::to_string(i);
            case Change::OneSample:
                return s + "[" + std::to_string(sample) + "] = " + std::to_string(d);
            default:
                return s + " = " + std::to_string(d);
        }
    }
};

std::vector<Case> AllCases() {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double hostile[] = {
        nan,   inf,    -inf, 0.0, -0.0, std::numeric_limits<double>::denorm_min(),
        1e308, -1e308, 1e6,  -1e6};
    std::vector<Case> cases;
    using C = Case::Change;
    for (const Export &e : catalog::Exports()) {
        cases.push_back({&e, C::None, 0, 0, 0.0, 0});
        for (std::size_t a = 0; a < e.args.size(); ++a) {
            const Kind k = e.args[a].kind;
            if (catalog::IsPointer(k)) cases.push_back({&e, C::Null, a, 0, 0.0, 0});
            if (k == Kind::Illuminant || k == Kind::Status || k == Kind::Response ||
                k == Kind::InkCount || k == Kind::IntValue || k == Kind::IlluminantLow8) {
                for (int32_t v : {INT_MIN, -1, 0, 1, 9, 18, 30, 31, 101, INT_MAX}) {
                    cases.push_back({&e, C::Int, a, v, 0.0, 0});
                }
            }
            if (k == Kind::DoubleValue) {
                for (double v : hostile) cases.push_back({&e, C::Double, a, 0, v, 0});
            }
            if (catalog::IsDoubleInput(k)) {
                for (double v : hostile) cases.push_back({&e, C::FillDoubles, a, 0, v, 0});
            }
            if (k == Kind::SpectrumIn || k == Kind::SpectrumInOptional) {
                for (int sample : {0, 15, 30}) {
                    for (double v : {nan, inf, 0.0, 1e-310, 1e6}) {
                        cases.push_back({&e, C::OneSample, a, 0, v, sample});
                    }
                }
            }
        }
    }
    return cases;
}

// The frames whose results depend on the four constant families: after a
// setter call their outputs show what the setter stored.
std::vector<unsigned char> ConstantFamiliesDigest() {
    std::vector<unsigned char> bytes;
    for (const char *name : {"GetHiFiConstants", "GetHexachromeConstants", "GetSpectralXConstants",
                             "GetAChromaticConstants", "ReflToDensities", "IsChromatic",
                             "CalculateSpectralXDensity"}) {
        for (int32_t status : {6, 7}) {
            CallFrame f(*catalog::Find(name));
            if (std::string(name) == "ReflToDensities") {
                f.SetInt(2, status);
            } else if (status == 7) {
                continue;
            }
            const int64_t r = f.Call();
            const std::vector<unsigned char> out = f.OutputBytes();
            bytes.insert(bytes.end(), reinterpret_cast<const unsigned char *>(&r),
                         reinterpret_cast<const unsigned char *>(&r) + sizeof r);
            bytes.insert(bytes.end(), out.begin(), out.end());
        }
    }
    return bytes;
}

struct Outcome {
    bool trapped = false;
    int64_t result = 0;
    std::vector<unsigned char> outputs;
    fpenv::State before, after;
};

// Runs the case inside env (nullptr: the default environment).
Outcome RunCase(const Case &c, const fpenv::Environment *env, bool presetFlags) {
    std::unique_ptr<CallFrame> frame = c.Frame();
    Outcome o;
    const bool completed = fpenv::SigfpeGuard::Guarded([&] {
        if (env) fpenv::Apply(*env, presetFlags);
        o.before = fpenv::Read();
        o.result = frame->Call();
        o.after = fpenv::Read();
        fpenv::Default();
    });
    o.trapped = !completed;
    o.outputs = frame->OutputBytes();
    if (c.e->setter) {
        const std::vector<unsigned char> digest = ConstantFamiliesDigest();
        o.outputs.insert(o.outputs.end(), digest.begin(), digest.end());
        catalog::ResetConstantFamilies();
    }
    return o;
}

TEST(FpEnvironment, EveryExportGivesTheDefaultBitsAndTheCallersEnvironmentBack) {
    fpenv::SigfpeGuard guard;
    catalog::ResetConstantFamilies();
    const std::vector<Case> cases = AllCases();
    const auto &environments = fpenv::HostileEnvironments();
    std::vector<int> failures(environments.size(), 0);
    int reported = 0;
    auto report = [&](const std::string &what) {
        if (++reported <= 40) ADD_FAILURE() << what;
    };
    std::size_t calls = 0;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case &c = cases[n];
        const Outcome reference = RunCase(c, nullptr, false);
        ++calls;
        if (reference.trapped || !fpenv::SameControls(reference.before, reference.after)) {
            report(c.Describe() + ": default environment: trap or controls changed, " +
                   reference.before.Describe() + " -> " + reference.after.Describe());
        }
        for (std::size_t v = 0; v < environments.size(); ++v) {
            const fpenv::Environment &env = environments[v];
            // Alternate between clear and fully raised status flags on entry.
            const Outcome o = RunCase(c, &env, (n + v) % 2 == 1);
            ++calls;
            // Round to nearest alone is the library's own environment: there,
            // as after any C library call, raised flags may stay raised.
            const bool isDefault =
                env.unmasked == 0 && env.rounding == FE_TONEAREST && env.mxcsrBits == 0;
            std::string problem;
            if (o.trapped) {
                problem = "SIGFPE";
            } else if (isDefault ? !fpenv::SameControls(o.before, o.after)
                                 : !(o.before == o.after)) {
                problem = "environment not restored: " + o.before.Describe() + " -> " +
                          o.after.Describe();
            } else if (o.result != reference.result || o.outputs != reference.outputs) {
                problem = "result or outputs differ from the default environment";
            }
            if (!problem.empty()) {
                ++failures[v];
                report(c.Describe() + " under " + env.name + ": " + problem);
            }
        }
    }
    for (std::size_t v = 0; v < environments.size(); ++v) {
        EXPECT_EQ(failures[v], 0) << environments[v].name;
    }
    EXPECT_GT(cases.size(), 86u * 10);
    std::printf("%zu cases, %zu calls in %zu environments\n", cases.size(), calls,
                environments.size() + 1);
}

// The sweep above would pass for a library that never computes; this pins
// that the hostile environments are real: the same arithmetic outside the
// library traps or rounds differently in them.
TEST(FpEnvironment, TheEnvironmentsChangeArithmeticOutsideTheLibrary) {
    fpenv::SigfpeGuard guard;
    volatile double zero = 0.0, one = 1.0, three = 3.0, tiny = 1e-310;
    double nearest = 0.0, upward = 0.0, flushed = -1.0;
    const bool trapped = !fpenv::SigfpeGuard::Guarded([&] {
        fpenv::Apply(fpenv::HostileEnvironments()[1], false);  // unmasked divide-by-zero
        volatile double q = one / zero;
        (void)q;
        fpenv::Default();
    });
    EXPECT_TRUE(trapped);
    nearest = one / three;
    fpenv::SigfpeGuard::Guarded([&] {
        fpenv::Apply(fpenv::HostileEnvironments()[7], false);  // upward
        upward = one / three;
        fpenv::Default();
    });
    EXPECT_NE(nearest, upward);
#if defined(TINTORA_TEST_FP_X86)
    fpenv::SigfpeGuard::Guarded([&] {
        fpenv::Apply(fpenv::HostileEnvironments()[10], false);  // FTZ
        flushed = tiny * 0.5;
        fpenv::Default();
    });
    EXPECT_EQ(flushed, 0.0);
#endif
}

}  // namespace
