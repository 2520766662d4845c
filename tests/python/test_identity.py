"""Every numpy function against its single export called item by item through
ctypes: the same result codes and, for the items that succeed, the same bits."""
import ctypes

import numpy as np
import pytest

import tintora
from tintora import _table
from tintora._functions import NO_DEFAULT

from conftest import bits

PAPER = np.linspace(88.0, 92.0, 31)
INK = np.concatenate([np.full(12, 70.0), np.linspace(70.0, 4.0, 10), np.full(9, 3.5)])
INKS = np.array([INK, INK[::-1], np.full(31, 45.0)])
WEIGHTS = np.linspace(0.5, 1.5, 4 * 31).reshape(4, 31)

# Values of every parameter of the table: the first of each list is used while
# another parameter takes each of its values in turn.
PARAMETER_VALUES = {
    "illuminant": ["D50/2", 0, 7, 17],
    "illuminant1": ["D65/10", 4], "illuminant2": ["A/10", 16],
    "reference_illuminant": ["D65/10", 2], "test_illuminant": ["A/10", 11],
    "status": list(range(10)),
    "response": [1, 0, 2, 3, 4, 6, 7, 8, 9, -1, 550],
    "reference": [None, PAPER],
    "reference_targets": [None, np.array([1.0, 1.1, 0.9, 1.05])],
    "pol_weights": [WEIGHTS],
    "n_factor": [1.0, 1.7, 0.0],
    "nominal_dot_area": [50, 0, 150],
    "weight_l": [1.0, 2.0, 0.0], "weight_c": [1.0, 0.5, 1e-9],
    "l": [2.0, 1.0, 0.0], "c": [1.0, 0.0],
    "mode": [0, 1, 2],
    "wavelength_index": [0, 2, 15, 29, 30, 31, -1],
    "substrate": [PAPER],
    "inks": [INKS[:1], INKS[:2], INKS],
    "ink_count": [2, 1, 3, 0],
    "ink1": [INK], "ink2": [INKS[1], None], "ink3": [None, INKS[2]],
}
# Parameters whose shape depends on the function.
TRIPLE_PARAMETER_VALUES = {"substrate": [np.array([90.0, 1.0, -2.0])],
                           "inks": [INKS[:1, :3] * 0.5, INKS[:, :3] * 0.5]}

GENERIC = [form for form in _table.FORMS if not form.function.startswith("_")]


def parameter_cases(form):
    """The base case and one case per further value of each parameter."""
    shown = [p for p in form.parameters if p.derived_from is None]
    table = {p.name: (TRIPLE_PARAMETER_VALUES if getattr(p, "width", None) == 3
                      else PARAMETER_VALUES)[p.name] for p in shown}
    base = {name: values[0] for name, values in table.items()}
    cases = [base]
    for name, values in table.items():
        cases += [dict(base, **{name: value}) for value in values[1:]]
    return cases


def item_inputs(form, spectra, rng):
    """Per-item inputs of each kind, hostile values included."""
    count = len(spectra)
    data = {}
    if form.export == "ChooseBPWavelen":
        # Bands as the library finds them, with point counts at and past the edges.
        points, point_count = tintora.find_max_density_points(spectra, errors="status")[0]
        point_count[:5] = [0, 1, -1, 15, 2]
        return {"spectra": spectra, "points": points, "point_count": point_count}
    for position, item in enumerate(form.inputs):
        if item.spectrum:
            data[item.name] = np.roll(spectra, 5 * position, axis=0)
        elif item.dtype == np.int32:
            # Statuses and responses around their ranges, tint percentages around 0..100.
            low, high = (-2, 11) if item.name in ("status", "response") else (-10, 111)
            data[item.name] = rng.integers(low, high, size=(count,) + (
                (item.width,) if item.width else ())).astype(np.int32)
        else:
            shape = (count,) + ((item.width,) if item.width else ())
            values = rng.uniform(-20.0, 110.0, size=shape) if item.width else \
                rng.uniform(-0.2, 2.5, size=shape)
            hostile = [0.0, -0.0, np.nan, np.inf, -np.inf, 1e308, 5e-324, -1.0]
            for row, value in enumerate(hostile):
                values[(row * 3 + position) % count] = value
            values[-1] = values[0]
            data[item.name] = values
    return data


UNWRITTEN = 0x5A  # the byte that output arrays start with where an export may not write


def patterned(shape, dtype):
    array = np.empty(shape, dtype=dtype)
    array.view(np.uint8).fill(UNWRITTEN)
    return array


