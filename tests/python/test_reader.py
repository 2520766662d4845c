"""tintora.read and tintora.resample: the tool's reader through its C interface."""
import pathlib

import numpy as np
import pytest

import tintora

ROOT = pathlib.Path(__file__).resolve().parents[2]
OHTA = ROOT / "data/samples/chart24-ohta1997.txt"


def cgats_rows(path):
    """The data rows of a tab-separated CGATS file, split plainly."""
    lines = path.read_text(encoding="utf-8").splitlines()
    fields = lines[lines.index("BEGIN_DATA_FORMAT") + 1].split("\t")
    body = lines[lines.index("BEGIN_DATA") + 1:lines.index("END_DATA")]
    return fields, [line.split("\t") for line in body]


def test_spectra_ids_names_and_metadata_as_in_the_file():
    fields, rows = cgats_rows(OHTA)
    m = tintora.read(OHTA)
    assert m.kind == "spectra" and m.values.shape == (24, 31) and len(m) == 24
    assert m.ids == [row[0].strip('"') for row in rows]
    assert m.names == [row[1].strip('"') for row in rows]
    expected = np.array([[float(v) for v in row[2:]] for row in rows])
    assert np.array_equal(m.values, expected)
    assert m.metadata["NUMBER_OF_SETS"] == "24"
    # The values are what the library computes from: the same L*a*b* as the arrays.
    assert np.array_equal(tintora.refl_to_lab(m.values, "D50/2"),
                          tintora.refl_to_lab(expected, "D50/2"))


def test_a_spreadsheet_csv_reads_as_the_tool_reads_it():
    with pytest.warns(UserWarning) as said:
        m = tintora.read(ROOT / "tests/data/spreadsheet_cp1252_semicolon.csv")
    texts = [str(w.message) for w in said]
    assert [t for t in texts if "not UTF-8: the file is read as Windows-1252" in t]
    assert [t for t in texts if "decimal commas read as decimal points (62,50 as 62.50)" in t]
    with pytest.warns(UserWarning, match="NUMBER_OF_FIELDS is 9 but BEGIN_DATA_FORMAT names 8"):
        chart = tintora.read(ROOT / "tests/data/argyll_field_count.ti2")
    assert chart.kind == "lab" and chart.ids == ["1", "2", "3"]
    assert m.kind == "lab"
    assert m.names == ["Orange (Bügen)", "Grün", "Bleu foncé", "Gris €"]
    assert np.array_equal(m.values[0], [62.5, 35.2, 56.1])
    with pytest.warns(UserWarning, match="decimal commas"):
        latin = tintora.read(ROOT / "tests/data/spreadsheet_cp1252_semicolon.csv",
                             encoding="latin-1")
    assert latin.names[3] == "Gris \x80"
    with pytest.raises(ValueError, match="not valid UTF-8"):
        tintora.read(ROOT / "tests/data/spreadsheet_cp1252_semicolon.csv", encoding="utf-8")


def test_factors_are_guessed_with_a_warning(tmp_path):
    fields, rows = cgats_rows(OHTA)
    text = OHTA.read_text(encoding="utf-8")
    for row in rows:
        scaled = row[:2] + ["%.5f" % (float(v) / 100) for v in row[2:]]
        text = text.replace("\t".join(row), "\t".join(scaled))
    factors = tmp_path / "factors.txt"
    factors.write_text(text, encoding="utf-8")
    percent = tintora.read(OHTA).values
    with pytest.warns(UserWarning, match="look like factors 0..1 and are read as factors"):
        guessed = tintora.read(factors)
    assert np.allclose(guessed.values, percent, atol=5e-4)
    assert np.allclose(tintora.read(factors, percent=False).values, percent, atol=5e-4)
    with pytest.warns(UserWarning, match="read as percent; pass percent=False"):
        tintora.read(factors, percent=True)
    with pytest.warns(UserWarning, match="look like percent, read as factors"):
        tintora.read(OHTA, percent=False)


def test_resample_follows_the_tools_rule(tmp_path):
    nm = np.arange(380, 781, 5)
    # Sprague reproduces polynomials up to degree 5: a cubic comes back exactly.
    cubic = lambda x: 20 + 0.3 * (x - 500) - 2e-4 * (x - 500) ** 2 + 1e-7 * (x - 500) ** 3
    out = tintora.resample(nm, np.stack([cubic(nm), cubic(nm) / 2]))
    assert out.shape == (2, 31)
    assert np.allclose(out[0], cubic(np.arange(400, 701, 10)), rtol=0, atol=1e-9)
    with pytest.raises(ValueError, match="not extrapolated"):
        tintora.resample(np.arange(410, 701, 10), np.ones(30))
    with pytest.raises(ValueError, match="not evenly spaced"):
        tintora.resample([400, 410, 430, 440, 450, 700], np.ones(6))
    # A 20 nm file read with resample=True gives what resample gives its values
    # (a 5 nm one holds the 10 nm columns and is read without).
    nm = np.arange(380, 781, 20)
    header = "ID," + ",".join("%d nm" % w for w in nm) + "\n"
    body = "1," + ",".join("%.6f" % v for v in cubic(nm)) + "\n"
    csv = tmp_path / "five.csv"
    csv.write_text(header + body, encoding="utf-8")
    with pytest.raises(ValueError, match="pass --resample"):
        tintora.read(csv)
    read = tintora.read(csv, resample=True)
    assert "SPECTRAL_RESAMPLING" in read.notes
    values = np.array([float("%.6f" % v) for v in cubic(nm)])
    assert np.array_equal(read.values[0], tintora.resample(nm, values))


def test_refusals_carry_the_tools_message(tmp_path):
    empty = tmp_path / "empty.txt"
    empty.write_bytes(b"")
    with pytest.raises(ValueError, match="empty.txt: the file is empty"):
        tintora.read(empty)
    with pytest.raises(ValueError, match="cannot open file"):
        tintora.read(tmp_path / "missing.txt")
    with pytest.raises(ValueError, match="unknown encoding"):
        tintora.read(OHTA, encoding="ebcdic")
