"""What the numpy functions accept and return: shapes, layouts, dtypes, percent,
failures, bad arguments and threads."""
import os
import subprocess
import sys
import tracemalloc
import warnings

import numpy as np
import pytest

import tintora

from conftest import ROOT, bits


def unaligned(values):
    """A copy one byte off the alignment of doubles, as arrays received over a network can be."""
    storage = np.empty(values.nbytes + 1, dtype=np.uint8)[1:]
    copy = storage.view(np.float64).reshape(values.shape)
    copy[...] = values
    assert not copy.flags.aligned
    return copy


@pytest.fixture(scope="module")
def contiguous(spectra):
    """Reference results on C-ordered float64 input."""
    return tintora.refl_to_lab(spectra, "D65/10", threads=1)


@pytest.mark.parametrize("layout", [
    pytest.param(lambda s: np.asfortranarray(s), id="fortran"),
    pytest.param(lambda s: np.stack([s, -s], axis=-1)[..., 0], id="strided-columns"),
    pytest.param(lambda s: np.repeat(s, 2, axis=0)[::2], id="strided-rows"),
    pytest.param(lambda s: s.tolist(), id="nested-lists"),
    pytest.param(lambda s: s.astype(np.longdouble), id="longdouble"),
    pytest.param(lambda s: s.astype(">f8"), id="big-endian"),
    pytest.param(unaligned, id="unaligned"),
])
def test_any_layout_gives_the_contiguous_results(spectra, contiguous, layout):
    assert np.array_equal(bits(tintora.refl_to_lab(layout(spectra), "D65/10")), bits(contiguous))


@pytest.mark.parametrize("dtype", [np.float32, np.int16, np.uint8, np.int64])
def test_other_real_dtypes_are_converted_as_numpy_converts_them(spectra, dtype):
    finite = np.nan_to_num(spectra[:40], nan=0.0, posinf=0.0, neginf=0.0).clip(0, 200)
    given = finite.astype(dtype)
    assert np.array_equal(bits(tintora.refl_to_xyz(given)),
                          bits(tintora.refl_to_xyz(given.astype(np.float64))))


@pytest.mark.parametrize("leading", [(), (1,), (7,), (2, 3, 5), (0,), (4, 0, 3)])
def test_leading_shapes_carry_over(rng, leading):
    spectra = rng.uniform(0, 100, size=leading + (31,))
    lab = tintora.refl_to_lab(spectra)
    densities, status = tintora.refl_to_densities(spectra, 1, errors="status")
    assert lab.shape == leading + (3,) and densities.shape == leading + (9,)
    assert status.shape == leading and status.dtype == np.int32
    flat = tintora.refl_to_lab(spectra.reshape(-1, 31))
    assert np.array_equal(bits(lab.reshape(-1, 3)), bits(flat))


def test_pairs_broadcast_one_standard_over_many_samples(rng):
    samples = rng.uniform(-50, 90, size=(4, 6, 3))
    standard = np.array([50.0, 2.5, -7.0])
    expected = tintora.lab_to_de2000(
        standard=np.broadcast_to(standard, samples.shape).copy(), sample=samples)
    assert np.array_equal(bits(tintora.lab_to_de2000(standard=standard, sample=samples)), bits(expected))
    assert expected.shape == (4, 6)
    with pytest.raises(ValueError, match="do not broadcast"):
        tintora.lab_to_de2000(standard=np.zeros((5, 3)), sample=samples)


def test_factors_are_percent_divided_by_100(rng):
    factors = rng.uniform(0, 1, size=(50, 31))
    percent = factors * 100.0
    assert np.array_equal(bits(tintora.refl_to_lab(factors, percent=False)),
                          bits(tintora.refl_to_lab(percent)))
    paper = np.full(31, 0.9)
    assert np.array_equal(
        bits(tintora.refl_to_densities(factors, 1, paper, percent=False)),
        bits(tintora.refl_to_densities(percent, 1, paper * 100.0)))
    # Spectral outputs come back as factors too.
    overprint = tintora.combine_ink_colors(factors, factors[::-1], percent=False)
    assert np.array_equal(bits(overprint),
                          bits(tintora.combine_ink_colors(percent, percent[::-1]) / 100.0))


@pytest.fixture
def failing_items():
    """Spectra of which ReflToHunterLAB fails on the zero ones (X + Y + Z is 0)."""
    spectra = np.full((3, 4, 31), 50.0)
    spectra[0, 1] = 0.0
    spectra[2, 3] = 0.0
    return spectra


