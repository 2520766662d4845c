// The batch entry points called from inside the floating-point environments
// of real hosts (unmasked exceptions, other rounding modes, FTZ/DAZ) on one
// and on several threads: the same bits as in the default environment, no
// SIGFPE, and the caller's environment, flags included, as it was.
//
// Every batch form of the forms' table (batch_form_table.h, the same table
// the identity test runs) on random and hostile items, the first interface's
// colour forms and Delta E on many spectra (four threads each take chunks of
// several hundred), and the instruction-set switch; a test checks that
// these are every entry point the public header declares.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "batch_form_table.h"
#include "reliability/call_frame.h"
#include "reliability/export_catalog.h"
#include "reliability/fp_environments.h"
#include "support/test_support.h"
#include "tintora.h"
#include "tintora_batch.h"

namespace {

constexpr int kW = TINTORA_NUM_WAVELENGTHS;
// Enough spectra that four threads each get chunks of their own.
constexpr std::size_t kCount = 4096;

struct Entry {
    const char *name;
    std::size_t outputsPerSpectrum;  // doubles
    // Runs the entry point on count spectra into out (and, for the density
    // sets, the per-spectrum results into results).
    std::function<int32_t(const double *spectra, std::size_t count, double *out, int32_t *results,
                          int32_t threads)>
        call;
};

const double kStandardLab[3] = {52.0, 41.0, -18.0};
const double kPaper[kW] = {88, 89, 89, 90, 90, 90, 91, 91, 91, 91, 91, 90, 90, 90, 90, 90,
                           90, 89, 89, 89, 89, 89, 88, 88, 88, 88, 88, 88, 88, 88, 88};

const std::vector<Entry> &Entries() {
    static const std::vector<Entry> entries = {
        {"TintoraBatchReflToXYZ", 3,
         [](const double *s, std::size_t n, double *out, int32_t *, int32_t t) {
             return TintoraBatchReflToXYZ(s, n, TINTORA_D65_10, out, t);
         }},
        {"TintoraBatchReflToCIELAB", 3,
         [](const double *s, std::size_t n, double *out, int32_t *, int32_t t) {
             return TintoraBatchReflToCIELAB(s, n, TINTORA_D50_2, out, t);
         }},
        {"TintoraBatchReflToCIELCH", 3,
         [](const double *s, std::size_t n, double *out, int32_t *, int32_t t) {
             return TintoraBatchReflToCIELCH(s, n, TINTORA_D50_2, out, t);
         }},
        // XYZ, L*a*b* and L*C*h side by side: out holds the three arrays.
        {"TintoraBatchReflToColorimetry", 9,
         [](const double *s, std::size_t n, double *out, int32_t *, int32_t t) {
             return TintoraBatchReflToColorimetry(s, n, TINTORA_D50_2, out, out + n * 3,
                                                  out + n * 6, t);
         }},
        {"TintoraBatchReflToDensities", TINTORA_NUM_RESPONSES,
         [](const double *s, std::size_t n, double *out, int32_t *results, int32_t t) {
             return TintoraBatchReflToDensities(s, n, kPaper, 1, out, results, t);
         }},
        {"TintoraBatchDeltaE", 4,
         [](const double *s, std::size_t n, double *out, int32_t *, int32_t t) {
             return TintoraBatchDeltaE(
                 s, n, TINTORA_D50_2, kStandardLab,
                 TINTORA_BATCH_DE76 | TINTORA_BATCH_DE94 | TINTORA_BATCH_CMC | TINTORA_BATCH_DE2000,
                 1.0, 1.0, 2.0, 1.0, out, t);
         }},
    };
    return entries;
}

// Smooth and random spectra with the values that reach the guarded corners
// of the formulas: zeros, negatives, subnormals, huge values, NaN.
std::vector<double> Spectra() {
    std::mt19937 rng(20261224);
    std::uniform_real_distribution<double> refl(0.0, 105.0);
    std::uniform_int_distribution<int> pick(0, 199);
    const double specials[] = {0.0,    -0.0,  -2.5,
                               1e-310, 1e300, std::numeric_limits<double>::quiet_NaN()};
    std::vector<double> s(kCount * kW);
    for (std::size_t n = 0; n < kCount; ++n) {
        const double flat = n % 97 == 0 ? specials[(n / 97) % 6] : -1.0;
        for (int i = 0; i < kW; ++i) {
            const int p = pick(rng);
            double v = p < 2 ? specials[static_cast<std::size_t>(pick(rng)) % 6] : refl(rng);
            s[n * kW + static_cast<std::size_t>(i)] = flat != -1.0 ? flat : v;
        }
    }
    return s;
}

// In the default environment the arithmetic may leave flags raised (as any C
// library call does), so only the control bits must be the caller's; in any
// other environment the whole state, flags included, must be given back.
void ExpectCallersEnvironmentKept(const fpenv::Environment &env, const fpenv::State &before,
                                  const fpenv::State &after, const std::string &where) {
    const bool isDefault = env.unmasked == 0 && env.rounding == FE_TONEAREST && env.mxcsrBits == 0;
    if (isDefault) {
        EXPECT_TRUE(fpenv::SameControls(before, after)) << where;
    } else {
        EXPECT_EQ(before, after) << where << ": " << before.Describe() << " -> "
                                 << after.Describe();
    }
}

struct BatchRun {
    bool trapped = false;
    int32_t result = -1;
    std::vector<double> out;
    std::vector<int32_t> results;
    fpenv::State before, after;
};

BatchRun Call(const Entry &e, const std::vector<double> &spectra, int32_t threads,
              const fpenv::Environment *env, bool presetFlags) {
    BatchRun r;
    r.out.assign(kCount * e.outputsPerSpectrum, -7.0);
    r.results.assign(kCount, -7);
    r.trapped = !fpenv::SigfpeGuard::Guarded([&] {
        if (env) fpenv::Apply(*env, presetFlags);
        r.before = fpenv::Read();
        r.result = e.call(spectra.data(), kCount, r.out.data(), r.results.data(), threads);
        r.after = fpenv::Read();
        fpenv::Default();
    });
    return r;
}

bool SameBits(const std::vector<double> &a, const std::vector<double> &b) {
    return a.size() == b.size() && tintora_test::SameBits(a.data(), b.data(), a.size());
}

// The first interface's colour forms, Delta E and the density sets on many
// spectra, with the special values flat across whole spectra as well.
TEST(BatchFpEnvironment, EveryEntryPointGivesTheDefaultBitsOnOneAndSeveralThreads) {
    fpenv::SigfpeGuard guard;
    const std::vector<double> spectra = Spectra();
    for (const Entry &e : Entries()) {
        const BatchRun reference = Call(e, spectra, 1, nullptr, false);
        ASSERT_FALSE(reference.trapped) << e.name;
        ASSERT_EQ(reference.result, 1) << e.name;
        for (int32_t threads : {1, 4}) {
            int flip = 0;
            for (const fpenv::Environment &env : fpenv::HostileEnvironments()) {
                const bool preset = (flip++ % 2) == 1;
                const std::string where = std::string(e.name) + " on " + std::to_string(threads) +
                                          " threads under " + env.name;
                const BatchRun r = Call(e, spectra, threads, &env, preset);
                ASSERT_FALSE(r.trapped) << where << ": SIGFPE";
                EXPECT_EQ(r.result, 1) << where;
                EXPECT_TRUE(SameBits(r.out, reference.out)) << where;
                EXPECT_EQ(r.results, reference.results) << where;
                ExpectCallersEnvironmentKept(env, r.before, r.after, where);
            }
        }
    }
}

// ---- Every form of the forms' table ------------------------------------------

// Items per form: past four chunks of the thread split at four threads (a
// thread takes chunks of 256 items), few enough that the 27 runs of all the
// forms stay cheap under the sanitizers.
constexpr std::size_t kFormCount = 1031;
constexpr unsigned char kUnwritten = 0xA5;

// A form called from the table: its items filled from the shared random and
// hostile values, its per-call parameters at the catalogue's baselines, run in
// the default environment on one thread for the reference and then in each
// hostile environment on one and four threads.
template <auto Batch, auto Export, tintora::batch::Returns R, class... Roles>
class EnvironmentCheck {
    using Layout = tintora::batch::FormLayout<Export, Roles...>;
    static constexpr std::size_t kArgs = Layout::kArgs;
    template <std::size_t I>
    using Arg = typename Layout::template Arg<I>;
    template <std::size_t I>
    using ExportArg = std::tuple_element_t<I, typename Layout::ExportArgs>;
    template <std::size_t I>
    using Element =
        std::remove_const_t<std::conditional_t<std::is_pointer<ExportArg<I>>::value,
                                               std::remove_pointer_t<ExportArg<I>>, ExportArg<I>>>;
    template <std::size_t I>
    static constexpr bool IsItem() {
        return Arg<I>::kGroup != tintora::batch::kParams;
    }

