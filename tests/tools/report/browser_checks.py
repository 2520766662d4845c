#!/usr/bin/python3
"""Checks of `tintora report` pages, opened in headless Chromium.

    browser_checks.py CASE TOOL SOURCE_DIR WORK_DIR
    browser_checks.py --list      (the cases, one a line; tests.cmake reads them)

Each case is a function below. Exit status 0 passes, 1 fails (with a message),
77 skips (Chromium or pdfinfo is missing; CI installs both). Chromium comes
from $TINTORA_CHROMIUM or `chromium` on PATH. Only the standard library is
used; the PNG screenshot is decoded here with zlib.
"""
import csv
import html.parser
import io
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_large_pair import large_pair  # noqa: E402

SKIP = 77
LISTING = sys.argv[1:] == ["--list"]
CASE, TOOL, SRC, WORK_ROOT = ["--list", "", "", ""] if LISTING else sys.argv[1:5]
WORK = os.path.join(WORK_ROOT, CASE)
OHTA = os.path.join(SRC, "data/samples/chart24-ohta1997.txt")
BABEL = os.path.join(SRC, "data/samples/chart24-babelcolor-avg.txt")
BABEL_LAB = os.path.join(SRC, "data/samples/chart24-babelcolor-avg-reference-lab.txt")
SYNTH = os.path.join(SRC, "tests/data/print_control_synthetic.txt")
WINDOW = (1200, 1600)
PASS_BACKGROUND = (0xDF, 0xF2, 0xDF)  # .verdict.pass
FAIL_BACKGROUND = (0xFB, 0xDC, 0xD8)  # .verdict.fail
HOSTILE_NAME = "<script>alert(1)</script><img src=x onerror=alert(2)>&amp;"
PRINT_CONTROL = [
    "--paper", "PAPER", "--solid", "C100", "--solid", "M100", "--solid", "Y100",
    "--tint", "C100,C25:25", "--tint", "C100,C50:50", "--tint", "C100,C75:75",
    "--tint", "M100,M25:25", "--tint", "M100,M50:50", "--tint", "M100,M75:75",
    "--tint", "Y100,Y25:25", "--tint", "Y100,Y50:50", "--tint", "Y100,Y75:75",
    "--overprint", "M100,C100,CM", "--overprint", "Y100,C100,CY",
    "--overprint", "Y100,M100,MY",
]


def fail(message):
    print(f"FAIL [{CASE}]: {message}", file=sys.stderr)
    sys.exit(1)


def skip(message):
    print(f"SKIP [{CASE}]: {message}")
    sys.exit(SKIP)


def check(condition, message):
    if not condition:
        fail(message)


def run_tool(*args, expect=0):
    result = subprocess.run([TOOL, *args], capture_output=True, text=True,
                            stdin=subprocess.DEVNULL, timeout=60)
    check(result.returncode == expect,
          f"tintora {' '.join(args)}: status {result.returncode}, expected {expect}; "
          f"stderr: {result.stderr.strip()}")
    return result


def compare_csv(standard, sample, *extra):
    """The pairs and summary tables of `tintora compare` as lists of dicts."""
    summary = os.path.join(WORK, "compare-summary.csv")
    result = subprocess.run([TOOL, "compare", standard, sample, "--format", "csv",
                             "--summary", summary, *extra],
                            capture_output=True, text=True, timeout=60)
    check(result.returncode in (0, 1), f"compare failed: {result.stderr}")
    with open(summary, encoding="utf-8") as f:
        summary_rows = list(csv.DictReader(f))
    return list(csv.DictReader(io.StringIO(result.stdout))), summary_rows


# ---- Chromium ---------------------------------------------------------------

def chromium_path():
    wanted = os.environ.get("TINTORA_CHROMIUM")
    if wanted:
        return shutil.which(wanted) or (wanted if os.access(wanted, os.X_OK) else None)
    return shutil.which("chromium") or shutil.which("chromium-browser")


