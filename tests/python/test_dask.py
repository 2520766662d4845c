"""tintora.dask on a LocalCluster of worker processes, against numpy in this process."""
import os
import re
import subprocess
import sys

import dask.array as da
import numpy as np
import pytest

import tintora
import tintora.dask

from conftest import ROOT, bits, hostile_spectra, random_spectra

distributed = pytest.importorskip("distributed")


@pytest.fixture(scope="module")
def client():
    cluster = distributed.LocalCluster(n_workers=3, threads_per_worker=1, processes=True,
                                       dashboard_address=":0", silence_logs=50)
    with cluster, distributed.Client(cluster) as client:
        yield client


@pytest.fixture(scope="module")
def cube():
    """A small spectral image, hostile pixels included, in uneven chunks."""
    rng = np.random.default_rng(7)
    pixels = random_spectra(rng, 23 * 17)
    pixels[:len(hostile_spectra())] = hostile_spectra()
    rng.shuffle(pixels)
    values = pixels.reshape(23, 17, 31)
    return values, da.from_array(values, chunks=(8, 6, 31))


def test_the_cluster_gives_the_bits_of_numpy(client, cube):
    values, lazy = cube
    standard = np.array([50.0, 3.0, -4.0])
    paper = np.full(31, 90.0)
    lab = tintora.dask.refl_to_lab(lazy, "D65/10")
    densities = tintora.dask.refl_to_densities(lazy, 1, reference=paper)
    delta_e = tintora.dask.refl_to_delta_e(standard=standard, sample=lazy,
                                           illuminant="D50/2", metrics=("de2000", "de76"))
    grayness, hue_error = tintora.dask.refl_to_hue_gray(lazy, 0, paper)
    # Several outputs of other dtypes: records with counts, and texts.
    points, point_count = tintora.dask.find_max_density_points(lazy)
    words = tintora.dask.verbal_color_difference(standard=lazy, sample=lazy[::-1],
                                                 illuminant="D50/2", mode=1)
    computed = client.compute([lab, densities, delta_e, grayness, hue_error, points,
                               point_count, *words], sync=True)
    expected = [tintora.refl_to_lab(values, "D65/10"),
                tintora.refl_to_densities(values, 1, paper),
                tintora.refl_to_delta_e(standard=standard, sample=values,
                                        metrics=("de2000", "de76")),
                *tintora.refl_to_hue_gray(values, 0, paper),
                *tintora.find_max_density_points(values),
                *tintora.verbal_color_difference(standard=values, sample=values[::-1], mode=1)]
    for got, want in zip(computed, expected):
        assert got.shape == want.shape and got.dtype == want.dtype
        assert np.array_equal(bits(got), bits(want))


def test_pairs_and_per_item_values_chunk_alike(client, cube):
    values, lazy = cube
    samples = tintora.refl_to_lab(values)
    lazy_samples = da.from_array(samples, chunks=(5, 9, 3))
    standards = samples[::-1, ::-1]
    de2000 = tintora.dask.lab_to_de2000(standard=standards, sample=lazy_samples, weight_l=2.0)
    rgb = tintora.dask.tint_color_rgb(lazy, np.full((23, 17), 40, np.int32), np.full(31, 90.0))
    got_de, got_rgb = client.compute([de2000, rgb], sync=True)
    assert np.array_equal(bits(got_de), bits(tintora.lab_to_de2000(
        standard=standards, sample=samples, weight_l=2.0)))
    assert np.array_equal(got_rgb, tintora.tint_color_rgb(values, np.full((23, 17), 40),
                                                          np.full(31, 90.0)))


@pytest.mark.filterwarnings("ignore:Running on a single-machine scheduler")
def test_the_threaded_scheduler_gives_the_same_bits(cube):
    values, lazy = cube
    got = tintora.dask.refl_to_xyz(lazy, "F11/10", threads=2).compute(scheduler="threads")
    assert np.array_equal(bits(got), bits(tintora.refl_to_xyz(values, "F11/10")))


def test_results_stay_lazy_and_keep_the_item_chunks(cube):
    _, lazy = cube
    lab = tintora.dask.refl_to_lab(lazy.rechunk({2: 10}), chunk_items=None)
    assert isinstance(lab, da.Array)
    assert lab.chunks == ((8, 8, 7), (6, 6, 5), (3,))
    with pytest.raises(ValueError, match="errors"):
        tintora.dask.refl_to_lab(lazy, errors="status")
    with pytest.raises(ValueError, match=r"\(\.\.\., 31\)"):
        tintora.dask.refl_to_lab(lazy[..., :30])