    using Blocks = std::array<std::vector<unsigned char>, kArgs>;

    struct Outcome {
        bool trapped = false;
        int32_t accepted = -1;
        Blocks blocks;
        std::vector<int32_t> results;
        fpenv::State before, after;
    };

    template <class F>
    struct FunctionArgs;
    template <class... B>
    struct FunctionArgs<int32_t (*)(B...)> {
        using Tuple = std::tuple<B...>;
    };

  public:
    static void Run(const char *name, batch_table::Adjust adjust) {
        const catalog::Export *e = catalog::Find(name);
        ASSERT_NE(e, nullptr) << name;
        const catalog::CallFrame frame(*e);
        batch_table::Values values(static_cast<uint32_t>(std::hash<std::string>()(name)));
        std::vector<unsigned char> filled[kArgs];
        FillItems(filled, values, std::make_index_sequence<kArgs>());
        if (adjust != nullptr) adjust(filled);
        Blocks items;
        for (std::size_t i = 0; i < kArgs; ++i) items[i] = filled[i];
        const std::vector<catalog::Slot> &params = frame.slots();

        const Outcome reference = Call(items, params, 1, nullptr, false);
        ASSERT_FALSE(reference.trapped) << name;
        ASSERT_EQ(reference.accepted, 1) << name;
        for (int32_t threads : {1, 4}) {
            int flip = 0;
            for (const fpenv::Environment &env : fpenv::HostileEnvironments()) {
                const bool preset = (flip++ % 2) == 1;
                const std::string where = std::string("TintoraBatch") + name + " on " +
                                          std::to_string(threads) + " threads under " + env.name;
                const Outcome r = Call(items, params, threads, &env, preset);
                ASSERT_FALSE(r.trapped) << where << ": SIGFPE";
                EXPECT_EQ(r.accepted, 1) << where;
                EXPECT_EQ(r.results, reference.results) << where;
                for (std::size_t i = 0; i < kArgs; ++i) {
                    EXPECT_TRUE(r.blocks[i] == reference.blocks[i]) << where << ": argument " << i;
                }
                ExpectCallersEnvironmentKept(env, r.before, r.after, where);
            }
        }
    }