def chromium(url, *args):
    """Runs headless Chromium once with a new empty profile; returns stdout."""
    browser = chromium_path()
    if browser is None:
        skip("chromium not found (install Debian's chromium or set TINTORA_CHROMIUM)")
    profile = tempfile.mkdtemp(prefix="profile-", dir=WORK)
    command = [browser, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", f"--user-data-dir={profile}", "--hide-scrollbars"]
    if os.geteuid() == 0:  # Chromium refuses to run as root with its sandbox
        command.append("--no-sandbox")
    command += [*args, url]
    result = subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                            timeout=90)
    shutil.rmtree(profile, ignore_errors=True)
    check(result.returncode == 0, f"chromium {args}: status {result.returncode}: "
          f"{result.stderr[-500:]}")
    return result.stdout


def file_url(path):
    return "file://" + os.path.abspath(path)


# ---- PNG --------------------------------------------------------------------

def read_png(path):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type = header[:4]
    check(depth == 8 and colour_type in (2, 6), f"unexpected PNG format {depth}/{colour_type}")
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else corner)) & 255
        rows.append(line)
        previous = line
    pixels = [[tuple(r[x * channels:x * channels + 3]) for x in range(width)] for r in rows]
    return width, height, pixels


def check_screenshot(html_path, verdict_colour):
    png = os.path.join(WORK, "page.png")
    chromium(file_url(html_path), f"--window-size={WINDOW[0]},{WINDOW[1]}",
             f"--screenshot={png}")
    width, height, pixels = read_png(png)
    check((width, height) == WINDOW, f"screenshot is {width}x{height}, expected {WINDOW}")
    colours, inked = set(), 0
    for row in pixels[::4]:
        for pixel in row[::4]:
            colours.add(pixel)
            inked += pixel != (255, 255, 255)
    samples = len(pixels[::4]) * len(pixels[0][::4])
    check(inked > samples * 0.03, f"screenshot is nearly blank ({inked} of {samples} inked)")
    check(len(colours) > 40, f"screenshot has only {len(colours)} colours")
    # The verdict box is drawn in its pass or fail colour near the top.
    top = [p for row in pixels[:300] for p in row]
    check(verdict_colour in top, f"verdict colour {verdict_colour} not in the top of the page")


# ---- PDF --------------------------------------------------------------------

def pdf_pages(html_path):
    if shutil.which("pdfinfo") is None:
        skip("pdfinfo not found (Debian poppler-utils)")
    pdf = os.path.join(WORK, "page.pdf")
    chromium(file_url(html_path), f"--print-to-pdf={pdf}", "--no-pdf-header-footer")
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=60)
    match = re.search(r"^Pages:\s+(\d+)", info.stdout, re.M)
    check(match is not None, f"pdfinfo cannot read the PDF: {info.stderr}")
    return int(match.group(1))


def check_page_count(html_path, patches, extra_pages=0):
    # Up to 3 pages of header, summary and plots (4 more with print control),
    # then the table: at least 25 and at most 80 rows to an A4/Letter page.
    pages = pdf_pages(html_path)
    low = 2 + (patches - 1) // 80
    high = 3 + extra_pages + (patches + 24) // 25
    check(low <= pages <= high, f"{pages} PDF pages for {patches} patches, expected {low}..{high}")


# ---- HTML -------------------------------------------------------------------

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}


