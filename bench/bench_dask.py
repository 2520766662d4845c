"""tintora.dask on one machine: a LocalCluster of 1, 2 and 4 worker processes
against the same graph on as many threads of this process, on a generated
array of 10^7 spectra (never held whole: each block is made where it is
computed, in the task that computes it).

    TINTORA_LIBRARY_DIR=build/python/batch PYTHONPATH=python \\
        /usr/bin/python3 bench/bench_dask.py [--items 10000000] [--rounds 5]

The graph is spectra -> XYZ (tintora.dask.refl_to_xyz, one thread per block)
summed over the items, so that only three numbers travel back; its floor is the
same generated array summed without tintora. Clusters run with the nanny's
environment as distributed sets it (MALLOC_TRIM_THRESHOLD_=65536) and with
tintora.dask.worker_environ(). Every setting runs once per round, in a
shuffled order, and the table gives the median of the rounds.
"""
import argparse
import os
import random
import statistics
import time

import dask
import dask.array as da
import numpy as np
from distributed import Client, LocalCluster

import tintora
import tintora.dask


def smooth_spectra(block):
    """Spectra for the block's rows: a smooth curve at a level that moves with
    the row (every block alike; dask still computes each one)."""
    rows = np.arange(block.shape[0], dtype=np.float64)
    level = 0.6 + 0.4 * np.sin(rows * 1e-3)
    curve = 50.0 + 40.0 * np.cos(np.linspace(0.0, 3.0, 31))
    return block * (level[:, None] * curve[None, :])


def generated(items, block):
    # Built from da.ones, whose blocks dask fuses with the functions applied to
    # them: one task per block, as for an array read from files.
    return da.ones((items, 31), chunks=(block, 31)).map_blocks(smooth_spectra, dtype=np.float64)


def graphs(items, block):
    cube = generated(items, block)
    return {"xyz": tintora.dask.refl_to_xyz(cube, "D50/2").sum(axis=0),
            "floor": cube.sum(axis=0)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--items", type=int, default=10_000_000)
    parser.add_argument("--block", type=int,
                        default=tintora.dask.DEFAULT_BLOCK_BYTES // (31 * 8),
                        help="spectra per block (default: tintora.dask's)")
    parser.add_argument("--workers", default="1,2,4")
    parser.add_argument("--rounds", type=int, default=5)
    options = parser.parse_args()
    counts = [int(w) for w in options.workers.split(",")]
    work = graphs(options.items, options.block)
    expected = work["xyz"].compute(scheduler="threads")

    clusters = {}
    for w in counts:
        for kind in ("nanny", "environ"):
            environ = (dask.config.get("distributed.nanny.pre-spawn-environ") if kind == "nanny"
                       else tintora.dask.worker_environ())
            # The nanny copies its variables into this process's environment,
            # where they would win over the configuration of the next cluster.
            saved = dict(os.environ)
            with dask.config.set({"distributed.nanny.pre-spawn-environ": environ}):
                cluster = LocalCluster(n_workers=w, threads_per_worker=1, processes=True,
                                       dashboard_address=":0", silence_logs=50)
            os.environ.clear()
            os.environ.update(saved)
            clusters[(w, kind)] = (cluster, Client(cluster, set_as_default=False))

    def run(setting, graph):
        w, kind = setting
        started = time.perf_counter()
        if kind == "threads":
            result = dask.compute(work[graph], scheduler="threads", num_workers=w)[0]
        else:
            result = clusters[setting][1].compute(work[graph], sync=True)
        seconds = time.perf_counter() - started
        if graph == "xyz" and not np.array_equal(result, expected):
            raise SystemExit("%s: other results than the threaded scheduler" % (setting,))
        return seconds

    settings = [(w, kind) for w in counts for kind in ("threads", "nanny", "environ")]
    times = {(s, g): [] for s in settings for g in ("xyz", "floor")}
    for setting in settings:  # a first run of each, not counted
        run(setting, "xyz")
    for _ in range(options.rounds):
        order = [(s, g) for s in settings for g in ("xyz", "floor")]
        random.shuffle(order)
        for key in order:
            times[key].append(run(*key))
    for cluster, client in clusters.values():
        client.close()
        cluster.close()

    median = {key: statistics.median(t) for key, t in times.items()}
    blocks = -(-options.items // options.block)
    print("%d spectra in %d blocks of %d, spectra -> XYZ summed; median of %d rounds"
          % (options.items, blocks, options.block, options.rounds))
    print("%-8s %-26s %10s %10s %12s %14s" % ("workers", "where", "XYZ", "floor", "ns/spectrum",
                                            "/ threads"))
    for w in counts:
        base = median[((w, "threads"), "xyz")]
        for kind, label in (("threads", "threads in one process"),
                            ("nanny", "LocalCluster, nanny env"),
                            ("environ", "LocalCluster, worker_environ")):
            xyz = median[((w, kind), "xyz")]
            floor = median[((w, kind), "floor")]
            print("%-8d %-26s %8.0f ms %8.0f ms %12.1f %14.2f"
                  % (w, label, xyz * 1e3, floor * 1e3, xyz / options.items * 1e9, xyz / base))


if __name__ == "__main__":
    main()