  private:
    template <std::size_t... I>
    static void FillItems(std::vector<unsigned char> *blocks, batch_table::Values &v,
                          std::index_sequence<I...>) {
        (FillItem<I>(blocks[I], v), ...);
    }
    template <std::size_t I>
    static void FillItem(std::vector<unsigned char> &b, batch_table::Values &v) {
        if constexpr (IsItem<I>()) {
            using T = Element<I>;
            const std::size_t k = Arg<I>::kItemBytes / sizeof(T);
            b.assign(kFormCount * k * sizeof(T), kUnwritten);
            if constexpr (Arg<I>::kGroup == tintora::batch::kInputs) {
                T *p = reinterpret_cast<T *>(b.data());
                batch_table::Fill(p, kFormCount * k, k, v);
                // Some measured-like spectra among the random ones.
                if constexpr (std::is_same<T, double>::value) {
                    if (k == TINTORA_NUM_WAVELENGTHS) {
                        for (std::size_t n = 1; n < kFormCount; n += 5) {
                            std::memcpy(p + n * k, catalog::BaselineSpectrum(static_cast<int>(n)),
                                        sizeof(double) * k);
                        }
                    }
                }
            }
        }
    }

    template <std::size_t I>
    static typename Arg<I>::Batch BatchArg(Blocks &blocks,
                                           const std::vector<catalog::Slot> &params) {
        if constexpr (!IsItem<I>()) {
            return catalog::FromSlot<ExportArg<I>>(params[I]);
        } else {
            return reinterpret_cast<typename Arg<I>::Batch>(blocks[I].data());
        }
    }
    template <std::size_t... I>
    static int32_t CallBatch(Blocks &blocks, const std::vector<catalog::Slot> &params,
                             int32_t *results, int32_t threads, std::index_sequence<I...>) {
        // Each export argument at its position, then count, results, threads.
        typename FunctionArgs<decltype(Batch)>::Tuple batch;
        ((std::get<Layout::Position(I)>(batch) = BatchArg<I>(blocks, params)), ...);
        std::get<Layout::CountPosition()>(batch) = kFormCount;
        std::get<Layout::kResultsPosition>(batch) = results;
        std::get<Layout::kThreadsPosition>(batch) = threads;
        return std::apply(Batch, batch);
    }