class StrictChecker(html.parser.HTMLParser):
    """Well-formedness: a doctype first, every element closed in order, unique ids."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.ids, self.errors, self.doctype = [], set(), [], False

    def handle_decl(self, decl):
        self.doctype = self.doctype or decl.lower() == "doctype html"

    def handle_starttag(self, tag, attrs):
        if not self.doctype:
            self.errors.append(f"<{tag}> before <!DOCTYPE html>")
        for name, value in attrs:
            if name == "id":
                if value in self.ids:
                    self.errors.append(f"duplicate id {value}")
                self.ids.add(value)
        if tag not in VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        for name, value in attrs:
            if name == "id":
                if value in self.ids:
                    self.errors.append(f"duplicate id {value}")
                self.ids.add(value)

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.errors.append(f"</{tag}> at line {self.getpos()[0]} closes "
                               f"{self.stack[-1] if self.stack else 'nothing'}")
        else:
            self.stack.pop()


def check_valid_html(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    checker = StrictChecker()
    checker.feed(text)
    checker.close()
    if checker.stack:
        checker.errors.append(f"unclosed: {checker.stack}")
    check(not checker.errors, f"{path}: {checker.errors[:5]}")
    if shutil.which("tidy"):
        result = subprocess.run(["tidy", "-q", "-e", path], capture_output=True, text=True)
        check(result.returncode == 0, f"tidy reports: {result.stderr[:1000]}")
    return text


class Dom(html.parser.HTMLParser):
    """What the tests read from Chromium's --dump-dom."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []  # (tag, id)
        self.verdict = ""
        self.scripts = 0
        self.figure_svgs = {}
        self.rows = []  # patch table rows as lists of cell texts
        self.meta = []  # header <dd> texts
        self.dab_fills = []  # per-point fill colours of the Δa*Δb* plot's markers
        self.dab_lines = 0  # drawn lines there (the tolerance circle)
        self.swatch_marks = []  # the clip mark cell after the swatches, per row
        self._cell = None

    def _inside(self, element_id):
        return any(i == element_id for _, i in self.stack)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "script":
            self.scripts += 1
        if tag == "svg":
            for t, i in self.stack:
                if t == "figure":
                    self.figure_svgs[i] = self.figure_svgs.get(i, 0) + 1
        if tag == "figure":
            self.figure_svgs.setdefault(attrs.get("id"), 0)
        if self._inside("plot-dab"):
            if tag in ("circle", "path") and (attrs.get("fill") or "").startswith("#"):
                self.dab_fills.append(attrs["fill"])
            if tag == "path" and attrs.get("fill") == "none":
                self.dab_lines += 1
        if tag == "b" and self._inside("patch-table"):
            self.swatch_marks.append(True)
        if tag == "tr" and self._inside("patch-table") and any(t == "tbody" for t, _ in self.stack):
            self.rows.append([])
        if tag in ("td", "dd"):
            self._cell = ""
        if tag not in VOID:
            self.stack.append((tag, attrs.get("id")))

    def handle_endtag(self, tag):
        if tag == "td" and self._inside("patch-table") and self.rows and self._cell is not None:
            self.rows[-1].append(self._cell.strip())
        if tag == "dd" and self._cell is not None:
            self.meta.append(self._cell.strip())
        if tag in ("td", "dd"):
            self._cell = None
        while self.stack:
            if self.stack.pop()[0] == tag:
                break

    def handle_data(self, data):
        if self._inside("verdict"):
            self.verdict += data
        if self._cell is not None:
            self._cell += data


def dump_dom(html_path):
    dom = Dom()
    dom.feed(chromium(file_url(html_path), "--dump-dom"))
    return dom


def check_plots(dom, spectral=True):
    wanted = ["plot-de", "plot-ab", "plot-dab", "plot-dl"] + (["plot-spectra"] if spectral else [])
    for figure in wanted:
        check(dom.figure_svgs.get(figure, 0) >= 1, f"figure {figure} has no SVG: {dom.figure_svgs}")
    for figure in ["plot-de", "plot-ab", "plot-dab", "plot-dl"]:
        check(dom.figure_svgs[figure] == 1, f"figure {figure} has {dom.figure_svgs[figure]} SVGs")


def write_variant(source, target, rename=None, darken=()):
    """A copy of a spectral CGATS file with sample names replaced and some
    samples' reflectances scaled (ID -> factor)."""
    rename, darken = rename or {}, dict(darken)
    lines = open(source, encoding="utf-8").read().split("\n")
    in_data = False
    with open(target, "w", encoding="utf-8") as out:
        for line in lines:
            if line == "BEGIN_DATA":
                in_data = True
            elif line == "END_DATA":
                in_data = False
            elif in_data:
                fields = line.split("\t")
                if fields[0] in rename:
                    fields[1] = '"' + rename[fields[0]] + '"'
                if fields[0] in darken:
                    fields[2:] = [f"{float(v) * darken[fields[0]]:.2f}" for v in fields[2:]]
                line = "\t".join(fields)
            out.write(line + ("\n" if line else ""))


# ---- Cases ------------------------------------------------------------------

