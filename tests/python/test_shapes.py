"""The table's shapes against the export catalogue, the one description of
every export's arguments (tests/reliability/export_shapes.json, which the C++
tests keep equal to the catalogue): each per-item input, per-call parameter
and output of a form must have the width, dtype, direction and optionality
of the export argument it feeds. The catalogue itself is checked here against
the declarations of tintora.h."""
import json

import numpy as np
import pytest

from tintora import _table
from tintora._functions import SPECTRALX_POINT, VERBAL_TEXT

from conftest import ROOT

SHAPES = json.loads((ROOT / "tests" / "reliability" / "export_shapes.json").read_text())
EXPORTS = {e["name"]: e for e in SHAPES["exports"]}
MOST = {"inkCount": SHAPES["maxInkCount"], "pointCount": SHAPES["maxPointCount"]}
ELEMENTS = {np.dtype(np.float64): "double", np.dtype(np.int32): "int32_t",
            SPECTRALX_POINT: "SpectralXPoint", VERBAL_TEXT: "char"}
# Arguments that the table may leave out (None) although the catalogue calls
# them required: the export does not read them when their partner is null.
READ_ONLY_WITH = {"referenceTargets": "reference"}

FORMS = [form for form in _table.FORMS if form.export in EXPORTS]


def test_every_form_feeds_a_catalogued_export():
    """Only the composite entry points (named with a leading _) have no single export."""
    assert [form.function for form in _table.FORMS if form.export not in EXPORTS] == \
        [form.function for form in _table.FORMS if form.function.startswith("_")]


def test_the_catalogue_matches_the_declarations(export_prototypes):
    assert set(EXPORTS) == set(export_prototypes)
    for name, entry in EXPORTS.items():
        declared = [kind for kind, _ in export_prototypes[name][1]]
        described = []
        for arg in entry["args"]:
            if arg["direction"] == "value":
                described.append(arg["element"])
            else:
                described.append(("const " if arg["direction"] == "in" else "")
                                 + arg["element"] + " *")
        assert described == declared, name


def _width(arg):
    """Elements per item, with the ink and point counts at their most."""
    return arg["count"] * MOST.get(arg.get("per"), 1)


def _accepts(parameter, value):
    try:
        parameter.convert(value, True)
    except (TypeError, ValueError):
        return False
    return True


def _problems(form, prototypes):
    """What the form says of each export argument that the catalogue does not."""
    entry = EXPORTS[form.export]
    names = [name for _, name in prototypes[form.export][1]]
    args = dict(zip(names, entry["args"]))
    problems, fed = [], []

    def arg_of(c_name, what):
        if c_name not in args:
            problems.append("%s %s is no argument of %s" % (what, c_name, form.export))
            return None
        fed.append(c_name)
        return args[c_name]

    for item in form.inputs:
        arg = arg_of(item.export_name, "input")
        if arg is None:
            continue
        element = ELEMENTS[item.dtype]
        if item.width:
            shape = ("in", element, item.width, item.optional)
            wanted = (arg["direction"], arg["element"], _width(arg), arg["optional"])
        else:
            shape, wanted = ("value", element), (arg["direction"], arg["element"])
        if shape != wanted:
            problems.append("input %s: %s, the catalogue %s" % (item.name, shape, wanted))
    for parameter in form.parameters:
        arg = arg_of(parameter.c_name, "parameter")
        if arg is None:
            continue
        kind, name = arg["kind"], parameter.name
        if parameter.derived_from is not None:
            if kind != "InkCount":
                problems.append("%s is derived from an array's rows, the catalogue has %s"
                                % (name, kind))
        elif parameter.ctype in ("int32_t", "double"):
            if (arg["direction"], arg["element"]) != ("value", parameter.ctype):
                problems.append("%s: a %s value, the catalogue %s" % (name, parameter.ctype, kind))
        elif parameter.ctype == "const PolWeights *":
            if kind != "PolWeightsIn":
                problems.append("%s: weights, the catalogue %s" % (name, kind))
        else:
            # The shapes the conversion takes: (width,), or (k, width) up to the most inks.
            width, most = arg["count"], MOST.get(arg.get("per"))
            if arg["direction"] != "in" or arg["element"] != "double":
                problems.append("%s: an input array, the catalogue %s" % (name, kind))
                continue
            if most is None:
                good, bad = [np.zeros(width)], [np.zeros(width + 1), np.zeros((1, width))]
            else:
                good = [np.zeros((k, width)) for k in range(1, most + 1)]
                bad = [np.zeros((most + 1, width)), np.zeros((1, width + 1))]
            if not all(_accepts(parameter, v) for v in good) or any(
                    _accepts(parameter, v) for v in bad):
                problems.append("%s does not take the catalogue's %d%s doubles"
                                % (name, width, " per ink" if most else ""))
            optional = _accepts(parameter, None)
            partner = READ_ONLY_WITH.get(parameter.c_name)
            allowed = arg["optional"] or (partner in args and args[partner]["optional"])
            if optional != arg["optional"] and not (optional and allowed):
                problems.append("%s: None %s, the catalogue %s" % (
                    name, "taken" if optional else "refused",
                    "optional" if arg["optional"] else "required"))
    for output in form.outputs:
        arg = arg_of(output.c_name, "output")
        if arg is None:
            continue
        element = ELEMENTS[output.dtype]
        # Text is one fixed-size bytes item per call.
        width = output.dtype.itemsize if element == "char" else output.width or 1
        shape, wanted = ("out", element, width), (arg["direction"], arg["element"], _width(arg))
        if shape != wanted:
            problems.append("output %s: %s, the catalogue %s" % (output.name, shape, wanted))
    if (form.value is not None) != (entry["returns"] == "value"):
        problems.append("the export returns a %s" % entry["returns"])
    if sorted(fed) != sorted(names):
        problems.append("arguments fed %s, the export has %s" % (sorted(fed), sorted(names)))
    return problems


@pytest.mark.parametrize("form", FORMS, ids=lambda form: form.function)
def test_each_form_has_the_catalogued_shapes(form, export_prototypes):
    assert _problems(form, export_prototypes) == []