def test_failures_give_nan_and_a_warning_by_default(failing_items):
    with pytest.warns(RuntimeWarning, match="ReflToHunterLAB failed on 2 of 12 items"):
        hunter = tintora.refl_to_hunter_lab(failing_items)
    failed = np.isnan(hunter).all(axis=-1)
    assert failed.sum() == 2 and failed[0, 1] and failed[2, 3]
    assert np.isfinite(hunter[~failed]).all()


def test_failures_as_a_status_array_without_a_warning(failing_items):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        hunter, status = tintora.refl_to_hunter_lab(failing_items, errors="status")
    assert np.array_equal(status == 0, np.isnan(hunter).all(axis=-1))
    assert status.sum() == 10


def test_failures_raise_on_request(failing_items):
    with pytest.raises(tintora.TintoraError, match=r"2 of 12 items \(the first at index \(0, 1\)\)"):
        tintora.refl_to_hunter_lab(failing_items, errors="raise")


def test_integer_outputs_of_failed_items_are_zero():
    xyz = np.array([[41.0, 43.0, 36.0], [np.nan, np.nan, np.nan]])
    colour, status = tintora.xyz_to_rgb(xyz, errors="status")
    assert colour.dtype == np.int32 and (colour[status == 0] == 0).all()


@pytest.mark.parametrize("call, error, message", [
    (lambda: tintora.refl_to_lab(np.zeros((5, 30))), ValueError, r"shape \(\.\.\., 31\)"),
    (lambda: tintora.refl_to_lab(np.float64(3.0)), ValueError, r"shape \(\.\.\., 31\)"),
    (lambda: tintora.refl_to_lab(np.zeros((5, 31), complex)), TypeError, "real numbers"),
    (lambda: tintora.refl_to_lab(np.zeros((5, 31), bool)), TypeError, "real numbers"),
    (lambda: tintora.refl_to_lab([["a"] * 31]), TypeError, "real numbers"),
    (lambda: tintora.refl_to_lab(np.zeros(31), "D99/2"), ValueError, "unknown illuminant"),
    (lambda: tintora.refl_to_lab(np.zeros(31), "D65"), ValueError, "unknown illuminant"),
    (lambda: tintora.refl_to_lab(np.zeros(31), 18), ValueError, "outside 0..17"),
    (lambda: tintora.refl_to_lab(np.zeros(31), 4.0), TypeError, "integer"),
    (lambda: tintora.refl_to_densities(np.zeros(31), 10), ValueError, "status 10 outside"),
    (lambda: tintora.refl_to_densities(np.zeros(31), 1, np.zeros(30)), ValueError,
     r"reference must have shape \(31,\)"),
    (lambda: tintora.lab_to_de94(standard=np.zeros(3), sample=np.zeros(3),
                                 weight_l="1"), TypeError, "real"),
    (lambda: tintora.estimate_refls(np.zeros(3, np.int32), np.zeros((4, 31)), np.zeros(31)),
     ValueError, r"inks must have shape \(1\.\.3, 31\)"),
    (lambda: tintora.estimate_refls(np.zeros(3), np.zeros((1, 31)), np.zeros(31)),
     TypeError, "integers"),
    (lambda: tintora.estimate_tint_color(np.zeros(3), 2**31, np.zeros(3)), ValueError,
     "32-bit"),
    (lambda: tintora.choose_bp_wavelength(np.zeros(31), np.zeros(15), 2), TypeError, "dtype"),
    (lambda: tintora.refl_to_lab(np.zeros(31), threads=-1), ValueError, "threads"),
    (lambda: tintora.refl_to_lab(np.zeros(31), errors="ignore"), ValueError, "errors"),
])
def test_bad_arguments_raise_clearly(call, error, message):
    with pytest.raises(error, match=message):
        call()


@pytest.mark.parametrize("name", ["D65/10", "d65/10", " D65 10° ", "D65_10deg", 7])
def test_illuminant_names_in_any_spelling(name):
    assert tintora.illuminant_index(name) == 7


def test_every_illuminant_name_maps_to_its_index():
    assert [tintora.illuminant_index(name) for name in tintora.ILLUMINANT_NAMES] == \
        list(range(18))


def test_thread_counts_and_the_environment_give_the_same_bits(rng, monkeypatch):
    spectra = rng.uniform(0, 100, size=(3001, 31))
    expected = tintora.refl_to_lab(spectra, threads=1)
    for threads in (2, 7, 0):
        assert np.array_equal(bits(tintora.refl_to_lab(spectra, threads=threads)), bits(expected))
    monkeypatch.setenv("TINTORA_THREADS", "3")
    assert np.array_equal(bits(tintora.refl_to_lab(spectra)), bits(expected))
    monkeypatch.setenv("TINTORA_THREADS", "many")
    with pytest.raises(ValueError, match="TINTORA_THREADS"):
        tintora.refl_to_lab(spectra)