def bundled_pass():
    page = os.path.join(WORK, "report.html")
    run_tool("report", OHTA, BABEL, "-o", page)
    check_valid_html(page)
    pairs, summary = compare_csv(OHTA, BABEL)
    de2000 = next(row for row in summary if row["METRIC"] == "DE2000")
    dom = dump_dom(page)
    check(dom.scripts == 0, "the page holds a script element")
    check("PASS: all 24 patches within ΔE00 ≤ 2.00" in dom.verdict, f"verdict: {dom.verdict!r}")
    check(len(dom.rows) == 24, f"{len(dom.rows)} table rows")
    check(dom.rows[0][0] == de2000["MAX_STD_ID"],
          f"first row is patch {dom.rows[0][0]}, compare's worst is {de2000['MAX_STD_ID']}")
    check(dom.rows[0][10] == f"{float(de2000['MAX']):.2f}", f"worst ΔE00 {dom.rows[0][10]}")
    values = [float(row[10]) for row in dom.rows]
    check(values == sorted(values, reverse=True), "table is not sorted worst first")
    check(any("(default;" in m for m in dom.meta), "the default tolerance is not noted")
    check_plots(dom)
    check(dom.figure_svgs["plot-spectra"] == 3, "expected the spectra of the 3 worst pairs")
    check_screenshot(page, PASS_BACKGROUND)
    check_page_count(page, 24)


def failing_hostile():
    sample = os.path.join(WORK, "<i>sample&.txt")
    write_variant(BABEL, sample, rename={"5": HOSTILE_NAME}, darken={"13": 0.7, "22": 0.8})
    pairs, summary = compare_csv(OHTA, sample, "--tolerance", "2")
    over = [row["STD_ID"] for row in pairs if row["OVER_TOLERANCE"] == "1"]
    check(len(over) >= 2, f"the variant should fail at least twice, fails {over}")
    worst = next(row for row in summary if row["METRIC"] == "DE2000")["MAX_STD_ID"]
    page = os.path.join(WORK, "report.html")
    result = run_tool("report", OHTA, sample, "-o", page, expect=1)
    check(f"{len(over)} of 24 patches exceed" in result.stderr, f"stderr: {result.stderr}")
    text = check_valid_html(page)
    check("<script" not in text and "<img" not in text, "a hostile name is in the markup")
    dom = dump_dom(page)
    check(dom.scripts == 0, "a sample name became a script element")
    check(f"FAIL: {len(over)} of 24 patches exceed ΔE00 2.00" in dom.verdict,
          f"verdict: {dom.verdict!r}")
    check(dom.rows[0][0] == worst, f"first row {dom.rows[0][0]}, worst {worst}")
    failed = [row[0] for row in dom.rows if row[-1] == "✗ FAIL"]
    check(sorted(failed) == sorted(over), f"failing rows {failed}, compare says {over}")
    check(all(row[-1] in ("✓ pass", "✗ FAIL") for row in dom.rows), "result column")
    names = [row[1] for row in dom.rows if row[0] == "5"]
    check(names == [HOSTILE_NAME], f"hostile name shown as {names}")
    check(sample in dom.meta, f"the sample file name is not shown as text: {dom.meta}")
    check_plots(dom)
    check_screenshot(page, FAIL_BACKGROUND)
    check_page_count(page, 24)


