// The batch forms' roles against the export catalogue, the one description
// of every export's argument shapes: a per-item block must hold exactly the
// elements the export reads or writes for one call, in the catalogue's
// direction and element type; a per-call index the batch range-checks must be
// an argument of that range; nothing the export writes may be shared by every
// item. A role that disagrees would hand the export blocks of the wrong
// stride, or refuse calls the export accepts.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "batch_form_table.h"
#include "item_form.h"
#include "reliability/export_catalog.h"
#include "tintora.h"

namespace {

using catalog::Kind;
using namespace tintora::batch;

enum class RoleKind { Item, OptionalItem, ItemValue, Param, IlluminantIndex, StatusIndex, Index };

// What a role makes of one export argument.
struct RoleShape {
    RoleKind role;
    std::size_t elements;      // per item, for the array roles
    std::size_t elementBytes;  // of the array's elements, or of the value
    bool output;
};

template <class A, class Role>
struct ShapeOf;
template <class A>
struct ShapeOf<A, Param> {
    static RoleShape Get() { return {RoleKind::Param, 0, 0, false}; }
};
template <class A, int32_t Lowest, int32_t Highest>
struct ShapeOf<A, Index<Lowest, Highest>> {
    static RoleShape Get() {
        using I = Index<Lowest, Highest>;
        const RoleKind r = std::is_same<I, IlluminantIndex>::value ? RoleKind::IlluminantIndex
                           : std::is_same<I, StatusIndex>::value   ? RoleKind::StatusIndex
                                                                   : RoleKind::Index;
        return {r, 0, sizeof(A), false};
    }
};
template <class T, std::size_t K>
struct ShapeOf<T *, Item<K>> {
    static RoleShape Get() { return {RoleKind::Item, K, sizeof(T), !std::is_const<T>::value}; }
};
template <class T, std::size_t K>
struct ShapeOf<T *, OptionalItem<K>> {
    static RoleShape Get() {
        return {RoleKind::OptionalItem, K, sizeof(T), !std::is_const<T>::value};
    }
};
template <class V>
struct ShapeOf<V, ItemValue> {
    static RoleShape Get() { return {RoleKind::ItemValue, 1, sizeof(V), false}; }
};

// Why a role does not fit the catalogue's argument, or empty when it does.
std::string Mismatch(const RoleShape &r, Kind k) {
    const bool pointer = catalog::IsPointer(k);
    switch (r.role) {
        case RoleKind::Item:
        case RoleKind::OptionalItem: {
            if (!pointer) return "a per-item array for a by-value argument";
            if (r.output != catalog::IsOutput(k)) return "per-item blocks of the other direction";
            if ((r.role == RoleKind::OptionalItem) != catalog::IsOptionalPointer(k))
                return r.role == RoleKind::OptionalItem ? "optional blocks for a required argument"
                                                        : "required blocks for an optional one";
            if (r.elementBytes != catalog::ElementSize(k)) return "blocks of another element type";
            // Blocks are as long as the largest call: the most inks, every point.
            const std::size_t n =
                catalog::ElementCount(k, catalog::kMaxInkCount, TINTORA_MAX_SPECTRALX_POINTS);
            if (r.elements != n) {
                return "blocks of " + std::to_string(r.elements) + " elements for an argument of " +
                       std::to_string(n);
            }
            return "";
        }
        case RoleKind::ItemValue:
            if (pointer) return "a per-item value for an array";
            if ((r.elementBytes == sizeof(double)) != (k == Kind::DoubleValue))
                return "per-item values of another type";
            return "";
        case RoleKind::Param:
            // One value or array for every item: an input of any kind, never an output.
            return catalog::IsOutput(k) ? "an output shared by every item" : "";
        case RoleKind::IlluminantIndex:
            // IlluminantLow8 takes indices past 17 that the batch would refuse.
            return k == Kind::Illuminant ? "" : "an illuminant index for another argument";
        case RoleKind::StatusIndex:
            return k == Kind::Status ? "" : "a status index for another argument";
        case RoleKind::Index:
            return "an index range that no argument kind has";
    }
    return "unknown role";
}

template <auto Batch, auto Export, Returns R, class... Roles>
struct RoleCheck {
    using ExportArgs = typename FormLayout<Export, Roles...>::ExportArgs;

    template <std::size_t... I>
    static std::vector<RoleShape> Shapes(std::index_sequence<I...>) {
        return {ShapeOf<std::tuple_element_t<I, ExportArgs>,
                        std::tuple_element_t<I, std::tuple<Roles...>>>::Get()...};
    }

    static void Run(const char *name, batch_table::Adjust) {
        const catalog::Export *e = catalog::Find(name);
        ASSERT_NE(e, nullptr) << "TintoraBatch" << name << " is the form of an export that the "
                              << "catalogue does not describe";
        const std::vector<RoleShape> shapes = Shapes(std::index_sequence_for<Roles...>());
        ASSERT_EQ(shapes.size(), e->args.size()) << name;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const Kind k = e->args[i].kind;
            const std::string why = Mismatch(shapes[i], k);
            EXPECT_EQ(why, "") << name << " argument " << i + 1 << " (" << catalog::KindName(k)
                               << ")";
        }
        const catalog::ResultKind expected =
            R == Returns::Status ? catalog::ResultKind::Status : catalog::ResultKind::Value;
        EXPECT_EQ(static_cast<int>(e->result), static_cast<int>(expected))
            << name << " returns a " << (R == Returns::Status ? "status" : "value")
            << " in its batch form";
    }
};

TEST(ItemForm, RolesAgreeWithTheExportCatalogue) {
    const std::vector<batch_table::Case> &forms = batch_table::FormTable<RoleCheck>();
    ASSERT_FALSE(forms.empty());
    for (const batch_table::Case &c : forms) c.check(c.name, c.adjust);
}

}  // namespace