def test_inputs_are_not_modified(rng):
    spectra = rng.uniform(0, 1, size=(20, 31))
    before = spectra.copy()
    spectra.setflags(write=False)
    tintora.refl_to_lab(spectra, percent=False)
    tintora.pol_refl_adjust(spectra, np.ones((20, 4)), 1, np.ones((4, 31)), percent=False)
    assert np.array_equal(spectra, before)


def test_every_function_documents_its_export_and_shapes():
    for name in tintora.__all__:
        function = getattr(tintora, name)
        if callable(function) and hasattr(function, "form"):
            doc = function.__doc__
            assert function.form.export.split(",")[0].split(" ")[0] in doc, name
            assert "Returns" in doc and "shape" in doc, name


def test_outputs_can_be_written_into_given_arrays(rng):
    lab1, lab2 = rng.uniform(-40, 90, size=(2, 6, 3))
    out = np.full(6, -1.0)
    assert tintora.lab_to_de2000(standard=lab2, sample=lab1, out=out) is out
    assert np.array_equal(bits(out), bits(tintora.lab_to_de2000(standard=lab2, sample=lab1)))
    grayness, hue_error = np.empty(6), np.empty(6)
    spectra = rng.uniform(0, 100, size=(6, 31))
    returned = tintora.refl_to_hue_gray(spectra, 1, out=(grayness, hue_error))
    assert returned[0] is grayness and returned[1] is hue_error
    with pytest.raises(ValueError, match=r"out\[0\] must be .* shape \(6,\)"):
        tintora.lab_to_de2000(standard=lab2, sample=lab1, out=np.empty(5))
    with pytest.raises(ValueError, match=r"out\[0\] must be"):
        tintora.lab_to_de2000(standard=lab2, sample=lab1, out=np.empty(12)[::2])
    with pytest.raises(ValueError, match="2 arrays"):
        tintora.refl_to_hue_gray(spectra, 1, out=grayness)


def test_record_outputs_work_as_the_first_call_of_a_process():
    """The record types are declared when the library opens, before any pointer to them."""
    script = ("import numpy, tintora; points, count = tintora.find_max_density_points("
              "numpy.linspace(90.0, 5.0, 31)); print(int(count))")
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                         env=dict(os.environ, PYTHONPATH=str(ROOT / "python")))
    assert run.returncode == 0 and int(run.stdout) >= 1, run.stderr


@pytest.mark.parametrize("layout, copies", [
    pytest.param(lambda s: s, False, id="c-ordered"),
    pytest.param(lambda s: s[2:], False, id="c-ordered-rows"),
    pytest.param(np.asfortranarray, True, id="fortran"),
    pytest.param(lambda s: s.astype(np.float32), True, id="float32"),
])
def test_inputs_are_copied_only_where_the_library_cannot_read_them(rng, layout, copies):
    given = layout(rng.uniform(0, 100, size=(20000, 31)))
    spectra_bytes = 20000 * 31 * 8
    tracemalloc.start()
    try:
        tintora.refl_to_xyz(given, threads=1)
        _, peak = tracemalloc.get_traced_memory()
    finally:
        tracemalloc.stop()
    # The XYZ output is 20000 * 3 doubles, a tenth of the spectra.
    assert (peak >= spectra_bytes) == copies, peak


def test_out_over_an_inputs_tail_is_refused(rng):
    """refl_to_lab(A, out=a view of A's tail): the results would overwrite spectra not yet
    read; a copy of the input is fine."""
    spectra = rng.uniform(0, 100, size=(771, 31))
    tail = spectra.reshape(-1)[-771 * 3:].reshape(771, 3)
    with pytest.raises(ValueError, match="out\\[0\\] shares memory with the input spectra"):
        tintora.refl_to_lab(spectra, out=tail)
    with pytest.raises(ValueError, match="out\\[0\\] and out\\[1\\] share memory"):
        shared = np.empty(6)
        tintora.refl_to_hue_gray(spectra[:6], 1, out=(shared, shared))
    expected = tintora.refl_to_lab(spectra)
    copy = spectra.copy()
    assert np.array_equal(bits(tintora.refl_to_lab(copy, out=tail)), bits(expected))
    # Factors are scaled into a new buffer first: the library reads that, not the caller's.
    factors = spectra / 100.0
    view = factors.reshape(-1)[:771 * 3].reshape(771, 3)
    tintora.refl_to_lab(factors, percent=False, out=view)