def lab_standards():
    # The bundled reference L*a*b* as the standards of the bundled spectra: the
    # page agrees with compare pair for pair, verbal terms included, and has no
    # spectra plot, since the standards have no spectra.
    page = os.path.join(WORK, "report.html")
    # The reference is derived from the same spectra, so the pairs differ by
    # less than 0.2: a tolerance of 0.1 fails some.
    limit = ("--verbal", "ch", "--tolerance", "0.1")
    run_tool("report", BABEL_LAB, BABEL, "-o", page, *limit, expect=1)
    check_valid_html(page)
    pairs, summary = compare_csv(BABEL_LAB, BABEL, *limit)
    by_id = {row["STD_ID"]: row for row in pairs}
    worst = next(row for row in summary if row["METRIC"] == "DE2000")
    over = [row["STD_ID"] for row in pairs if row["OVER_TOLERANCE"] == "1"]
    dom = dump_dom(page)
    check(over and f"FAIL: {len(over)} of 24 patches exceed ΔE00 0.10" in dom.verdict,
          f"verdict: {dom.verdict!r}, compare: {over}")
    failed = [row[0] for row in dom.rows if row[-1] == "✗ FAIL"]
    check(sorted(failed) == sorted(over), f"failing rows {failed}, compare says {over}")
    check(len(dom.rows) == 24, f"{len(dom.rows)} table rows")
    check(dom.rows[0][0] == worst["MAX_STD_ID"],
          f"first row is patch {dom.rows[0][0]}, compare's worst is {worst['MAX_STD_ID']}")
    described = 0
    for row in dom.rows:
        expected = by_id[row[0]]
        words = [expected[c] for c in ("VERBAL_L", "VERBAL_C", "VERBAL_H")]
        off_target = [w for w in words if w != "On Target"]
        description = ", ".join(off_target) or "On Target"
        described += bool(off_target)
        check(row[-2] == description, f"patch {row[0]}: page says {row[-2]!r}, compare {words}")
        check(row[3] == f"{float(expected['STD_L']):.2f}", f"patch {row[0]}: standard L* {row}")
        check(row[10] == f"{float(expected['DE2000']):.2f}", f"patch {row[0]}: ΔE00 {row}")
    check(described > 0, "every patch is On Target: the description check shows nothing")
    check_plots(dom, spectral=False)
    check("plot-spectra" not in dom.figure_svgs, "a spectra plot for L*a*b* standards")
    check_screenshot(page, FAIL_BACKGROUND)
    check_page_count(page, 24)


def print_control():
    page = os.path.join(WORK, "report.html")
    run_tool("report", SYNTH, SYNTH, "-o", page, *PRINT_CONTROL)
    text = check_valid_html(page)
    dom = dump_dom(page)
    check("PASS: all 16 patches" in dom.verdict, f"verdict: {dom.verdict!r}")
    check_plots(dom)
    for figure in ["pc-density", "pc-tvi", "pc-contrast", "pc-trap"]:
        check(dom.figure_svgs.get(figure) == 1, f"figure {figure}: {dom.figure_svgs}")
    # The tables show what print-control computes for the same patches (it
    # prints more decimals; the page rounds them again).
    for ink, tints in [("C100", "C25:25 C50:50 C75:75"), ("M100", "M25:25 M50:50 M75:75"),
                       ("Y100", "Y25:25 Y50:50 Y75:75")]:
        args = ["print-control", SYNTH, "--paper", "PAPER", "--solid", ink, "--format", "csv"]
        for tint in tints.split():
            args += ["--tint", tint]
        for row in csv.DictReader(io.StringIO(run_tool(*args).stdout.split("\n\n")[0])):
            match = re.search(f'<td class="t">{row["TINT_ID"]}</td>' + "<td>([^<]*)</td>" * 6,
                              text)
            check(match is not None, f"tint {row['TINT_ID']} is not in the page")
            shown = match.groups()
            response = f"{row['RESPONSE_NAME']} ({row['RESPONSE']})"
            check(shown[:2] == (row["NOMINAL"], response), f"{row['TINT_ID']}: {shown}")
            for value, column, step in zip(shown[2:], ["D_TINT", "DOT_AREA", "DOT_GAIN",
                                                       "PRINT_CONTRAST"], [0.01, 0.1, 0.1, 0.1]):
                check(abs(float(value) - float(row[column])) <= step / 2 + 0.006,
                      f"{row['TINT_ID']} {column}: page {value}, print-control {row[column]}")
    traps = run_tool("print-control", SYNTH, "--paper", "PAPER", "--format", "csv",
                     "--overprint", "M100,C100,CM", "--overprint", "Y100,C100,CY",
                     "--overprint", "Y100,M100,MY").stdout
    for row in csv.DictReader(io.StringIO(traps)):
        match = re.search(f'<td class="t">{row["OVERPRINT_ID"]}</td><td>([^<]*)</td>', text)
        check(match is not None and abs(float(match.group(1)) - float(row["TRAP"])) <= 0.056,
              f"trap of {row['OVERPRINT_ID']}: page {match and match.group(1)}, "
              f"print-control {row['TRAP']}")
    check_screenshot(page, PASS_BACKGROUND)
    check_page_count(page, 16, extra_pages=3)


