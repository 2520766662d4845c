"""Tintora for Python against what a numpy user writes today, side by side on
the same 10^6 items, plus the call overhead and a Dask LocalCluster.

    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE \\
        TINTORA_LIBRARY_DIR=build/python/batch PYTHONPATH=python \\
        /usr/bin/python3 bench/bench_python.py [--items 1000000] [--no-dask]

(OPENBLAS_CORETYPE and OPENBLAS_L2_SIZE, set on some machines for older
OpenBLAS builds, slow a current one down: unset them for this command only.)
The numpy versions are plain vectorised formulas as colour-science writes
them: XYZ as a matrix product with a weight table, CIE L*a*b* and CIEDE2000
element-wise. Each figure is the fastest of several runs.
"""
import argparse
import os
import time

import numpy as np

import tintora
from tintora import _functions, _library


def best_time(function, repeats):
    best = float("inf")
    for _ in range(repeats):
        started = time.perf_counter()
        function()
        best = min(best, time.perf_counter() - started)
    return best


# ---- What a numpy user writes --------------------------------------------------

def numpy_xyz(spectra, weights):
    return spectra @ weights


def numpy_lab(spectra, weights, white):
    t = numpy_xyz(spectra, weights) / white
    epsilon, kappa = 216 / 24389, 24389 / 27
    f = np.where(t > epsilon, np.cbrt(t), (kappa * t + 16) / 116)
    lightness = 116 * f[..., 1] - 16
    return np.stack([lightness, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])],
                    axis=-1)