def test_masked_arrays_and_names_with_line_ends_are_refused():
    masked = np.ma.masked_array(np.full((2, 31), 50.0), mask=np.zeros((2, 31), bool))
    masked.mask[1, 3] = True
    with pytest.raises(TypeError, match="spectra is a masked array: its mask would be ignored"):
        tintora.refl_to_lab(masked)
    with pytest.raises(TypeError, match="masked array"):
        tintora.refl_to_densities(np.full(31, 50.0), 1, np.ma.masked_array(np.full(31, 90.0)))
    for name in ["D65/2\n", "D65/2\r", "\nD65/2", "D65/2\x00"]:
        with pytest.raises(ValueError, match="unknown illuminant"):
            tintora.refl_to_lab(np.full(31, 50.0), name)


def test_statuses_and_responses_by_name(rng):
    spectra = rng.uniform(5.0, 95.0, size=(4, 31))
    paper = np.full(31, 90.0)
    for name, number in [("E", 1), ("t", 3), ("A", 0), ("hifi", 6), ("CCR9", 9)]:
        assert np.array_equal(tintora.refl_to_densities(spectra, name),
                              tintora.refl_to_densities(spectra, number))
    assert tintora.STATUS_NAMES.index("I") == 2
    for name, number in [("visual", 0), ("cyan", 1), ("red", 1), ("Magenta", 2), ("blue", 3)]:
        assert np.array_equal(tintora.refl_to_density(spectra, "E", name, paper),
                              tintora.refl_to_density(spectra, 1, number, paper))
    assert tintora.RESPONSE_NAMES[3] == "yellow"
    with pytest.raises(ValueError, match="unknown density status 'X'"):
        tintora.refl_to_densities(spectra, "X")
    with pytest.raises(ValueError, match="unknown density response 'cyna'"):
        tintora.refl_to_density(spectra, "E", "cyna", paper)


# Each pair function's roles written out here, not taken from the table: which
# of the export's two arrays is the sample (LabToDE94's lab1) and which the
# standard, and the export's arguments between the pair and its output.
PAIR_ROLES = [
    ("lab_to_de76", "LabToDElab", "sample", 3, {}, ()),
    ("lab_to_de94", "LabToDE94", "sample", 3, {"weight_l": 2.0, "weight_c": 1.5}, (2.0, 1.5)),
    ("lab_to_de_cmc", "LabToDEcmc", "sample", 3, {"l": 2.0, "c": 1.0}, (2.0, 1.0)),
    ("lab_to_de2000", "LabToDE2000", "sample", 3, {"weight_l": 1.0, "weight_c": 1.0}, (1.0, 1.0)),
    ("lab_to_dh", "LabToDH", "sample", 3, {}, ()),
    ("metamerism", "Metamerism", "standard", 31, {}, ("D65/10", "A/10")),
    ("din6172_metamerism", "ReflToDIN6172", "standard", 31, {}, ("D65/10", "A/10")),
]


@pytest.mark.parametrize("function, export, first, width, keywords, extra", PAIR_ROLES,
                         ids=[case[0] for case in PAIR_ROLES])
def test_pairs_take_the_standard_and_the_sample_in_the_exports_roles(
        exports, rng, function, export, first, width, keywords, extra):
    import ctypes
    # The functions' default illuminants, by index for the export.
    extra = [tintora.illuminant_index(e) if isinstance(e, str) else e for e in extra]
    if width == 3:
        standard = rng.uniform([20, -60, -60], [90, 60, 60], size=(40, 3))
        sample = standard + rng.uniform(-8, 8, size=(40, 3))
    else:
        standard = rng.uniform(5, 95, size=(40, 31))
        sample = np.clip(standard * rng.uniform(0.8, 1.2, size=(40, 31)), 0, 100)
    got = getattr(tintora, function)(standard=standard, sample=sample, **keywords)
    single = exports.function(export)
    pair = (sample, standard) if first == "sample" else (standard, sample)
    expected = np.empty(len(standard))
    for n in range(len(standard)):
        value = ctypes.c_double()
        assert single(pair[0][n].ctypes.data, pair[1][n].ctypes.data, *extra,
                      ctypes.addressof(value))
        expected[n] = value.value
    assert np.array_equal(bits(got), bits(expected))