def large_file():
    # 2000 patches with the full table: the page stays light and complete.
    # Printing that many rows takes Chromium several seconds, so the page
    # count is checked on 300 patches, enough for several table pages.
    standard, sample = os.path.join(WORK, "std2000.txt"), os.path.join(WORK, "smp2000.txt")
    large_pair(2000, standard, sample)
    page = os.path.join(WORK, "report.html")
    result = subprocess.run([TOOL, "report", standard, sample, "-o", page, "--full-table"],
                            capture_output=True, text=True, timeout=60)
    check(result.returncode in (0, 1), f"report of 2000 patches: {result.stderr}")
    size = os.path.getsize(page)
    check(size <= 2 * 1024 * 1024, f"page of 2000 patches is {size} bytes, more than 2 MB")
    check_valid_html(page)
    dom = dump_dom(page)
    check(len(dom.rows) == 2000, f"{len(dom.rows)} table rows")
    check_plots(dom)
    large_pair(300, standard, sample)
    result = subprocess.run([TOOL, "report", standard, sample, "-o", page], capture_output=True,
                            text=True, timeout=60)
    check(result.returncode in (0, 1), f"report of 300 patches: {result.stderr}")
    check_page_count(page, 300)


def page_width(html_path):
    """The laid-out width of a page in a 1200-pixel frame, read by a script of
    a wrapper page (the report itself has none)."""
    wrapper = os.path.join(WORK, "measure.html")
    with open(wrapper, "w", encoding="utf-8") as out:
        out.write('<!DOCTYPE html><html><body><iframe id="f" src="%s" '
                  'style="width:1200px;height:900px"></iframe><script>window.onload=function()'
                  '{document.body.setAttribute("data-width",document.getElementById("f")'
                  '.contentDocument.documentElement.scrollWidth)}</script></body></html>'
                  % os.path.basename(html_path))
    dom = chromium(file_url(wrapper), "--allow-file-access-from-files",
                   "--virtual-time-budget=30000", "--dump-dom")
    found = re.search(r'data-width="(\d+)"', dom)
    check(found is not None, "the wrapper page did not measure the report")
    return int(found.group(1))


def figure_boxes(html_path, ids):
    """Left and top of elements of a page laid out 1200 pixels wide, read by a
    script of a wrapper page (the report itself has none)."""
    wrapper = os.path.join(WORK, "boxes.html")
    with open(wrapper, "w", encoding="utf-8") as out:
        out.write('<!DOCTYPE html><html><body><iframe id="f" src="%s" '
                  'style="width:1200px;height:900px"></iframe><script>window.onload=function()'
                  '{var d=document.getElementById("f").contentDocument,r=[];%s.forEach('
                  'function(i){var b=d.getElementById(i).getBoundingClientRect();'
                  'r.push(i+":"+Math.round(b.left)+":"+Math.round(b.top))});'
                  'document.body.setAttribute("data-boxes",r.join(" "))}</script></body></html>'
                  % (os.path.basename(html_path), repr(list(ids)).replace("'", '"')))
    dom = chromium(file_url(wrapper), "--allow-file-access-from-files",
                   "--virtual-time-budget=30000", "--dump-dom")
    found = re.search(r'data-boxes="([^"]*)"', dom)
    check(found is not None, "the wrapper page did not measure the report")
    boxes = {}
    for item in found.group(1).split():
        name, left, top = item.split(":")
        boxes[name] = (int(left), int(top))
    return boxes