def numpy_de2000(lab1, lab2, k_l=1.0, k_c=1.0, k_h=1.0):
    l1, a1, b1 = lab1[..., 0], lab1[..., 1], lab1[..., 2]
    l2, a2, b2 = lab2[..., 0], lab2[..., 1], lab2[..., 2]
    c_bar = (np.hypot(a1, b1) + np.hypot(a2, b2)) / 2
    c_bar7 = c_bar ** 7
    g = 0.5 * (1 - np.sqrt(c_bar7 / (c_bar7 + 25 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = np.hypot(a1p, b1), np.hypot(a2p, b2)
    h1p = np.degrees(np.arctan2(b1, a1p)) % 360
    h2p = np.degrees(np.arctan2(b2, a2p)) % 360
    dl, dc = l2 - l1, c2p - c1p
    dh = h2p - h1p
    dh = np.where(c1p * c2p == 0, 0, np.where(dh > 180, dh - 360, np.where(dh < -180, dh + 360, dh)))
    d_hue = 2 * np.sqrt(c1p * c2p) * np.sin(np.radians(dh / 2))
    l_bar, c_bar_p = (l1 + l2) / 2, (c1p + c2p) / 2
    h_sum = h1p + h2p
    h_bar = np.where(c1p * c2p == 0, h_sum,
                     np.where(np.abs(h1p - h2p) <= 180, h_sum / 2,
                              np.where(h_sum < 360, (h_sum + 360) / 2, (h_sum - 360) / 2)))
    t = (1 - 0.17 * np.cos(np.radians(h_bar - 30)) + 0.24 * np.cos(np.radians(2 * h_bar))
         + 0.32 * np.cos(np.radians(3 * h_bar + 6)) - 0.20 * np.cos(np.radians(4 * h_bar - 63)))
    s_l = 1 + 0.015 * (l_bar - 50) ** 2 / np.sqrt(20 + (l_bar - 50) ** 2)
    s_c = 1 + 0.045 * c_bar_p
    s_h = 1 + 0.015 * c_bar_p * t
    c_bar_p7 = c_bar_p ** 7
    r_t = (-2 * np.sqrt(c_bar_p7 / (c_bar_p7 + 25 ** 7))
           * np.sin(np.radians(60 * np.exp(-(((h_bar - 275) / 25) ** 2)))))
    return np.sqrt((dl / (k_l * s_l)) ** 2 + (dc / (k_c * s_c)) ** 2 + (d_hue / (k_h * s_h)) ** 2
                   + r_t * (dc / (k_c * s_c)) * (d_hue / (k_h * s_h)))


# ---- Inputs -------------------------------------------------------------------

def smooth_spectra(rng, count):
    steps = rng.normal(0.0, 4.0, size=(count, 31)).cumsum(axis=1)
    return np.clip(rng.uniform(5, 95, size=(count, 1)) + steps, 0.0, 110.0)


def weight_table(index):
    """The weights that Tintora integrates with, as a numpy user's (31, 3) table:
    the XYZ of each one-wavelength spectrum."""
    return tintora.refl_to_xyz(np.eye(31) * 100.0, index) / 100.0


def white_point(index):
    """The white of the illuminant, as a user's table would list it."""
    return tintora.lab_to_xyz(np.array([100.0, 0.0, 0.0]), index)


def row(name, numpy_seconds, tintora_seconds, tintora_one_thread, items):
    per = lambda seconds: "%7.1f ns" % (seconds / items * 1e9) if seconds else "%10s" % "-"
    ratio = lambda seconds: "%6.1fx" % (numpy_seconds / seconds) if numpy_seconds else "     -"
    print("%-22s numpy %s | tintora all cores %s %s | one thread %s %s"
          % (name, per(numpy_seconds), per(tintora_seconds), ratio(tintora_seconds),
             per(tintora_one_thread), ratio(tintora_one_thread)))


def side_by_side(items, repeats):
    rng = np.random.default_rng(20261224)
    spectra = smooth_spectra(rng, items)
    weights = weight_table(4)
    white = white_point(4)
    lab1 = tintora.refl_to_lab(spectra)
    lab2 = tintora.refl_to_lab(np.roll(spectra, 1, axis=0))
    paper = np.full(31, 90.0)
    # The numpy formulas agree with Tintora (to its own constants and cube root at
    # 1e-3): a check that like is timed with like.
    assert np.allclose(numpy_xyz(spectra[:1000], weights), tintora.refl_to_xyz(spectra[:1000]),
                       rtol=1e-12, atol=1e-9)
    assert np.allclose(numpy_lab(spectra[:1000], weights, white), lab1[:1000], atol=1e-3)
    assert np.allclose(numpy_de2000(lab1[:1000], lab2[:1000]),
                       tintora.lab_to_de2000(standard=lab2[:1000], sample=lab1[:1000]), atol=1e-9)
    print("%d items; fastest of %d runs; ratio = numpy time / tintora time" % (items, repeats))
    cases = [
        ("spectra -> XYZ", lambda: numpy_xyz(spectra, weights),
         lambda threads: tintora.refl_to_xyz(spectra, 4, threads=threads)),
        ("spectra -> L*a*b*", lambda: numpy_lab(spectra, weights, white),
         lambda threads: tintora.refl_to_lab(spectra, 4, threads=threads)),
        ("CIEDE2000 of pairs", lambda: numpy_de2000(lab1, lab2),
         lambda threads: tintora.lab_to_de2000(standard=lab2, sample=lab1, threads=threads)),
        ("density sets (T)", None,
         lambda threads: tintora.refl_to_densities(spectra, 1, paper, threads=threads)),
    ]
    for name, with_numpy, with_tintora in cases:
        numpy_seconds = best_time(with_numpy, repeats) if with_numpy else 0.0
        row(name, numpy_seconds, best_time(lambda: with_tintora(0), repeats),
            best_time(lambda: with_tintora(1), repeats), items)


def overhead(repeats):
    """What the Python function adds to the bare cffi call of the same entry point
    with prepared buffers. The checks and conversions cost the same for any count:
    they are measured on 10 items (fastest of many calls, where a shared machine's
    noise is least) and set against the C time of 1000 and 10^4 items. What new
    output arrays add is the median difference to out= over interleaved calls."""
    lib = _functions._library()
    ffi = _library.ffi
    rng = np.random.default_rng(1)
    print("\nPython call overhead against the bare C call with prepared buffers:")
    for name in ("refl_to_lab", "lab_to_de2000"):
        for items in (10, 1000, 10000):
            spectra = smooth_spectra(rng, items)
            lab1 = tintora.refl_to_lab(spectra)
            lab2 = tintora.refl_to_lab(spectra[::-1].copy())
            if name == "refl_to_lab":
                out = np.empty((items, 3))
                arguments = [ffi.from_buffer("double[]", spectra), items, 4,
                             ffi.from_buffer("double[]", out)]
                bare_function = lib.TintoraBatchReflToCIELAB
                wrapped = lambda threads, **out_given: tintora.refl_to_lab(
                    spectra, 4, threads=threads, **out_given)
            else:
                out = np.empty(items)
                results = np.empty(items, dtype=np.int32)
                arguments = [ffi.from_buffer("double[]", lab1), ffi.from_buffer("double[]", lab2),
                             items, 1.0, 1.0, ffi.from_buffer("double[]", out),
                             ffi.from_buffer("int32_t[]", results)]
                bare_function = lib.TintoraBatchLabToDE2000
                wrapped = lambda threads, **out_given: tintora.lab_to_de2000(
                    standard=lab2, sample=lab1, threads=threads, **out_given)
            if items == 10:
                bare = best_time(lambda: bare_function(*arguments, 1), 2000 * repeats)
                fixed = best_time(lambda: wrapped(1, out=out), 2000 * repeats) - bare
                print("  %-14s checks and conversions: %.1f us a call (C %.1f us for 10 items)"
                      % (name, fixed * 1e6, bare * 1e6))
                continue
            for threads in (1, 0):
                samples = np.array([[best_time(call, 1) for call in (
                    lambda: bare_function(*arguments, threads),
                    lambda: wrapped(threads, out=out), lambda: wrapped(threads))]
                    for _ in range(max(20, 3 * 10 ** 6 // (items * 100)) * repeats // 7)])
                bare = samples[:, 0].min()
                fresh = np.median(samples[:, 2]) - np.median(samples[:, 1])
                print("  %-14s %6d items, threads=%-3s C %8.1f us (median %8.1f): checks %4.1f %%; "
                      "new outputs %+5.1f us"
                      % (name, items, threads or "all", bare * 1e6, np.median(samples[:, 0]) * 1e6,
                         100 * fixed / (bare + fixed), fresh * 1e6))


def dask_cluster(items, workers, repeats):
    import dask.array as da
    from distributed import Client, LocalCluster, wait

    import tintora.dask
    print("\nDask LocalCluster, %d worker processes of one thread, %d spectra held in the "
          "workers' memory, spectra -> L*a*b*:" % (workers, items))
    rng = np.random.default_rng(3)
    spectra = smooth_spectra(rng, items)
    weights, white = weight_table(4), white_point(4)
    one_process = best_time(lambda: numpy_lab(spectra, weights, white), repeats)
    one_process_tintora = best_time(lambda: tintora.refl_to_lab(spectra, 4), repeats)
    with LocalCluster(n_workers=workers, threads_per_worker=1, dashboard_address=":0",
                      silence_logs=50) as cluster, Client(cluster) as client:
        chunk = -(-items // (workers * 2))

        def make(block, block_info=None):
            seed = block_info[None]["chunk-location"][0] if isinstance(block_info, dict) else 0
            return smooth_spectra(np.random.default_rng(seed), block.shape[0])
        cube = da.empty((items, 31), chunks=(chunk, 31)).map_blocks(make, dtype=np.float64)
        cube = client.persist(cube)
        wait(cube)

        runs = iter(range(18))

        def on_cluster():
            # Another illuminant each run: dask names results by their inputs, and
            # a result still held from the run before would be handed back at once.
            result = client.persist(tintora.dask.refl_to_lab(cube, next(runs)))
            wait(result)
            client.cancel(result)
        cluster_seconds = best_time(on_cluster, repeats)
    print("  numpy formula, one process  %7.1f ns/item" % (one_process / items * 1e9))
    print("  tintora numpy, one process  %7.1f ns/item  (all cores)" % (one_process_tintora / items * 1e9))
    print("  tintora.dask on the cluster %7.1f ns/item  = %.1fx the numpy formula in one process"
          % (cluster_seconds / items * 1e9, one_process / cluster_seconds))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--items", type=int, default=1_000_000)
    parser.add_argument("--repeats", type=int, default=7)
    parser.add_argument("--workers", type=int, default=os.cpu_count())
    parser.add_argument("--no-dask", action="store_true")
    options = parser.parse_args()
    try:
        import threadpoolctl
        blas = [(i["internal_api"], i.get("architecture"), i["num_threads"])
                for i in threadpoolctl.threadpool_info() if i["user_api"] == "blas"]
    except ImportError:
        blas = "unknown (no threadpoolctl)"
    print("numpy %s, BLAS %s, %d cores, library %s"
          % (np.__version__, blas, os.cpu_count(), _library.find_batch_library()))
    side_by_side(options.items, options.repeats)
    overhead(options.repeats)
    if not options.no_dask:
        dask_cluster(4 * options.items, options.workers, max(3, options.repeats // 2))


if __name__ == "__main__":
    main()