def test_the_example_writes_its_maps(tmp_path):
    run = subprocess.run(
        [sys.executable, str(ROOT / "python" / "examples" / "spectral_cube.py"), "--height", "24",
         "--width", "16", "--band", "8", "--workers", "2", "--directory", str(tmp_path)],
        capture_output=True, text=True, env=dict(os.environ, PYTHONPATH=str(ROOT / "python")))
    assert run.returncode == 0, run.stderr
    cube = np.load(tmp_path / "cube" / "0.npy")
    lab = np.load(tmp_path / "lab" / "0.npy")
    delta_e = np.load(tmp_path / "delta_e2000" / "0.npy")
    assert cube.shape == (8, 16, 31) and lab.shape == (8, 16, 3) and delta_e.shape == (8, 16)
    assert np.array_equal(bits(lab), bits(tintora.refl_to_lab(cube)))
    standard = tintora.refl_to_lab(np.linspace(20.0, 80.0, 31))
    assert np.array_equal(bits(delta_e), bits(tintora.refl_to_delta_e(standard=standard, sample=cube)))


@pytest.mark.parametrize("shape, chunks, failing", [
    ((600,), (100,), (517,)),
    ((23, 17), (8, 6), (19, 13)),
])
def test_raised_errors_name_the_index_in_the_whole_array(client, shape, chunks, failing):
    spectra = np.full(shape + (31,), 50.0)
    spectra[failing] = 0.0  # ReflToHunterLAB fails where X + Y + Z is 0
    lazy = tintora.dask.refl_to_hunter_lab(da.from_array(spectra, chunks=chunks + (31,)),
                                           errors="raise")
    with pytest.raises(tintora.TintoraError, match=r"1 of \d+ items of a block \(the first at "
                       r"index %s of the whole array\)" % re.escape(str(failing))):
        client.compute(lazy).result()
    masked = np.ma.masked_array(spectra, mask=np.zeros(spectra.shape, bool))
    with pytest.raises(TypeError, match="masked array"):
        tintora.dask.refl_to_hunter_lab(masked)


def test_blocks_are_sized_for_the_batch_call():
    rng = np.random.default_rng(3)
    values = random_spectra(rng, 5000)
    small = da.from_array(values, chunks=(100, 31))
    # Blocks far below the default size are merged; explicit counts are kept
    # to, for every input alike (the per-item standards follow the spectra).
    merged = tintora.dask.refl_to_xyz(small)
    assert merged.chunks == ((5000,), (3,))
    samples = tintora.refl_to_lab(values)
    standards = samples[::-1]
    de = tintora.dask.lab_to_de2000(sample=da.from_array(samples, chunks=(100, 3)),
                                    standard=da.from_array(standards, chunks=(700, 3)),
                                    chunk_items=1024)
    assert de.chunks[0] == (1024,) * 4 + (904,)
    assert np.array_equal(bits(de.compute(scheduler="sync")),
                          bits(tintora.lab_to_de2000(standard=standards, sample=samples)))
    # A block within a factor of two of the default stays as it is.
    per_block = tintora.dask.DEFAULT_BLOCK_BYTES // (31 * 8)
    near = da.zeros((3 * per_block, 31), chunks=(per_block * 3 // 4, 31))
    assert tintora.dask.refl_to_xyz(near).chunks[0] == near.chunks[0]
    for wrong in (0, -5, 2.5, "big", True):
        with pytest.raises(ValueError, match="chunk_items"):
            tintora.dask.refl_to_xyz(small, chunk_items=wrong)


def test_worker_environ_keeps_the_nanny_settings_and_sets_the_malloc_thresholds():
    import dask
    environ = tintora.dask.worker_environ()
    assert environ["MALLOC_MMAP_THRESHOLD_"] == "33554432"
    assert environ["MALLOC_TRIM_THRESHOLD_"] == "268435456"
    assert environ["OMP_NUM_THREADS"] == dask.config.get(
        "distributed.nanny.pre-spawn-environ")["OMP_NUM_THREADS"]