def differences_plot():
    # The Δa*Δb* plot beside the a*b* overview: one point per patch in the
    # sample's own colour, the ΔE*ab tolerance as a circle, none for ΔE00.
    page = os.path.join(WORK, "report.html")
    run_tool("report", OHTA, BABEL, "-o", page, "--metric", "de76", "--tolerance", "2",
             expect=1)
    check_valid_html(page)
    dom = dump_dom(page)
    check_plots(dom)
    check(len(dom.dab_fills) == 24, f"{len(dom.dab_fills)} coloured points, expected 24")
    check(len(set(dom.dab_fills)) > 20, f"points not in their patches' colours: {dom.dab_fills}")
    check(dom.dab_lines == 1, f"{dom.dab_lines} lines in the plot, expected the tolerance circle")
    boxes = figure_boxes(page, ["plot-ab", "plot-dab"])
    check(boxes["plot-ab"][1] == boxes["plot-dab"][1] and boxes["plot-dab"][0] > boxes["plot-ab"][0],
          f"the difference plot is not beside the a*b* plane: {boxes}")
    check(any(m == "D50/2 (assumed)" for m in dom.meta), f"illuminant not noted as assumed: {dom.meta}")
    check(len(dom.swatch_marks) == 24, "every row has its clip mark cell")
    check_screenshot(page, FAIL_BACKGROUND)
    check_page_count(page, 24)
    run_tool("report", OHTA, BABEL, "-o", page)
    dom = dump_dom(page)
    check(len(dom.dab_fills) == 24 and dom.dab_lines == 0,
          f"ΔE00: {len(dom.dab_fills)} points, {dom.dab_lines} lines (no circle expected)")


def per_patch_tolerance():
    # tests/data/aims_per_patch_tolerance.txt: a TOLERANCE column for the
    # solids, --tolerance-by for a group, the default for the rest; the table
    # says which judged each patch, and the verdict counts by them.
    aims = os.path.join(SRC, "tests/data/aims_per_patch_tolerance.txt")
    sheet = os.path.join(SRC, "tests/data/sheet_numbered.txt")
    rule = ("--match", "name", "--tolerance-by", "PATCH_TYPE=overprint:4")
    pairs, _ = compare_csv(aims, sheet, *rule)
    over = sorted(row["STD_ID"] for row in pairs if row["OVER_TOLERANCE"] == "1")
    page = os.path.join(WORK, "report.html")
    result = run_tool("report", aims, sheet, "-o", page, *rule, expect=1 if over else 0)
    check(over == ["A02"], f"compare fails {over}, the fixture fails A02 only")
    check("1 of 6 patches exceed their ΔE00 tolerances" in result.stderr, result.stderr)
    dom = dump_dom(page)
    check("FAIL: 1 of 6 patches exceed their ΔE00 tolerances" in dom.verdict, dom.verdict)
    by_id = {row[0].split(" / ")[0]: row for row in dom.rows}
    for row in pairs:
        cell = by_id[row["STD_ID"]][-3]
        want = f"{float(row['TOLERANCE']):.2f}{row['TOLERANCE_SOURCE']}"
        check(cell == want, f"patch {row['STD_ID']}: tolerance cell {cell!r}, compare {want!r}")
    failed = sorted(row[0].split(" / ")[0] for row in dom.rows if row[-1] == "✗ FAIL")
    check(failed == over, f"failing rows {failed}, compare says {over}")
    check(any("TOLERANCE column" in m for m in dom.meta), f"header: {dom.meta}")


def large_chart():
    # 10000 patches, one of them (P5000) failing in the middle of the file,
    # and a 300-byte ID without a break: the plots scale (a sorted
    # distribution with the failure marked and named, no bar of zero width),
    # the page stays small and the table lists the worst patches; the full
    # table keeps the page's width.
    standard, sample = os.path.join(WORK, "std.txt"), os.path.join(WORK, "smp.txt")
    large_pair(10000, standard, sample)
    long_id = "L" + "x" * 299
    for path in (standard, sample):
        text = open(path, encoding="utf-8").read().replace("\nP0001\t", "\n" + long_id + "\t", 1)
        open(path, "w", encoding="utf-8").write(text)
    darkened = os.path.join(WORK, "dark.txt")
    write_variant(sample, darkened, darken={"P5000": 0.6})
    pairs, _ = compare_csv(standard, darkened, "--tolerance", "2")
    over = [row["STD_ID"] for row in pairs if row["OVER_TOLERANCE"] == "1"]
    check(over == ["P5000"], f"the variant should fail on P5000 only, fails on {over}")
    page = os.path.join(WORK, "report.html")
    result = run_tool("report", standard, darkened, "-o", page, expect=1)
    check("1 of 10000 patches exceed" in result.stderr, f"stderr: {result.stderr}")
    size = os.path.getsize(page)
    check(size <= 300 * 1024, f"page of 10000 patches is {size} bytes, more than 300 KB")
    text = check_valid_html(page)
    check('width="0"' not in text, "a drawn element has zero width")
    check(re.search(r"Every failure is a black diamond .* the worst: P5000 \(\d+\.\d\d\)", text),
          "the distribution plot does not name the failing patch")
    dom = dump_dom(page)
    check_plots(dom)
    check(len(dom.rows) == 100, f"{len(dom.rows)} table rows, expected the worst 100")
    check(dom.rows[0][0] == "P5000" and "FAIL" in dom.rows[0][-1], f"first row: {dom.rows[0]}")
    check("FAIL: 1 of 10000" in dom.verdict, f"verdict: {dom.verdict}")
    check("--full-table" in text and "--format csv" in text, "the table does not say how to get all")
    full = os.path.join(WORK, "full.html")
    run_tool("report", standard, darkened, "-o", full, "--full-table", expect=1)
    check(open(full, encoding="utf-8").read().count(long_id) >= 1, "the long ID is not listed")
    width = page_width(full)
    check(width <= 1200, f"the full table is {width} pixels wide: a long ID widens the page")


