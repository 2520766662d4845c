"""Tintora's numpy functions applied lazily to dask arrays.

    >>> import dask.array as da, tintora.dask
    >>> cube = da.from_npy_stack("cube")                      # (H, W, 31), chunked
    >>> lab = tintora.dask.refl_to_lab(cube, "D50/2")          # lazy (H, W, 3)

Each block of items becomes one call of the numpy function, so a cluster runs
as many batch calls at once as it has workers. The last axis of each input (31
wavelengths, 3 components) is made one chunk. By default each block runs on
one thread (threads=1): the cluster's workers, not the batch library, share
out the cores.

Block sizes (chunk_items): a block costs the scheduler 2 to 7 ms whatever its
size (the task, its result, the transfer), and a batch call on one thread
computes spectra to XYZ at about 10 ns and L*a*b* at about 35 ns an item, so
small blocks spend their time in dask. By default ("auto") the item axes are
rechunked when their blocks hold less than half or more than twice
DEFAULT_BLOCK_BYTES (32 MiB) of the widest per-item input, 135 300 spectra: a
block then computes for several milliseconds, and its arrays stay below the
32 MiB up to which glibc's malloc reuses freed memory instead of mapping new
pages for every block. chunk_items=N asks for blocks of about N items;
chunk_items=None keeps the inputs' chunks as they are.

Worker processes started by distributed (LocalCluster, dask-worker through a
nanny) get MALLOC_TRIM_THRESHOLD_=65536 in their environment
(distributed.nanny.pre-spawn-environ). Setting that variable also fixes
glibc's mmap threshold at 128 KiB, so every block's arrays are mapped afresh
and page-faulted in (three times the page faults of glibc's defaults; spectra
to XYZ on 4 workers took 1.45 times as long as on 4 threads of one process,
1.0 times with worker_environ(): bench/bench_dask.py). Start the workers with
worker_environ() instead:

    >>> import dask, distributed
    >>> with dask.config.set({"distributed.nanny.pre-spawn-environ":
    ...                       tintora.dask.worker_environ()}):
    ...     cluster = distributed.LocalCluster(n_workers=4, threads_per_worker=1)

or, for dask-worker, export MALLOC_MMAP_THRESHOLD_=33554432 and
MALLOC_TRIM_THRESHOLD_=268435456 before starting it (a variable of the
nanny's own environment wins over the configuration; a LocalCluster's nanny
also copies its variables into the process that starts it, so set the
configuration before the first cluster of a process). These are glibc
settings; other C
libraries ignore them. The package does not change the allocator of a running
process itself (mallopt through ctypes is glibc only and would override what
the host chose).
"""
import functools
import warnings
import inspect

import dask.array as da
import numpy as np

import tintora
from tintora import _arguments, _functions

__all__ = ["apply", "worker_environ", "DEFAULT_BLOCK_BYTES"]

# Index labels for blockwise: item axes 0, 1, ...; input k's last axis 1000 + k.
_OUTPUT_AXIS = 999

DEFAULT_BLOCK_BYTES = 32 * 2**20

# glibc: mmap only allocations above 32 MiB (its largest threshold), and give
# memory back to the system only when 256 MiB lie free at the top of the heap.
_MALLOC_ENVIRON = {"MALLOC_MMAP_THRESHOLD_": "33554432", "MALLOC_TRIM_THRESHOLD_": "268435456"}


def worker_environ():
    """The environment distributed's nanny sets for its workers
    (distributed.nanny.pre-spawn-environ), with glibc's malloc thresholds set
    so that blocks of up to 32 MiB reuse freed memory (see the module's text).
    """
    import dask
    environ = dict(dask.config.get("distributed.nanny.pre-spawn-environ", {}))
    environ.update(_MALLOC_ENVIRON)
    return environ