    static Outcome Call(const Blocks &items, const std::vector<catalog::Slot> &params,
                        int32_t threads, const fpenv::Environment *env, bool presetFlags) {
        Outcome r;
        r.blocks = items;
        r.results.assign(kFormCount, -7);
        r.trapped = !fpenv::SigfpeGuard::Guarded([&] {
            if (env) fpenv::Apply(*env, presetFlags);
            r.before = fpenv::Read();
            r.accepted = CallBatch(r.blocks, params, r.results.data(), threads,
                                   std::make_index_sequence<kArgs>());
            r.after = fpenv::Read();
            fpenv::Default();
        });
        return r;
    }
};

const std::vector<batch_table::Case> &Forms() { return batch_table::FormTable<EnvironmentCheck>(); }

class BatchFpEnvironmentTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BatchFpEnvironmentTest, FormGivesTheDefaultBitsOnOneAndFourThreads) {
    fpenv::SigfpeGuard guard;
    const batch_table::Case &c = Forms()[GetParam()];
    c.check(c.name, c.adjust);
}

INSTANTIATE_TEST_SUITE_P(Table, BatchFpEnvironmentTest,
                         ::testing::Range<std::size_t>(0, Forms().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             return std::string(Forms()[info.param].name);
                         });

// The instruction-set switch computes nothing, but it is an entry point like
// the others: same answer, and the caller's environment as it was.
TEST(BatchFpEnvironment, SetIsaLeavesTheCallersEnvironment) {
    fpenv::SigfpeGuard guard;
    const int32_t reference = TintoraBatchSetIsa(TINTORA_BATCH_ISA_AUTO);
    ASSERT_NE(reference, 0);
    int flip = 0;
    for (const fpenv::Environment &env : fpenv::HostileEnvironments()) {
        const bool preset = (flip++ % 2) == 1;
        int32_t chosen = -1;
        fpenv::State before, after;
        const bool trapped = !fpenv::SigfpeGuard::Guarded([&] {
            fpenv::Apply(env, preset);
            before = fpenv::Read();
            chosen = TintoraBatchSetIsa(TINTORA_BATCH_ISA_AUTO);
            after = fpenv::Read();
            fpenv::Default();
        });
        ASSERT_FALSE(trapped) << env.name;
        EXPECT_EQ(chosen, reference) << env.name;
        EXPECT_EQ(before, after) << env.name << ": " << before.Describe() << " -> "
                                 << after.Describe();
    }
}

// The tests above run every entry point that tintora_batch.h declares: the
// forms' table, the hand-written rows and the instruction-set switch. A form
// added to the header but to neither table fails here.
TEST(BatchFpEnvironment, CoversEveryBatchEntryPoint) {
    std::ifstream in(std::string(TINTORA_SOURCE_DIR) + "/batch/include/tintora_batch.h");
    ASSERT_TRUE(in) << "tintora_batch.h";
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    // Declarations read "TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatch<Name>(",
    // the name perhaps on the next line.
    const std::string prefix = "TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL";
    std::set<std::string> declared;
    for (std::size_t at = header.find(prefix); at != std::string::npos;
         at = header.find(prefix, at + 1)) {
        const std::size_t begin = header.find_first_not_of(" \n", at + prefix.size());
        ASSERT_NE(begin, std::string::npos);
        const std::size_t end = header.find('(', begin);
        ASSERT_NE(end, std::string::npos);
        const std::string name = header.substr(begin, end - begin);
        ASSERT_EQ(name.rfind("TintoraBatch", 0), 0u) << name;
        declared.insert(name);
    }
    ASSERT_FALSE(declared.empty());
    // The table's rows, then the hand-written ones that the table lacks
    // (the density sets are in both: many spectra here, the table's
    // baseline status there), then the switch.
    std::set<std::string> covered;
    for (const batch_table::Case &c : Forms()) covered.insert(std::string("TintoraBatch") + c.name);
    const std::size_t tableRows = covered.size();
    EXPECT_EQ(tableRows, Forms().size()) << "a form twice in the table";
    std::size_t handRows = 0;
    for (const Entry &e : Entries()) handRows += covered.insert(e.name).second ? 1 : 0;
    covered.insert("TintoraBatchSetIsa");
    EXPECT_EQ(Forms().size() + handRows + 1, declared.size());
    EXPECT_EQ(covered, declared);
}

}  // namespace