def output_file():
    target = os.path.join(WORK, "out.html")
    result = run_tool("report", OHTA, BABEL, "-o", target)
    check(result.stdout == "", "with -o nothing goes to standard output")
    first = open(target, encoding="utf-8").read()
    check(first.endswith("</html>\n"), "the written page is incomplete")
    mode = os.stat(target).st_mode & 0o777
    check(mode == 0o666 & ~current_umask(), f"file mode {oct(mode)} ignores the umask")
    # A failing run leaves the previous page as it was, and no temporary file.
    result = run_tool("report", OHTA, os.path.join(WORK, "missing.txt"), "-o", target, expect=2)
    check(result.stdout == "" and "missing.txt" in result.stderr, f"stderr: {result.stderr}")
    check(open(target, encoding="utf-8").read() == first, "a failed run changed the page")
    os.mkdir(os.path.join(WORK, "a-directory"))
    result = run_tool("report", OHTA, BABEL, "-o", os.path.join(WORK, "a-directory"), expect=2)
    check("a-directory" in result.stderr, f"stderr: {result.stderr}")
    result = run_tool("report", OHTA, BABEL, "-o", os.path.join(WORK, "no/such/dir.html"),
                      expect=2)
    check("no/such/dir.html" in result.stderr, f"stderr: {result.stderr}")
    leftovers = [n for n in os.listdir(WORK) if ".tmp-" in n]
    check(not leftovers, f"temporary files left behind: {leftovers}")
    # Without -o the page goes to standard output, the same page but for the date.
    stdout = run_tool("report", OHTA, BABEL).stdout
    strip = lambda page: re.sub(r"<dt>Date</dt><dd>[^<]*</dd>", "", page)
    check(strip(stdout) == strip(first), "the page on standard output differs from the file")
    # Another metric and an explicit tolerance: judged and labelled in that metric.
    page = run_tool("report", OHTA, BABEL, "--metric", "de94", "--tolerance", "1.5",
                    expect=1).stdout
    check("exceed ΔE94 1.50" in page and "(default;" not in page, "ΔE94 tolerance not shown")
    check("<th>ΔE94</th>" in page, "no ΔE94 column in the table")
    run_tool("report", OHTA, BABEL, "--status", "E", expect=2)  # print-control option alone
    run_tool("report", OHTA, BABEL, "--paper", "1", "--solid", "2", "--solid", "3",
             "--tint", "4:50", expect=2)  # which solid is the tint of?


def current_umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


CASES = [bundled_pass, failing_hostile, lab_standards, print_control, large_file, large_chart,
         output_file, differences_plot, per_patch_tolerance]


def main():
    if LISTING:
        print("\n".join(case.__name__ for case in CASES))
        return
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    cases = {f.__name__: f for f in CASES}
    if CASE not in cases:
        fail(f"unknown case; known: {', '.join(cases)}")
    cases[CASE]()
    print(f"ok [{CASE}]")


if __name__ == "__main__":
    main()