def call_exports(form, exports, data, parameters, fill=patterned):
    """The export once per item into outputs made by fill; returns (result codes,
    outputs by C name)."""
    function = exports.function(form.export)
    _, arguments = exports.prototypes[form.export]
    inputs = {i.export_name: (i, data[i.name]) for i in form.inputs}
    count = len(next(iter(data.values())))
    keep, values = [], {}
    for parameter in form.parameters:
        given = parameters.get(parameter.name)
        if parameter.derived_from is not None:
            values[parameter.c_name] = len(parameters[_python_name(form, parameter.derived_from)])
        elif parameter.ctype == "const double *":
            array = None if given is None else np.ascontiguousarray(given, dtype=np.float64)
            keep.append(array)
            values[parameter.c_name] = None if array is None else array.ctypes.data
        elif parameter.ctype == "const PolWeights *":
            rows = np.ascontiguousarray(given, dtype=np.float64)
            record = (ctypes.c_void_p * 4)(*[rows.ctypes.data + 8 * 31 * r for r in range(4)])
            keep += [rows, record]
            values[parameter.c_name] = ctypes.addressof(record)
        else:
            values[parameter.c_name] = parameter.convert(given, True)[0]
    outputs = {}
    for output in form.outputs:
        width = output.width if output.width else 1
        # A fixed pattern, so that what a failing export leaves is the same each run.
        outputs[output.c_name] = fill((count, width), output.dtype)
    results = np.empty(count, dtype=np.int32)
    for n in range(count):
        argv = []
        for _, name in arguments:
            if name in inputs:
                item, array = inputs[name]
                if array is None:
                    argv.append(None)
                elif item.width == 0:
                    argv.append(array[n].item())
                else:
                    argv.append(array.ctypes.data + n * array[0].nbytes)
            elif name in values:
                argv.append(values[name])
            elif name in outputs:
                array = outputs[name]
                argv.append(array.ctypes.data + n * array[0].nbytes)
            else:
                raise AssertionError("%s's argument %s has no role in the table"
                                     % (form.export, name))
        results[n] = function(*argv)
    return results, outputs


def _python_name(form, name):
    return next(p.name for p in form.parameters if p.name == name or p.c_name == name)


def check_outputs(form, case, got, status, results, expected):
    """got, status of the Python function against the exports' results and outputs."""
    got = list(got) if isinstance(got, tuple) else [got]
    if form.value is not None:
        assert np.array_equal(got.pop(), results), case
    elif form.results:
        assert np.array_equal(status, results), case
    else:
        assert (results == 1).all() and (status == 1).all(), case
    succeeded = results != 0 if form.results else np.ones(len(results), bool)
    for output, array in zip(form.outputs, got):
        reference = expected[output.c_name].reshape(array.shape)
        assert np.array_equal(bits(array[succeeded]), bits(reference[succeeded])), \
            "%s: %s differs" % (case, output.name)
        failed = array[~succeeded]
        if output.dtype == np.float64:
            assert np.isnan(failed).all(), case
        else:
            assert not bits(failed).any(), case


@pytest.mark.parametrize("form", GENERIC, ids=lambda form: form.function)
def test_each_item_is_the_export(form, spectra, rng, exports):
    """Into out= arrays that start as the exports' outputs do, and into new arrays,
    which hold 0 where an export leaves an output partly unwritten."""
    data = item_inputs(form, spectra, rng)
    function = getattr(tintora, form.function)
    count = len(spectra)
    for parameters in parameter_cases(form):
        case = "%s(%s)" % (form.function, parameters)
        results, expected = call_exports(form, exports, data, parameters)
        out = [patterned(array.shape, array.dtype).reshape(
            (count,) + ((array.shape[1],) if output.width else ()))
            for output, array in zip(form.outputs, expected.values())]
        if form.value is not None:
            out.append(np.zeros(count, dtype=np.int32))
        check_outputs(form, case + " into out=", *function(
            **data, **parameters, errors="status", out=tuple(out)), results, expected)
        if any(output.partial for output in form.outputs):
            results, expected = call_exports(form, exports, data, parameters, fill=np.zeros)
        check_outputs(form, case, *function(**data, **parameters, errors="status"),
                      results, expected)


def test_the_table_and_the_batch_header_match(batch_prototypes):
    """Every batch form has its numpy function, with the header's arguments in order."""
    covered = {form.c_function for form in _table.FORMS}
    without_items = {"TintoraBatchSetIsa"}
    assert sorted(set(batch_prototypes) - covered - without_items) == []
    for form in _table.FORMS:
        assert form.c_function in batch_prototypes, form.c_function
        _, arguments = batch_prototypes[form.c_function]
        assert form.c_arguments() == arguments, form.c_function