def _block_chunks(chunk_items, item_shape, widest_item_bytes, arrays, item_ndim):
    """Chunks for the item axes, the same for every input; None: keep them."""
    if chunk_items is None or item_ndim == 0:
        return None
    if chunk_items == "auto":
        target = max(1, DEFAULT_BLOCK_BYTES // max(1, widest_item_bytes))
        # Keep chunks already within a factor of two of the target.
        blocks = [int(np.prod([max(c) for c in a.chunks[:a.ndim - bool(w)]] or [1]))
                  for a, w in arrays]
        if all(target / 2 <= b <= 2 * target for b in blocks):
            return None
    elif isinstance(chunk_items, (int, np.integer)) and not isinstance(chunk_items, bool) \
            and chunk_items > 0:
        target = int(chunk_items)
    else:
        raise ValueError("chunk_items must be \"auto\", None or a positive count, not %r"
                         % (chunk_items,))
    return da.core.normalize_chunks(("auto",) * item_ndim, shape=item_shape, limit=target,
                                    dtype=np.dtype("u1"))


def apply(function, *items, threads=1, errors="nan", chunk_items="auto", **keywords):
    """Lazily applies a tintora function (e.g. tintora.refl_to_lab) to dask arrays.

    items are the function's per-item inputs, in its order (for a function of
    a standard and a sample, none: standard= and sample= go by keyword): dask arrays, or
    numpy arrays and lists, which become single-chunk dask arrays; an optional
    per-item input (such as a per-item reference) may also be given by name.
    Their item shapes must match (or broadcast over axes of one chunk). The
    other arguments of the function go as keywords. errors is "nan" or "raise"
    (a status array per block does not fit one lazy result); threads is per
    block; chunk_items is "auto" (about DEFAULT_BLOCK_BYTES of the widest
    input a block), a count of items per block, or None to keep the inputs'
    chunks.

    Returns a dask array of the function's output, or a tuple of them for a
    function with several outputs.
    """
    if errors not in ("nan", "raise"):
        raise ValueError("tintora.dask supports errors=\"nan\" or \"raise\", not %r" % (errors,))
    if "out" in keywords:
        raise TypeError("a lazy result has no out= array; store it with dask instead")
    form = getattr(function, "form", None)
    if form is None:
        raise TypeError("apply takes a function of the tintora package, not %r" % (function,))
    required = [i for i in form.inputs if not i.optional]
    if _is_pair(function):
        # The standard and the sample by keyword only, as for the numpy function.
        given = [(name, keywords.get(name, _functions.NO_DEFAULT)) for name in _functions.PAIR]
        tintora._functions.check_pair(function.__name__, items, [
            name for name in keywords if name not in inspect.signature(function).parameters
            and name not in ("threads", "errors", "chunk_items")], given, getattr(
                form, "renamed", {"spectra": "sample"}))
        items = tuple(keywords.pop(item.name) for item in required)
    if len(items) != len(required):
        raise TypeError("%s takes %d per-item inputs, not %d"
                        % (function.__name__, len(required), len(items)))
    if form.takes_spectra and keywords.get("percent") is None:
        # A guess per block could read the blocks of one array differently;
        # a guess over the whole array would compute it once more first.
        keywords["percent"] = True
    named = list(zip(required, items))
    for item in form.inputs:
        if item.optional and keywords.get(item.name) is not None:
            named.append((item, keywords.pop(item.name)))
    names, arrays, widths = [], [], []
    for item, value in named:
        _arguments.refuse_masked(value._meta if isinstance(value, da.Array) else value,
                                 item.name)
        array = value if isinstance(value, da.Array) else da.from_array(np.asarray(value))
        if item.width:
            if array.ndim == 0 or array.shape[-1] != item.width:
                raise ValueError("%s must have shape (..., %d), not %s"
                                 % (item.name, item.width, array.shape))
            if len(array.chunks[-1]) > 1:
                array = array.rechunk({array.ndim - 1: item.width})
        names.append(item.name)
        arrays.append(array)
        widths.append(item.width)
    item_ndim = max(a.ndim - bool(w) for a, w in zip(arrays, widths))
    item_shape = np.broadcast_shapes(*(a.shape[:a.ndim - bool(w)] for a, w in zip(arrays, widths)))
    widest = max((w or 1) * a.dtype.itemsize for a, w in zip(arrays, widths))
    chunks = _block_chunks(chunk_items, item_shape, widest, list(zip(arrays, widths)), item_ndim)
    if chunks is not None:
        for k, (array, width) in enumerate(zip(arrays, widths)):
            own = array.ndim - bool(width)
            wanted = {axis: (1,) if array.shape[axis] == 1 else chunks[item_ndim - own + axis]
                      for axis in range(own)}
            arrays[k] = array.rechunk(wanted)
    call = functools.partial(_block, function, tuple(names), threads=threads, errors=errors,
                             **keywords)
    # Probe the output layout on one item rather than duplicating the table.
    # Zeros look like factors to the scale check: its warning is not the user's.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", UserWarning)
        probe = function(**{name: np.zeros((1, w) if w else (1,), dtype=a.dtype)
                            for name, a, w in zip(names, arrays, widths)},
                         threads=1, errors="status", **keywords)[0]
    probes = probe if isinstance(probe, tuple) else (probe,)
    out_widths = [p.shape[-1] if p.ndim == 2 else 0 for p in probes]
    blockwise_arguments = []
    for number, (array, width) in enumerate(zip(arrays, widths)):
        item_axes = tuple(range(item_ndim - (array.ndim - bool(width)), item_ndim))
        blockwise_arguments += [array, item_axes + ((1000 + number,) if width else ())]
    if errors == "raise":
        # The item indices of each axis, chunked as the items: a block learns
        # where it starts, so that an error names the item's index in the
        # whole array rather than in its block.
        for axis in range(item_ndim):
            extent, chunks = 1, (1,)
            for array, width in zip(arrays, widths):
                own = axis - (item_ndim - (array.ndim - bool(width)))
                if own >= 0 and array.shape[own] > extent:
                    extent, chunks = array.shape[own], array.chunks[own]
            blockwise_arguments += [da.from_array(np.arange(extent), chunks=(chunks,)), (axis,)]
    if len(probes) == 1:
        return _blockwise(call, out_widths[0], probes[0].dtype, item_ndim, blockwise_arguments)
    # Several outputs: one lazy array of their bytes side by side along a last
    # axis, cut apart again and viewed as their own dtypes (exact for any dtype).
    layouts = [(w or 1, p.dtype) for w, p in zip(out_widths, probes)]
    stacked = _blockwise(functools.partial(_stacked, call, tuple(out_widths)),
                         sum(width * dtype.itemsize for width, dtype in layouts), np.uint8,
                         item_ndim, blockwise_arguments)
    outputs, start = [], 0
    for (width, dtype), out_width in zip(layouts, out_widths):
        part = stacked[..., start:start + width * dtype.itemsize].view(dtype)
        outputs.append(part if out_width else part[..., 0])
        start += width * dtype.itemsize
    return tuple(outputs)


def _blockwise(call, width, dtype, item_ndim, blockwise_arguments):
    output_axes = tuple(range(item_ndim)) + ((_OUTPUT_AXIS,) if width else ())
    return da.blockwise(call, output_axes, *blockwise_arguments,
                        new_axes={_OUTPUT_AXIS: width} if width else {},
                        concatenate=True, dtype=dtype,
                        meta=np.empty((0,) * len(output_axes), dtype=dtype))


def _is_pair(function):
    return all(name in inspect.signature(function).parameters for name in _functions.PAIR) \
        and inspect.signature(function).parameters["standard"].kind \
        == inspect.Parameter.KEYWORD_ONLY


def _block(function, names, *blocks, errors="nan", **keywords):
    items = dict(zip(names, blocks))
    if errors != "raise":
        return function(**items, errors=errors, **keywords)
    starts = [int(block[0]) if block.size else 0 for block in blocks[len(names):]]
    result, status = function(**items, errors="status", **keywords)
    failed = status == 0
    if failed.any():
        local = np.unravel_index(np.argmax(failed), failed.shape)
        where = tuple(int(i) + start for i, start in zip(local, starts))
        raise tintora.TintoraError(
            "%s failed on %d of %d items of a block (the first at index %s of the whole "
            "array)" % (function.form.export, failed.sum(), failed.size, where))
    return result


def _stacked(call, widths, *blocks):
    outputs = call(*blocks)
    return np.concatenate([np.ascontiguousarray(o if w else o[..., None]).view(np.uint8)
                           for o, w in zip(outputs, widths)], axis=-1)


def _lazy(function):
    @functools.wraps(function)
    def lazy(*items, threads=1, errors="nan", chunk_items="auto", **keywords):
        inputs = sum(not i.optional for i in function.form.inputs)
        return apply(function, *items[:inputs], threads=threads, errors=errors,
                     chunk_items=chunk_items, **_positional(function, items[inputs:]),
                     **keywords)
    lazy.__doc__ = ("Lazy form of tintora.%s over dask arrays (see tintora.dask.apply); "
                    "same arguments, threads per block, errors \"nan\" or \"raise\", "
                    "chunk_items per block; percent=None reads percent here (a guess would "
                    "take a pass over the whole array first).\n\n"
                    % function.__name__) + (function.__doc__ or "")
    lazy.__module__ = __name__
    return lazy


def _positional(function, values):
    """Names of the positional arguments after the per-item inputs."""
    inputs = sum(not i.optional for i in function.form.inputs)
    names = [p.name for p in inspect.signature(function).parameters.values()
             if p.kind == p.POSITIONAL_OR_KEYWORD][inputs:]
    if len(values) > len(names):
        raise TypeError("%s takes at most %d positional arguments after its inputs"
                        % (function.__name__, len(names)))
    return dict(zip(names, values))


for _name in tintora.__all__:
    _function = getattr(tintora, _name)
    if callable(_function) and hasattr(_function, "form"):
        globals()[_name] = _lazy(_function)
        __all__.append(_name)