@pytest.mark.parametrize("call, message", [
    (lambda a: tintora.lab_to_de94(a, a[::-1]), "by keyword only, the standard first"),
    (lambda a: tintora.lab_to_de2000(lab1=a, lab2=a), "lab1=... is now sample="),
    (lambda a: tintora.lab_to_dh(a, sample=a), "1 positional argument"),
    (lambda a: tintora.verbal_color_difference(standard=a, samples=a), "samples=... is now sample="),
    (lambda a: tintora.metamerism(refl1=a, refl2=a), "refl1=... is now standard="),
    (lambda a: tintora.refl_to_delta_e(a, [50.0, 0.0, 0.0]), "by keyword only"),
    (lambda a: tintora.refl_to_delta_e(spectra=a, standard=[50.0, 0.0, 0.0]),
     "spectra=... is now sample="),
    (lambda a: tintora.lab_to_de76(standard=a), "missing required keyword argument\\(s\\): sample"),
    (lambda a: tintora.dask.lab_to_de2000(a, a), "by keyword only, the standard first"),
    (lambda a: tintora.dask.lab_to_de2000(standard=a, lab1=a), "lab1=... is now sample="),
])
def test_the_earlier_argument_order_is_refused(rng, call, message):
    pytest.importorskip("dask")
    import tintora.dask  # noqa: F401
    with pytest.raises(TypeError, match=message):
        call(rng.uniform(10, 90, size=(4, 31)))


def test_pair_functions_show_keyword_only_signatures():
    import inspect
    for name in ("lab_to_de94", "metamerism", "verbal_color_difference", "refl_to_delta_e",
                 "color_at_equivalent_density", "refl_to_ab_error_weights"):
        parameters = list(inspect.signature(getattr(tintora, name)).parameters.values())
        assert [p.name for p in parameters[:2]] == ["standard", "sample"], name
        assert all(p.kind == p.KEYWORD_ONLY for p in parameters), name


def test_percent_none_reads_factors_with_a_warning_and_percent_without(rng):
    factors = rng.uniform(0, 1, size=(20, 31))
    factors[3, 7] = np.nan  # the finite values decide
    with pytest.warns(UserWarning, match="at most 1.5: these look like factors 0..1 and are "
                      "read as factors") as caught:
        guessed = tintora.refl_to_lab(factors, percent=None)
    assert len(caught) == 1
    assert np.array_equal(bits(guessed), bits(tintora.refl_to_lab(factors, percent=False)))
    percent = factors * 100.0
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert np.array_equal(bits(tintora.refl_to_lab(percent, percent=None)),
                              bits(tintora.refl_to_lab(percent, percent=True)))
        # A paper white in percent makes the call percent, dark inks and all.
        dark = np.full((2, 31), 1.2)
        paper = np.full(31, 90.0)
        assert np.array_equal(bits(tintora.refl_to_densities(dark, 1, paper, percent=None)),
                              bits(tintora.refl_to_densities(dark, 1, paper, percent=True)))
    # Spectral outputs come back as factors, as with percent=False.
    with pytest.warns(UserWarning):
        overprint = tintora.combine_ink_colors(factors, factors[::-1], percent=None)
    assert np.array_equal(bits(overprint), bits(
        tintora.combine_ink_colors(factors, factors[::-1], percent=False)))
    with pytest.warns(UserWarning):
        delta_e = tintora.refl_to_delta_e(standard=[50.0, 1.0, 2.0], sample=factors,
                                          percent=None)
    assert np.array_equal(bits(delta_e), bits(tintora.refl_to_delta_e(
        standard=[50.0, 1.0, 2.0], sample=factors, percent=False)))


def test_a_stated_scale_that_does_not_fit_the_values_is_warned_about_but_kept(rng):
    factors = rng.uniform(0, 1, size=(20, 31))
    percent = factors * 100.0
    # Percent (the default) and factors keep their meaning; only a warning, as the tool gives.
    with pytest.warns(UserWarning, match="look like factors 0..1, read as percent; pass "
                      "percent=False"):
        as_percent = tintora.refl_to_lab(factors)
        stated = tintora.refl_to_lab(factors * 1.0, percent=True)
    assert np.array_equal(bits(as_percent), bits(stated))
    with pytest.warns(UserWarning, match="look like percent, read as factors; pass percent=True"):
        tintora.refl_to_lab(percent, percent=False)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        tintora.refl_to_lab(percent)
        tintora.refl_to_lab(factors, percent=False)
    # Only the first spectra are looked at: a large call pays no pass over its data.
    mostly_factors = np.vstack([percent[:1], np.tile(factors, (20, 1))])
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        tintora.refl_to_lab(mostly_factors)