@pytest.mark.parametrize("metrics", [("de2000",), ("de76", "de94", "cmc", "de2000"),
                                     ("cmc", "de76")])
@pytest.mark.parametrize("weights", [(1.0, 1.0, 2.0, 1.0), (2.0, 0.5, 1.0, 1.0),
                                     (0.0, 1e-9, 0.0, 0.0)])
def test_delta_e_against_a_standard_is_the_exports_on_the_lab(metrics, weights, spectra,
                                                               exports):
    weight_l, weight_c, cmc_l, cmc_c = weights
    standard = np.array([52.0, -3.5, 18.25])
    got = tintora.refl_to_delta_e(standard=standard, sample=spectra, illuminant="D65/10",
                                  metrics=metrics, weight_l=weight_l,
                                  weight_c=weight_c, cmc_l=cmc_l, cmc_c=cmc_c)
    lab = np.empty((len(spectra), 3))
    to_lab = exports.function("ReflToCIELAB")
    formulas = {"de76": ("LabToDElab", ()), "de94": ("LabToDE94", (weight_l, weight_c)),
                "cmc": ("LabToDEcmc", (cmc_l, cmc_c)),
                "de2000": ("LabToDE2000", (weight_l, weight_c))}
    expected = np.empty((len(spectra), len(metrics)))
    for n in range(len(spectra)):
        to_lab(np.ascontiguousarray(spectra[n]).ctypes.data, 7, lab[n:].ctypes.data)
        for column, metric in enumerate(metrics):
            name, extra = formulas[metric]
            exports.function(name)(lab[n:].ctypes.data, standard.ctypes.data, *extra,
                                   expected[n:].ctypes.data + 8 * column)
    assert np.array_equal(bits(got), bits(expected))
    single = tintora.refl_to_delta_e(standard=standard, sample=spectra, illuminant="D65/10",
                                     metrics=metrics[0],
                                     weight_l=weight_l, weight_c=weight_c, cmc_l=cmc_l,
                                     cmc_c=cmc_c)
    assert single.shape == (len(spectra),) and np.array_equal(bits(single), bits(got[:, 0]))


@pytest.mark.parametrize("illuminant", ["D50/2", 0, 17])
def test_colorimetry_in_one_call_is_the_three_exports(illuminant, spectra, exports):
    xyz, lab, lch = tintora._refl_to_colorimetry(spectra, illuminant)
    index = tintora.illuminant_index(illuminant)
    for got, name in ((xyz, "ReflToXYZ"), (lab, "ReflToCIELAB"), (lch, "ReflToCIELCH")):
        expected = np.empty((len(spectra), 3))
        for n in range(len(spectra)):
            exports.function(name)(np.ascontiguousarray(spectra[n]).ctypes.data, index,
                                   expected[n:].ctypes.data)
        assert np.array_equal(bits(got), bits(expected)), name


@pytest.mark.parametrize("form", GENERIC, ids=lambda form: form.function)
def test_out_arrays_that_overlap_an_input_are_refused(form, spectra, rng):
    """The library writes item k's outputs before it reads item k + 1's inputs: an out=
    array over an input's memory would give wrong results, so it is refused."""
    count = len(spectra) - len(spectra) % 2
    data = {name: value[:count] for name, value in item_inputs(form, spectra, rng).items()}
    parameters = parameter_cases(form)[0]
    function = getattr(tintora, form.function)
    expected = function(**data, **parameters, errors="status")[0]
    expected = expected if isinstance(expected, tuple) else (expected,)
    first = next(item for item in form.inputs if not item.optional)
    given = np.ascontiguousarray(data[first.name])
    # One buffer: the input, then the first output starting on the input's last item.
    tail = given[-1:].nbytes
    pool = np.zeros(given.nbytes + expected[0].nbytes + 8, dtype=np.uint8)
    overlapping = dict(data)
    overlapping[first.name] = pool[:given.nbytes].view(given.dtype).reshape(given.shape)
    overlapping[first.name][...] = given
    start = (given.nbytes - tail) // 8 * 8  # aligned for any output dtype
    out = [pool[start:start + expected[0].nbytes]
           .view(expected[0].dtype).reshape(expected[0].shape)]
    out += [np.empty_like(array) for array in expected[1:]]
    with pytest.raises(ValueError, match="out\\[0\\] shares memory with the input %s"
                       % first.name):
        function(**overlapping, **parameters, errors="status", out=tuple(out))
