#!/bin/bash
# Scripted tests of the tintora tool.
#   run_tool_tests.sh CASE TOOL CHECK_LAB SOURCE_DIR WORK_DIR
#   run_tool_tests.sh --list      (the cases, one a line)
# Each case is a function below; it fails with a message on the first wrong result.
set -u
if [ "${1-}" = --list ]; then
    sed -n '/^# ---- Cases:/,$ s/^\([a-z0-9_]*\)() {$/\1/p' "$0"
    exit 0
fi
CASE=$1
TOOL=$2
CHECK_LAB=$3
SRC=$4
WORK=$5/$CASE

OHTA=$SRC/data/samples/chart24-ohta1997.txt
BABEL=$SRC/data/samples/chart24-babelcolor-avg.txt
BABEL_REF=$SRC/data/samples/chart24-babelcolor-avg-reference-lab.txt
SYNTH=$SRC/tests/data/print_control_synthetic.txt
POL=$SRC/tests/data/polarised_synthetic.txt

rm -rf "$WORK" && mkdir -p "$WORK" && cd "$WORK" || exit 2

fail() {
    echo "FAIL [$CASE]: $*" >&2
    exit 1
}

# run ARGS...: runs the tool; stdout in $WORK/out, stderr in $WORK/err, status in $rc.
run() {
    "$TOOL" "$@" >"$WORK/out" 2>"$WORK/err"
    rc=$?
}

expect_rc() {
    [ "$rc" -eq "$1" ] ||
        fail "exit status $rc, expected $1 for: $2 (stderr: $(cat "$WORK/err"))"
}

# csv_value FILE COLUMN KEY_COLUMN KEY: the value of COLUMN in the first row
# whose KEY_COLUMN is KEY, from the first table of a CSV file (no quoted commas).
csv_value() {
    awk -F, -v col="$2" -v keycol="$3" -v key="$4" '
        NR == 1 { for (i = 1; i <= NF; i++) idx[$i] = i; next }
        $0 == "" { exit }
        $idx[keycol] == key { print $idx[col]; exit }' "$1"
}

# out_value COLUMN KEY_COLUMN KEY: csv_value of the last run's output.
out_value() {
    csv_value "$WORK/out" "$@"
}

# calc EXPRESSION [NAME=VALUE ...]: prints an awk expression of the given variables.
calc() {
    local expr=$1
    shift
    local vars=()
    for v in "$@"; do vars+=(-v "$v"); done
    awk "${vars[@]}" "BEGIN { print ($expr) }"
}

# near A B TOL: |A - B| <= TOL (fails for empty values)
near() {
    awk -v a="$1" -v b="$2" -v t="$3" '
        BEGIN { d = a - b; if (d < 0) d = -d; exit !(a != "" && b != "" && d <= t) }'
}

# header_has TEXT: the first line of the last output contains TEXT.
header_has() {
    head -1 "$WORK/out" | grep -qF "$1" || fail "columns lack $1: $(head -1 "$WORK/out")"
}

# The failure contract: status 2, nothing on stdout, one stderr line naming the file.
expect_input_error() {
    local what=$1 file=$2
    shift 2
    run "$@"
    expect_rc 2 "$what"
    [ ! -s "$WORK/out" ] || fail "$what: stdout is not empty"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$what: stderr is not one line: $(cat "$WORK/err")"
    grep -qF "$file" "$WORK/err" || fail "$what: stderr does not name $file: $(cat "$WORK/err")"
}

# spectrum_of FILE ID: the 31 spectral values of a sample of a CGATS file, 6 decimals.
spectrum_of() {
    awk -F'\t' -v id="$2" '$1 == id { for (i = 3; i <= 33; i++) printf "%.6f ", $i }' "$1"
}

predicted_spectrum() {
    awk -F, 'NR == 2 { for (i = 3; i <= 33; i++) printf "%s ", $i }' "$WORK/out"
}

# lab_of FILE: "ID L a b" lines of colour --values lab for FILE (more args pass on).
lab_of() {
    local file=$1
    shift
    "$TOOL" colour "$file" --values lab --format csv "$@" 2>"$WORK/lab_err" | cut -d, -f1,3-
}

# ohta_as FIELD_PREFIX: the OHTA table's data rows with spectral fields renamed.
ohta_fields() { awk '/^BEGIN_DATA_FORMAT/ { getline; print; exit }' "$OHTA"; }
ohta_rows() { awk '/^BEGIN_DATA$/ { on = 1; next } /^END_DATA/ { on = 0 } on' "$OHTA"; }

# set_value FILE ID FIELD_INDEX VALUE: the OHTA-layout file with one value of
# sample ID replaced (field 3 is SPECTRAL_NM400).
set_value() {
    awk -v id="$2" -v f="$3" -v v="$4" 'BEGIN { FS = OFS = "\t" }
        /^BEGIN_DATA$/ { on = 1; print; next } /^END_DATA/ { on = 0 }
        on && $1 == id { $f = v } { print }' "$1"
}

# zeros_value N: "0." followed by N zeros and a 1 (too long for an argument).
zeros_value() {
    head -c "$1" /dev/zero | tr '\0' 0 | sed 's/^/0./; s/$/1/'
}

# ---- Cases: every function from here on is one test, named tool_<function>
# in CTest (tests.cmake reads them with --list).

help_lists_commands() {
    run --help
    expect_rc 0 "--help"
    for c in colour compare density print-control predict; do
        grep -q "^  $c " "$WORK/out" || fail "--help does not list $c"
    done
    run compare --help
    expect_rc 0 "compare --help"
    grep -q -- "--tolerance" "$WORK/out" || fail "compare --help does not describe --tolerance"
    run frobnicate
    expect_rc 2 "unknown command"
    # Each command's help lists what it takes: the report writes HTML, no --format.
    run report --help
    expect_rc 0 "report --help"
    ! grep -q -- "--format" "$WORK/out" || fail "report --help offers --format: $(grep -- --format "$WORK/out")"
    grep -q -- "--tolerance-by" "$WORK/out" || fail "report --help lacks --tolerance-by"
    run colour --help
    grep -q -- "--format FORMAT" "$WORK/out" || fail "colour --help lacks --format"
    grep -q -- "--encoding NAME" "$WORK/out" || fail "colour --help lacks --encoding"
}

colour_lab_matches_library() {
    # Exact agreement, in the printed precision, with ReflToCIELAB of the same
    # spectra, for both sample files and three illuminant/observer pairs.
    local file ill index
    for file in "$OHTA" "$BABEL"; do
        for ill in D50/2:4 D65/10:7 F11/2:12; do
            index=${ill#*:}
            run colour "$file" --illuminant "${ill%:*}" --values lab --format csv
            expect_rc 0 "colour $file"
            cp "$WORK/out" "$WORK/lab.csv"
            "$CHECK_LAB" exact "$file" "$WORK/lab.csv" "$index" || fail "$file under ${ill%:*}"
        done
    done
}

colour_lab_matches_reference() {
    # The reference L*a*b* are derived from published xyY (4-decimal x, y) that
    # were computed with a plain 10 nm summation of CIE D50 and the 1931
    # observer, while the library uses ASTM-style bandpass-corrected weights.
    # The two methods differ by up to about 0.15 Delta E*ab on this chart (see
    # data/samples/README.md) and the rounding of x, y adds about 0.1 for dark
    # patches, so 0.3 is the limit: a wrong table, observer or white point
    # gives differences of several units.
    run colour "$BABEL" --values lab --format csv
    expect_rc 0 "colour BabelColor"
    cp "$WORK/out" "$WORK/lab.csv"
    "$CHECK_LAB" reference "$BABEL_REF" "$WORK/lab.csv" 0.3 ||
        fail "reference Delta E*ab above 0.3"
    # And the limit separates: under D65/10 the same comparison must fail.
    run colour "$BABEL" --values lab --format csv --illuminant D65/10
    cp "$WORK/out" "$WORK/lab65.csv"
    if "$CHECK_LAB" reference "$BABEL_REF" "$WORK/lab65.csv" 0.3 >/dev/null 2>&1; then
        fail "D65/10 values pass the D50/2 reference check: it cannot see a wrong illuminant"
    fi
}

colour_factor_input() {
    # The same spectra as factors 0..1 (5 decimals, exact) give the same colour.
    awk -F'\t' -v OFS='\t' '
        /^END_DATA$/ { data = 0 }
        data { for (i = 3; i <= NF; i++) $i = sprintf("%.5f", $i / 100) }
        { print }
        /^BEGIN_DATA$/ { data = 1 }' "$OHTA" >"$WORK/factors.txt"
    run colour "$OHTA" --values xyz,lab,lch --format csv
    expect_rc 0 "colour percent"
    cp "$WORK/out" "$WORK/percent.csv"
    run colour "$WORK/factors.txt" --factor --values xyz,lab,lch --format csv
    expect_rc 0 "colour --factor"
    cmp -s "$WORK/out" "$WORK/percent.csv" ||
        fail "--factor output differs: $(diff "$WORK/out" "$WORK/percent.csv" | head -4)"
    # Without --factor the factors read as percent: a near-black chart.
    run colour "$WORK/factors.txt" --values lab --format csv
    l=$(out_value LAB_L SAMPLE_ID 19)
    near "$l" 8.9 1.0 || fail "white patch read as percent has L* $l, expected about 8.9"
}

colour_formats() {
    # CGATS (default), CSV and JSON carry the same numbers; every value group works.
    run colour "$OHTA" --values all --format csv
    expect_rc 0 "colour --values all"
    header_has "SAMPLE_ID,SAMPLE_NAME,XYZ_X,XYZ_Y,XYZ_Z,LAB_L,LAB_A,LAB_B,LAB_C,LAB_H,"
    header_has "LAB_H,LUV_L,LUV_U,LUV_V,XYY_X,XYY_Y,XYY_CAPY,HUNTER_L,HUNTER_A,HUNTER_B,"
    header_has "HUNTER_B,RGB_R,RGB_G,RGB_B,WHITENESS_E313,BRIGHTNESS"
    cp "$WORK/out" "$WORK/all.csv"
    [ "$(wc -l <"$WORK/all.csv")" -eq 25 ] || fail "expected 24 rows"
    # The white patch: Y near 90, x near the D50 white point, RGB near white.
    y=$(out_value XYZ_Y SAMPLE_ID 19)
    x=$(out_value XYY_X SAMPLE_ID 19)
    r=$(out_value RGB_R SAMPLE_ID 19)
    near "$y" 89 3 || fail "white patch Y $y"
    near "$x" 0.3457 0.01 || fail "white patch x $x"
    [ "$r" -ge 230 ] || fail "white patch red $r"
    l=$(out_value LAB_L SAMPLE_ID 19)
    run colour "$OHTA" --values lab
    expect_rc 0 "colour cgats"
    grep -qF "$(printf '"19"\t"white 9.5 (.05 D)"\t%s\t' "$l")" "$WORK/out" ||
        fail "CGATS output lacks the white patch's L*"
    grep -q '^NUMBER_OF_SETS	24$' "$WORK/out" || fail "CGATS output lacks NUMBER_OF_SETS 24"
    run colour "$OHTA" --values lab --format json
    expect_rc 0 "colour json"
    grep -qF '"SAMPLE_ID": "19", "SAMPLE_NAME": "white 9.5 (.05 D)", "LAB_L": '"$l" "$WORK/out" ||
        fail "JSON output lacks the white patch"
    [ "$(grep -c '"SAMPLE_ID"' "$WORK/out")" -eq 24 ] || fail "JSON output does not hold 24 rows"
}

bad_input_fails_cleanly() {
    expect_input_error "missing file" "$WORK/nonexistent.txt" colour "$WORK/nonexistent.txt"
    expect_input_error "no spectral fields" "$BABEL_REF" colour "$BABEL_REF"
    sed 's/^\(5\t"[^"]*"\t[^\t]*\t\)[0-9.]*/\1n\/a/' "$OHTA" >"$WORK/nonnumeric.txt"
    expect_input_error "non-numeric value" "$WORK/nonnumeric.txt" colour "$WORK/nonnumeric.txt"
    grep -q "SPECTRAL_NM410" "$WORK/err" || fail "non-numeric message does not name the field"
    grep -q "SAMPLE_ID '5'" "$WORK/err" || fail "non-numeric message does not name the sample"
    expect_input_error "unknown illuminant" "$OHTA" colour "$OHTA" --illuminant D55/2
    # Field 18 is SPECTRAL_NM550: a file without it lacks a needed wavelength.
    awk -F'\t' -v OFS='\t' '
        NF == 33 { s = $1; for (i = 2; i <= 33; i++) if (i != 18) s = s OFS $i; print s; next }
        /^NUMBER_OF_FIELDS/ { print "NUMBER_OF_FIELDS\t32"; next }
        { print }' "$OHTA" >"$WORK/no550.txt"
    expect_input_error "missing wavelength" "$WORK/no550.txt" colour "$WORK/no550.txt"
    grep -q "SPECTRAL_NM550" "$WORK/err" || fail "missing wavelength not named: $(cat "$WORK/err")"
    printf 'not a CGATS file\n' >"$WORK/garbage.txt"
    expect_input_error "not CGATS" "$WORK/garbage.txt" colour "$WORK/garbage.txt"
    expect_input_error "compare: missing sample file" "$WORK/none.txt" \
        compare "$OHTA" "$WORK/none.txt"
    expect_input_error "density: unknown paper" "$SYNTH" density "$SYNTH" --paper NOPAPER
    # The paper twice, and a Windows-1252 name after it: the error alone, as a
    # reading that stops at the second paper says it (whatever the blocks).
    awk '/^NUMBER_OF_SETS/ { print "NUMBER_OF_SETS\t17"; next }
         /^M50/ { sub(/"magenta tint 50 %"/, "\"magenta \351\"") }
         /^PAPER/ { paper = $0 } { print } /^C25/ { print paper }' "$SYNTH" >"$WORK/twopapers.txt"
    expect_input_error "density: the paper twice" "$WORK/twopapers.txt" \
        density "$WORK/twopapers.txt" --paper PAPER
    grep -q "SAMPLE_ID 'PAPER' (paper) occurs more than once (lines 16 and 19)" "$WORK/err" ||
        fail "paper twice: $(cat "$WORK/err")"
    expect_input_error "predict: unknown ink" "$SYNTH" \
        predict "$SYNTH" --substrate PAPER --ink K100:50
    # Usage errors: status 2 and an empty stdout as well.
    run colour "$OHTA" --values lab,spectrum
    expect_rc 2 "unknown --values item"
    [ ! -s "$WORK/out" ] || fail "usage error wrote to stdout"
    run compare "$OHTA"
    expect_rc 2 "compare with one file"
}

compare_self_is_zero() {
    run compare "$OHTA" "$OHTA" --format csv --metamerism D65/10,A/10 --tolerance 0 --metric de76
    expect_rc 0 "compare of a file with itself"
    awk -F, '
        NR == 1 { for (i = 1; i <= NF; i++) idx[$i] = i; next }
        $0 == "" { exit }
        {
            n++
            split("DE76 DE94 DE_CMC DE2000 DH MI DIN6172", cols, " ")
            for (c in cols) {
                if ($idx[cols[c]] != "0.0000") {
                    print "pair " $1 " " cols[c] " = " $idx[cols[c]]
                    bad = 1
                }
            }
            split("VERBAL_L VERBAL_A VERBAL_B", words, " ")
            for (w in words) {
                if ($idx[words[w]] != "On Target") { print "pair " $1 " " words[w]; bad = 1 }
            }
            if ($idx["STD_L"] != $idx["SMP_L"]) bad = 1
        }
        END { if (n != 24) { print n " pairs"; bad = 1 } exit bad }' "$WORK/out" ||
        fail "a difference of a file with itself is not zero"
    # CSV holds one table per output: the summary goes to stderr.
    grep -q "^DE2000,0.0000,0.0000,1,1,0.0000$" "$WORK/err" ||
        fail "summary of zeros: $(tail -7 "$WORK/err")"
    grep -q "^METRIC," "$WORK/out" && fail "the CSV output holds a second table"
    run compare "$OHTA" "$OHTA" --format csv --summary "$WORK/summary.csv"
    expect_rc 0 "compare --summary"
    grep -q "^DE2000,0.0000,0.0000,1,1,0.0000$" "$WORK/summary.csv" ||
        fail "--summary FILE: $(cat "$WORK/summary.csv")"
    ! grep -q '^DE2000,' "$WORK/err" || fail "--summary still writes to stderr: $(cat "$WORK/err")"
}

compare_tolerance_exit_status() {
    # The two measurements of the chart differ by up to about 3 Delta E*ab.
    local metric
    for metric in de76 de94 cmc de2000; do
        run compare "$OHTA" "$BABEL" --tolerance 0.2 --metric "$metric" --format csv
        expect_rc 1 "$metric above a small tolerance"
        grep -q "OVER_TOLERANCE" "$WORK/out" ||
            fail "$metric: the report is missing when the limit is exceeded"
        grep -q "^FAIL: [0-9]* of 24 within .* 0.20, worst" "$WORK/err" || fail "$metric: no message about the exceeded limit"
        run compare "$OHTA" "$BABEL" --tolerance 10 --metric "$metric" --format csv
        expect_rc 0 "$metric below a large tolerance"
    done
    # The limit is applied to the chosen metric: between the largest DE2000
    # (1.8087) and the largest DE76 (3.0249).
    run compare "$OHTA" "$BABEL" --tolerance 2.5 --metric de2000
    expect_rc 0 "DE2000 within 2.5"
    run compare "$OHTA" "$BABEL" --tolerance 2.5 --metric de76
    expect_rc 1 "DE76 over 2.5"
    # Summary: maximum DE76 at patch 13 and the worst pair named.
    run compare "$OHTA" "$BABEL" --format csv
    expect_rc 0 "compare without tolerance"
    grep -q "^DE76,[0-9.]*,3.0249,13,13," "$WORK/err" || fail "summary: $(grep ^DE76 "$WORK/err")"
    # CMC weights change the value, the default is 2:1.
    a=$(out_value DE_CMC STD_ID 19)
    run compare "$OHTA" "$BABEL" --format csv --cmc 2:1
    [ "$(out_value DE_CMC STD_ID 19)" = "$a" ] || fail "--cmc 2:1 is not the default"
    run compare "$OHTA" "$BABEL" --format csv --cmc 1:1
    [ "$(out_value DE_CMC STD_ID 19)" != "$a" ] || fail "--cmc 1:1 changes nothing"
    run compare "$OHTA" "$BABEL" --format csv --verbal ch
    header_has "VERBAL_L,VERBAL_C,VERBAL_H"
}

compare_columns_follow_colour() {
    # STD_ and SMP_ are the standard's and the sample's L*a*b* as 'colour'
    # prints them, DE76 is their distance, and DH is positive exactly when
    # the sample's hue angle lies counter-clockwise of the standard's.
    run colour "$OHTA" --values lab,lch --format csv --illuminant D65/10
    cp "$WORK/out" "$WORK/std.csv"
    run colour "$BABEL" --values lab,lch --format csv --illuminant D65/10
    cp "$WORK/out" "$WORK/smp.csv"
    run compare "$OHTA" "$BABEL" --format csv --illuminant D65/10
    expect_rc 0 "compare under D65/10"
    awk -F, '
        FNR == 1 { file++; for (i = 1; i <= NF; i++) idx[file, $i] = i; next }
        $0 == "" { nextfile }
        file <= 2 {
            for (k = 1; k <= 4; k++) {
                split("LAB_L LAB_A LAB_B LAB_H", names, " ")
                v[file, $1, k] = $idx[file, names[k]]
            }
        }
        file == 3 {
            id = $1
            n++
            split("L A B", axes, " ")
            de = 0
            for (k = 1; k <= 3; k++) {
                if ($idx[3, "STD_" axes[k]] != v[1, id, k]) { print id ": STD_" axes[k]; bad = 1 }
                if ($idx[3, "SMP_" axes[k]] != v[2, id, k]) { print id ": SMP_" axes[k]; bad = 1 }
                de += (v[1, id, k] - v[2, id, k]) ^ 2
            }
            de = sqrt(de) - $idx[3, "DE76"]
            if (de > 0.0003 || de < -0.0003) { print id ": DE76 " $idx[3, "DE76"]; bad = 1 }
            dh = v[2, id, 4] - v[1, id, 4]
            if (dh > 180) dh -= 360
            if (dh <= -180) dh += 360
            h = $idx[3, "DH"]
            if ((dh > 0.2 && h <= 0) || (dh < -0.2 && h >= 0)) {
                print id ": DH " h " for a hue turn of " dh
                bad = 1
            }
        }
        END { if (n != 24) { print n " pairs"; bad = 1 } exit bad }' \
        "$WORK/std.csv" "$WORK/smp.csv" "$WORK/out" || fail "compare columns disagree with colour"
}

compare_unmatched_ids() {
    # Patch 7 removed from the sample file.
    awk -F'\t' '$1 != "7"' "$BABEL" |
        sed 's/^NUMBER_OF_SETS\t24/NUMBER_OF_SETS\t23/' >"$WORK/missing7.txt"
    run compare "$OHTA" "$WORK/missing7.txt"
    expect_rc 2 "unmatched ID"
    [ ! -s "$WORK/out" ] || fail "unmatched ID: stdout is not empty"
    grep -q "SAMPLE_ID '7'" "$WORK/err" || fail "the unmatched ID is not named: $(cat "$WORK/err")"
    run compare "$OHTA" "$WORK/missing7.txt" --allow-unmatched --format csv
    expect_rc 0 "--allow-unmatched"
    grep -q "SAMPLE_ID '7'" "$WORK/err" || fail "--allow-unmatched does not report the ID"
    pairs=$(awk '$0 == "" { exit } { n++ } END { print n - 1 }' "$WORK/out")
    [ "$pairs" -eq 23 ] || fail "expected 23 pairs, got $pairs"
    # Row order pairs row by row: patch 8 of the sample file now meets patch 7.
    run compare "$OHTA" "$WORK/missing7.txt" --match order --allow-unmatched --format csv
    expect_rc 0 "--match order"
    grep -q "^7,8,purplish blue," "$WORK/out" || fail "row order pairing: $(grep '^7,' "$WORK/out")"
    # Names pair as IDs do for these files.
    run compare "$OHTA" "$BABEL" --match name --format csv
    expect_rc 0 "--match name"
    grep -q "^13,13,blue,.*,3.0249," "$WORK/out" || fail "name pairing"
}

density_synthetic() {
    run density "$SYNTH" --status T --paper PAPER --format csv
    expect_rc 0 "density status T"
    # The paper net of itself is 0 everywhere.
    grep -q "^PAPER,paper,0.0000,0.0000,0.0000,0.0000," "$WORK/out" ||
        fail "paper row: $(grep ^PAPER "$WORK/out")"
    # Each solid is densest in its complementary response (1 red, 2 green, 3 blue).
    local ink id col resp
    for ink in C100:D_RED:1:cyan M100:D_GREEN:2:magenta Y100:D_BLUE:3:yellow; do
        IFS=: read -r id col resp name <<<"$ink"
        [ "$(out_value RESPONSE SAMPLE_ID "$id")" = "$resp" ] || fail "$id response"
        [ "$(out_value RESPONSE_NAME SAMPLE_ID "$id")" = "$name" ] || fail "$id response name"
        d=$(out_value "$col" SAMPLE_ID "$id")
        near "$d" 1.0 0.5 || fail "$id $col density $d"
    done
    # Tints are lighter than their solid and ordered.
    d25=$(out_value D_RED SAMPLE_ID C25)
    d75=$(out_value D_RED SAMPLE_ID C75)
    d100=$(out_value D_RED SAMPLE_ID C100)
    [ "$(calc "a > 0 && a < b && b < c" a="$d25" b="$d75" c="$d100")" = 1 ] ||
        fail "C tints $d25 $d75 $d100"
    # Hue error and grayness follow Preucil's definitions from the printed densities.
    awk -F, '
        NR == 1 { for (i = 1; i <= NF; i++) idx[$i] = i; next }
        $1 == "M100" {
            r = $idx["D_RED"]; g = $idx["D_GREEN"]; b = $idx["D_BLUE"]
            h = g; l = r; m = b
            if (b < l) { m = r; l = b }
            d1 = (m - l) / (h - l) * 100 - $idx["HUE_ERROR"]
            d2 = l / h * 100 - $idx["GRAYNESS"]
            exit !(d1 < 0.05 && d1 > -0.05 && d2 < 0.05 && d2 > -0.05)
        }' "$WORK/out" || fail "M100 hue error/grayness: $(grep ^M100 "$WORK/out")"
    # Status aliases and their set columns.
    run density "$SYNTH" --status hifi --paper PAPER --format csv
    expect_rc 0 "density hifi"
    header_has "D_BLUE,D_R4,D_R5,D_R6,RESPONSE,RESPONSE_NAME,HUE_ERROR,GRAYNESS"
    run density "$SYNTH" --status spectralx --format csv
    expect_rc 0 "density spectralx"
    [ "$(head -1 "$WORK/out")" = "SAMPLE_ID,SAMPLE_NAME,D,RESPONSE,RESPONSE_NAME" ] ||
        fail "spectralx columns: $(head -1 "$WORK/out")"
    run density "$SYNTH" --status 1 --format csv
    cp "$WORK/out" "$WORK/s1.csv"
    run density "$SYNTH" --status E --format csv
    cmp -s "$WORK/out" "$WORK/s1.csv" || fail "status E is not status 1"
    run density "$SYNTH" --status Q
    expect_rc 2 "unknown status"
}

density_polarised() {
    # The solids' targets are 90 % of their weighted sums, the paper's are 0
    # (factor 1): each solid's density in its own channel rises by -log10(0.9).
    run density "$SYNTH" --status E --paper PAPER --polarised "$POL" --format csv
    expect_rc 0 "density --polarised"
    local ink
    for ink in C100:D_RED M100:D_GREEN; do
        d=$(out_value "${ink#*:}" SAMPLE_ID "${ink%:*}")
        p=$(out_value "POL_${ink#*:}" SAMPLE_ID "${ink%:*}")
        near "$(calc "a - b" a="$p" b="$d")" 0.0458 0.0002 ||
            fail "${ink%:*}: $d plain, $p polarised"
    done
    # A tint with factor 1 keeps its plain values.
    [ "$(out_value D_RED SAMPLE_ID C50)" = "$(out_value POL_D_RED SAMPLE_ID C50)" ] ||
        fail "C50 changed"
    printf 'weights0 1 2 3\n' >"$WORK/short.txt"
    expect_input_error "short weights line" "$WORK/short.txt" \
        density "$SYNTH" --polarised "$WORK/short.txt"
    grep -v '^targets \*' "$POL" >"$WORK/nodefault.txt"
    expect_input_error "no targets for the paper" "$WORK/nodefault.txt" \
        density "$SYNTH" --paper PAPER --polarised "$WORK/nodefault.txt"
}

print_control_synthetic() {
    # The tints were made with Yule-Nielsen n = 1.7 and effective areas
    # a + 0.6 a (1 - a): 36.25, 65 and 86.25 % for 25, 50 and 75 %.
    run print-control "$SYNTH" --paper PAPER --solid C100 \
        --tint C25:25 --tint C50:50 --tint C75:75 -n 1.7 --format csv
    expect_rc 0 "print-control"
    local t id
    for t in C25:36.25 C50:65 C75:86.25; do
        id=${t%:*}
        a=$(out_value DOT_AREA TINT_ID "$id")
        near "$a" "${t#*:}" 1.5 || fail "$id dot area $a, expected about ${t#*:}"
        g=$(out_value DOT_GAIN TINT_ID "$id")
        n=$(out_value NOMINAL TINT_ID "$id")
        near "$g" "$(calc "a - n" a="$a" n="$n")" 0.006 || fail "$id dot gain $g"
        ds=$(out_value D_SOLID TINT_ID "$id")
        dt=$(out_value D_TINT TINT_ID "$id")
        pc=$(out_value PRINT_CONTRAST TINT_ID "$id")
        near "$pc" "$(calc "(s - t) / s * 100" s="$ds" t="$dt")" 0.02 ||
            fail "$id print contrast $pc"
    done
    [ "$(out_value RESPONSE TINT_ID C50)" = 1 ] || fail "cyan not measured through red"
    # Murray-Davies (n = 1) gives a larger dot area than n = 1.7.
    run print-control "$SYNTH" --paper PAPER --solid C100 --tint C50:50 --format csv
    md=$(out_value DOT_AREA TINT_ID C50)
    [ "$(calc "m > 67" m="$md")" = 1 ] || fail "Murray-Davies dot area $md"
    # Traps of the overprints, made with 85 % of the second ink's density per
    # wavelength; the apparent trap of broad filter responses lands within a
    # few percent of it, while swapped inks would give a trap near 0.
    run print-control "$SYNTH" --paper PAPER --format csv \
        --overprint M100,C100,CM --overprint Y100,C100,CY --overprint Y100,M100,MY
    expect_rc 0 "print-control traps"
    for t in CM CY MY; do
        tr=$(out_value TRAP OVERPRINT_ID $t)
        near "$tr" 85 6 || fail "$t trap $tr"
        d2=$(out_value D_SECOND OVERPRINT_ID $t)
        d1=$(out_value D_FIRST OVERPRINT_ID $t)
        d3=$(out_value D_OVERPRINT OVERPRINT_ID $t)
        near "$tr" "$(calc "(o - f) / s * 100" o="$d3" f="$d1" s="$d2")" 0.05 ||
            fail "$t trap $tr does not follow its densities $d2 $d1 $d3"
    done
    [ "$(out_value RESPONSE OVERPRINT_ID CM)" = 2 ] ||
        fail "trap of magenta over cyan not through green"
    run print-control "$SYNTH" --paper PAPER --solid C100 --tint C50:150
    expect_rc 2 "tint percentage out of range"
    run print-control "$SYNTH" --paper PAPER --solid C100 --tint C50:50 --response 3 --format csv
    expect_rc 0 "fixed response"
    [ "$(out_value RESPONSE TINT_ID C50)" = 3 ] || fail "--response 3 not used"
    # Responses and statuses by name: yellow is response 3, the header names status E.
    cp "$WORK/out" "$WORK/r3.csv"
    run print-control "$SYNTH" --paper PAPER --solid C100 --tint C50:50 --response yellow --format csv
    cmp -s "$WORK/out" "$WORK/r3.csv" || fail "--response yellow is not --response 3"
    [ "$(out_value RESPONSE_NAME TINT_ID C50)" = yellow ] || fail "RESPONSE_NAME of response 3"
    run print-control "$SYNTH" --paper PAPER --solid C100 --tint C50:50 --response cyna
    expect_rc 2 "--response cyna"
    grep -q "option --response: 'cyna' is not a response (visual, cyan, magenta, yellow, or a number)" "$WORK/err" || fail "cyna: $(cat "$WORK/err")"
    run print-control "$SYNTH" --paper PAPER --solid C100 --tint C50:50 --status T
    grep -q '^DENSITY_STATUS	"\?T"\?$' "$WORK/out" || fail "status by letter: $(grep DENSITY_STATUS "$WORK/out")"
    grep -q '^DENSITY_STATUS_NUMBER	"\?3"\?$' "$WORK/out" || fail "status number: $(grep DENSITY_STATUS "$WORK/out")"
    # A response the status lacks would measure an all-zero row: refused.
    run print-control "$SYNTH" --paper PAPER --solid C100 --tint C50:50 --response 7
    expect_rc 2 "response 7 in status E"
    run print-control "$SYNTH" --paper PAPER --solid C100 --tint C50:50 --response 7 \
        --status hexachrome
    expect_rc 0 "response 7 in the Hexachrome status"
}

print_control_polarised() {
    # CSV holds one table: tints and traps in two runs.
    run print-control "$SYNTH" --paper PAPER --solid C100 --tint C50:50 \
        --overprint M100,C100,CM --polarised "$POL" --format csv
    expect_rc 2 "print-control with two tables in CSV"
    run print-control "$SYNTH" --paper PAPER --overprint M100,C100,CM --polarised "$POL" --format csv
    expect_rc 0 "print-control --polarised traps"
    grep -q "POL_TRAP" "$WORK/out" || fail "no polarised trap"
    run print-control "$SYNTH" --paper PAPER --solid C100 --tint C50:50 --polarised "$POL" \
        --format csv
    expect_rc 0 "print-control --polarised"
    header_has "POL_DOT_AREA,POL_DOT_GAIN,POL_PRINT_CONTRAST"
    ds=$(out_value D_SOLID TINT_ID C50)
    ps=$(out_value POL_D_SOLID TINT_ID C50)
    near "$(calc "a - b" a="$ps" b="$ds")" 0.0458 0.0002 || fail "polarised solid $ps, plain $ds"
    # A denser solid with the same tint lowers the dot area.
    a=$(out_value DOT_AREA TINT_ID C50)
    pa=$(out_value POL_DOT_AREA TINT_ID C50)
    [ "$(calc "p < a" p="$pa" a="$a")" = 1 ] || fail "polarised dot area $pa not below $a"
}

predict_round_trip() {
    # predict -> file -> colour gives the L*a*b* that predict printed.
    local model inks n=0 c
    for model in linear best-visual; do
        for inks in "C100:50" "C100:40 M100:70" "C100:100 M100:30 Y100:60"; do
            n=$((n + 1))
            args=(--substrate PAPER --model "$model" --illuminant D65/10)
            for i in $inks; do args+=(--ink "$i"); done
            run predict "$SYNTH" "${args[@]}"
            expect_rc 0 "predict $model $inks"
            cp "$WORK/out" "$WORK/pred$n.txt"
            run predict "$SYNTH" "${args[@]}" --format csv
            cp "$WORK/out" "$WORK/pred$n.csv"
            run colour "$WORK/pred$n.txt" --illuminant D65/10 --values lab --format csv
            expect_rc 0 "colour of the prediction $model $inks"
            for c in LAB_L LAB_A LAB_B; do
                got=$(out_value $c SAMPLE_ID PREDICTED)
                printed=$(csv_value "$WORK/pred$n.csv" $c SAMPLE_ID PREDICTED)
                [ -n "$got" ] && [ "$got" = "$printed" ] ||
                    fail "$model $inks: $c $got read back, $printed printed"
            done
        done
    done
    # compare reads the prediction as well: linear and best-visual differ for a tint.
    run compare "$WORK/pred1.txt" "$WORK/pred4.txt" --format csv
    expect_rc 0 "compare of two predictions"
    de=$(out_value DE76 STD_ID PREDICTED)
    [ "$(calc "d > 0.5" d="$de")" = 1 ] || fail "linear and best-visual tints agree ($de)"
}

predict_limits() {
    # 100 % of an ink is the ink itself, 0 % the substrate (both models).
    local model
    for model in linear best-visual; do
        run predict "$SYNTH" --substrate PAPER --ink M100:100 --model "$model" --format csv
        expect_rc 0 "predict M100:100"
        [ "$(predicted_spectrum)" = "$(spectrum_of "$SYNTH" M100)" ] ||
            fail "$model: 100 % is not the solid: $(predicted_spectrum)"
        run predict "$SYNTH" --substrate PAPER --ink M100:0 --model "$model" --format csv
        [ "$(predicted_spectrum)" = "$(spectrum_of "$SYNTH" PAPER)" ] ||
            fail "$model: 0 % is not the substrate: $(predicted_spectrum)"
    done
    # A tint lies between substrate and solid: the linear 50 % spectrum is the mean.
    run predict "$SYNTH" --substrate PAPER --ink C100:50 --format csv
    v=$(awk -F, 'NR == 2 { print $33 }' "$WORK/out")
    want=$(awk -F'\t' '$1 == "PAPER" { p = $33 } $1 == "C100" { c = $33 }
                       END { print (p + c) / 2 }' "$SYNTH")
    near "$v" "$want" 0.000002 || fail "linear 50 % at 700 nm: $v, expected $want"
    run predict "$SYNTH" --substrate PAPER --ink C100:50 --ink M100:50 --ink Y100:50 \
        --ink C100:10
    expect_rc 2 "four inks"
    run predict "$SYNTH" --substrate PAPER --ink C100:101
    expect_rc 2 "tint above 100"
    run predict "$SYNTH" --substrate PAPER --ink C100:50 --model magic
    expect_rc 2 "unknown model"
}

colour_large_file_uses_batch() {
    # 1200 samples (the Ohta chart 50 times) go through the batch path; every
    # row must print exactly what the 24-sample file prints for its patch.
    awk -F'\t' -v OFS='\t' '
        /^NUMBER_OF_SETS/ { print "NUMBER_OF_SETS", 1200; next }
        /^BEGIN_DATA$/ { print; indata = 1; next }
        /^END_DATA$/ {
            for (r = 0; r < 50; r++)
                for (k = 1; k <= n; k++) { $0 = rows[k]; $1 = r * 24 + k; print }
            print "END_DATA"
            indata = 0
            next
        }
        indata { rows[++n] = $0; next }
        { print }' "$OHTA" >"$WORK/large.txt"
    run colour "$OHTA" --values xyz,lab,lch --format csv
    expect_rc 0 "colour small"
    cut -d, -f2- "$WORK/out" | sed -n '2,25p' >"$WORK/small.rows"
    run colour "$WORK/large.txt" --values xyz,lab,lch --format csv
    expect_rc 0 "colour large"
    [ "$(sed -n '2,1201p' "$WORK/out" | wc -l)" -eq 1200 ] || fail "expected 1200 rows"
    for r in 0 1 17 49; do
        sed -n "$((2 + r * 24)),$((25 + r * 24))p" "$WORK/out" | cut -d, -f2- >"$WORK/large.rows"
        cmp -s "$WORK/small.rows" "$WORK/large.rows" || fail "repeat $r differs from the chart"
    done
}

input_layouts_agree() {
    lab_of "$OHTA" >"$WORK/ref.csv"
    [ "$(wc -l <"$WORK/ref.csv")" -eq 25 ] || fail "reference run: $(cat "$WORK/lab_err")"
    # ArgyllCMS .ti3: CTI3 identifier, SPEC_ fields, SPECTRAL_NORM.
    {
        printf 'CTI3\n\nDESCRIPTOR "Argyll Calibration Target chart information 3"\n'
        printf 'KEYWORD "SPECTRAL_BANDS"\nSPECTRAL_BANDS "31"\nKEYWORD "SPECTRAL_NORM"\nSPECTRAL_NORM "100.000000"\n'
        printf 'NUMBER_OF_FIELDS 33\nBEGIN_DATA_FORMAT\n'
        ohta_fields | sed 's/SPECTRAL_NM/SPEC_/g'
        printf 'END_DATA_FORMAT\n\nNUMBER_OF_SETS 24\nBEGIN_DATA\n'
        ohta_rows
        printf 'END_DATA\n'
    } >"$WORK/chart.ti3"
    lab_of "$WORK/chart.ti3" | cmp -s - "$WORK/ref.csv" || fail ".ti3 differs: $(cat "$WORK/lab_err")"
    # ArgyllCMS .sp of one spectrum with SPECTRAL_NORM 1: factors, no --factor needed.
    {
        printf 'SPECT\n\nSPECTRAL_NORM "1.0"\nNUMBER_OF_FIELDS 31\nBEGIN_DATA_FORMAT\n'
        ohta_fields | cut -f3- | sed 's/SPECTRAL_NM/SPEC_/g'
        printf 'END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n'
        ohta_rows | head -1 | cut -f3- | awk '{ for (i = 1; i <= NF; i++) printf "%s%.6g", (i > 1 ? " " : ""), $i / 100; print "" }'
        printf 'END_DATA\n'
    } >"$WORK/one.sp"
    run colour "$WORK/one.sp" --values lab --format csv
    expect_rc 0 ".sp file"
    near "$(out_value LAB_L SAMPLE_ID 1)" "$(csv_value "$WORK/ref.csv" LAB_L SAMPLE_ID 1)" 0.00005 ||
        fail ".sp: $(cat "$WORK/out")"
    # CSV, comma and semicolon separated, wavelength names 400 / nm400 / R400.
    local style sep
    for style in "s/SPECTRAL_NM//g:," "s/SPECTRAL_NM/nm/g:;" "s/SPECTRAL_NM/R/g:,"; do
        sep=${style##*:}
        {
            ohta_fields | sed "${style%:*}" | tr '\t' "$sep"
            ohta_rows | sed 's/"//g' | tr '\t' "$sep"
        } >"$WORK/chart.csv"
        lab_of "$WORK/chart.csv" | sed 's/"//g' >"$WORK/got.csv"
        sed 's/"//g' "$WORK/ref.csv" | cmp -s - "$WORK/got.csv" ||
            fail "CSV ($style) differs: $(diff "$WORK/ref.csv" "$WORK/got.csv" | head -3) $(cat "$WORK/lab_err")"
    done
    # CGATS may come through a pipe; CSV, counted first, may not.
    lab_of <(cat "$OHTA") | cmp -s - "$WORK/ref.csv" || fail "CGATS through a pipe: $(cat "$WORK/lab_err")"
    run colour <(cat "$WORK/chart.csv")
    expect_rc 2 "CSV through a pipe"
    grep -q "must be a regular file" "$WORK/err" || fail "CSV pipe: $(cat "$WORK/err")"
    # A second table is chosen with --table 2.
    { printf 'CGATS.17\nNUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\nA B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 2\nEND_DATA\n'; cat "$OHTA"; } >"$WORK/two.txt"
    lab_of "$WORK/two.txt" --table 2 | cmp -s - "$WORK/ref.csv" || fail "--table 2: $(cat "$WORK/lab_err")"
    expect_input_error "--table 3" "$WORK/two.txt" colour "$WORK/two.txt" --table 3
    grep -q "2 table(s)" "$WORK/err" || fail "--table 3: $(cat "$WORK/err")"
}

numbers_and_refusals() {
    # Any notation gives the same double: 12.3 as 1.23e1, +12.3, 0.123E+02.
    awk 'BEGIN { FS = OFS = "\t" } /^BEGIN_DATA$/ { on = 1; print; next } /^END_DATA/ { on = 0 }
         on { $3 = sprintf("%.6e", $3); $4 = "+" $4 } { print }' "$OHTA" >"$WORK/exp.txt"
    lab_of "$OHTA" >"$WORK/ref.csv"
    lab_of "$WORK/exp.txt" | cmp -s - "$WORK/ref.csv" || fail "exponent notation differs"
    # Refusals name the line, the column, the field and the fix.
    sed 's/^\(3\t"[^"]*"\t[0-9]*\)\.\([0-9]*\)/\1,\2/' "$OHTA" >"$WORK/comma.txt"
    expect_input_error "decimal comma" "$WORK/comma.txt" colour "$WORK/comma.txt"
    grep -qE "comma.txt:[0-9]+:[0-9]+: field SPECTRAL_NM400: .*decimal comma; write [0-9]+\.[0-9]+" "$WORK/err" ||
        fail "decimal comma: $(cat "$WORK/err")"
    sed 's/^\(3\t"[^"]*"\t[0-9.]*\)/\1%/' "$OHTA" >"$WORK/percent.txt"
    expect_input_error "percent sign" "$WORK/percent.txt" colour "$WORK/percent.txt"
    grep -q "field SPECTRAL_NM400: .*percent sign" "$WORK/err" || fail "percent: $(cat "$WORK/err")"
    sed 's/^NUMBER_OF_SETS.*/NUMBER_OF_SETS\t25/' "$OHTA" >"$WORK/count.txt"
    expect_input_error "set count" "$WORK/count.txt" colour "$WORK/count.txt"
    grep -q "NUMBER_OF_SETS is 25 but the table has 24 sets" "$WORK/err" || fail "count: $(cat "$WORK/err")"
    awk '/^BEGIN_DATA$/ { print "NUMBER_OF_SETS\t0"; print; print "END_DATA"; exit }
         !/^NUMBER_OF_SETS/ { print }' "$OHTA" >"$WORK/empty.txt"
    expect_input_error "no samples" "$WORK/empty.txt" colour "$WORK/empty.txt"
    grep -q "holds no samples" "$WORK/err" || fail "empty: $(cat "$WORK/err")"
    head -c 3000 "$OHTA" >"$WORK/cut.txt"
    expect_input_error "truncated" "$WORK/cut.txt" colour "$WORK/cut.txt"
}

wavelength_rule() {
    lab_of "$OHTA" >"$WORK/ref.csv"
    # 380..780 nm at 5 nm: the 10 nm columns are taken, and said once.
    awk 'BEGIN { FS = OFS = "\t" }
        function grid(first, nm, v, out) { out = ""; for (nm = 380; nm <= 780; nm += 5) {
            v = (nm < 400 || nm > 700 || nm % 10) ? "99" : first[(nm - 400) / 10 + 3];
            out = out OFS v } return out }
        /^NUMBER_OF_FIELDS/ { print "NUMBER_OF_FIELDS", 83; next }
        /^SAMPLE_ID/ { h = "SAMPLE_ID" OFS "SAMPLE_NAME"; for (nm = 380; nm <= 780; nm += 5) h = h OFS "SPECTRAL_NM" nm; print h; next }
        /^BEGIN_DATA$/ { on = 1; print; next } /^END_DATA/ { on = 0 }
        on { split($0, f, "\t"); print f[1] OFS f[2] grid(f); next } { print }' "$OHTA" >"$WORK/5nm.txt"
    lab_of "$WORK/5nm.txt" | cmp -s - "$WORK/ref.csv" || fail "5 nm file differs: $(cat "$WORK/lab_err")"
    grep -q "using 31 of 81 spectral columns: 400...700 nm at 10 nm" "$WORK/lab_err" ||
        fail "5 nm: no note on stderr: $(cat "$WORK/lab_err")"
    [ "$(wc -l <"$WORK/lab_err")" -eq 1 ] || fail "5 nm: stderr: $(cat "$WORK/lab_err")"
    # 20 nm: refused with the way on; --resample interpolates, and says so.
    awk 'BEGIN { FS = OFS = "\t" } { out = "" ; for (i = 1; i <= NF; i++) if (i <= 2 || (i - 3) % 2 == 0) out = out (out == "" ? "" : OFS) $i; print out }' "$OHTA" |
        sed 's/^NUMBER_OF_FIELDS.*/NUMBER_OF_FIELDS\t18/' >"$WORK/20nm.txt"
    expect_input_error "20 nm" "$WORK/20nm.txt" colour "$WORK/20nm.txt"
    grep -q "SPECTRAL_NM410 is missing.*400...700 nm at 20 nm.*--resample" "$WORK/err" || fail "20 nm: $(cat "$WORK/err")"
    run colour "$WORK/20nm.txt" --resample --values lab --format csv
    expect_rc 0 "--resample"
    grep -q "Sprague" "$WORK/err" || fail "--resample not said on stderr"
    run colour "$WORK/20nm.txt" --resample --values lab
    grep -q '^SPECTRAL_RESAMPLING.*Sprague.*400...700 nm at 20 nm' "$WORK/out" || fail "--resample not in the header"
    # A spectrum linear in wavelength is reproduced by the interpolation.
    {
        printf 'CGATS.17\nNUMBER_OF_FIELDS 17\nBEGIN_DATA_FORMAT\nSAMPLE_ID'
        for nm in $(seq 400 20 700); do printf ' SPECTRAL_NM%d' "$nm"; done
        printf '\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1'
        for nm in $(seq 400 20 700); do printf ' %s' "$(calc "10 + (n - 400) / 5" n="$nm")"; done
        printf '\nEND_DATA\n'
        printf 'CGATS.17\nNUMBER_OF_FIELDS 32\nBEGIN_DATA_FORMAT\nSAMPLE_ID'
        for nm in $(seq 400 10 700); do printf ' SPECTRAL_NM%d' "$nm"; done
        printf '\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1'
        for nm in $(seq 400 10 700); do printf ' %s' "$(calc "10 + (n - 400) / 5" n="$nm")"; done
        printf '\nEND_DATA\n'
    } >"$WORK/linear.txt"
    lab_of "$WORK/linear.txt" --table 2 >"$WORK/exact.csv"
    lab_of "$WORK/linear.txt" --resample >"$WORK/interp.csv"
    cmp -s "$WORK/exact.csv" "$WORK/interp.csv" || fail "linear spectrum: $(cat "$WORK/exact.csv" "$WORK/interp.csv")"
    # A range that starts above 400 nm is refused: nothing is extrapolated.
    cut -f1,2,4- "$OHTA" | sed 's/^NUMBER_OF_FIELDS.*/NUMBER_OF_FIELDS\t32/' >"$WORK/from410.txt"
    expect_input_error "from 410 nm" "$WORK/from410.txt" colour "$WORK/from410.txt" --resample
    grep -q "400 nm missing" "$WORK/err" || fail "from 410: $(cat "$WORK/err")"
}

compare_lab_standards() {
    # The bundled reference L*a*b* (D50/2) against the bundled spectra.
    run compare "$BABEL_REF" "$BABEL" --format csv
    expect_rc 0 "L*a*b* standards"
    [ "$(grep -c . "$WORK/out")" -eq 25 ] || fail "pairs: $(wc -l <"$WORK/out")"
    [ "$(out_value STD_L STD_ID 1)" = "38.4500" ] || fail "standard L* is not the file's"
    grep '^DE2000,' "$WORK/err" | awk -F, '{ exit !($3 < 3) }' || fail "DE2000 max: $(cat "$WORK/err")"
    cp "$WORK/out" "$WORK/lab.csv"
    # The other way round, L*a*b* samples against spectral standards: DE76 is symmetric.
    run compare "$BABEL" "$BABEL_REF" --format csv
    expect_rc 0 "L*a*b* samples"
    [ "$(out_value DE76 STD_ID 7)" = "$(csv_value "$WORK/lab.csv" DE76 STD_ID 7)" ] ||
        fail "L*a*b* samples: DE76 $(out_value DE76 STD_ID 7)"
    # The same standards as XYZ only give the same L*a*b* to the file's rounding.
    awk 'BEGIN { FS = OFS = "\t" } /^NUMBER_OF_FIELDS/ { print $1, 5; next }
         /^SAMPLE_ID/ || on { print $1, $2, $6, $7, $8; if (/^END_DATA/) on = 0; next }
         /^BEGIN_DATA$/ { on = 1 } { print }' "$BABEL_REF" | sed 's/^END_DATA\t*$/END_DATA/' >"$WORK/xyz.txt"
    run compare "$WORK/xyz.txt" "$BABEL" --format csv
    expect_rc 0 "XYZ standards"
    near "$(out_value STD_A STD_ID 3)" "$(csv_value "$WORK/lab.csv" STD_A STD_ID 3)" 0.1 ||
        fail "XYZ standard a*: $(out_value STD_A STD_ID 3)"
    # The file states D50/2: comparing under D65/10 would mix illuminants.
    expect_input_error "other illuminant" "$BABEL_REF" compare "$BABEL_REF" "$BABEL" --illuminant D65/10
    expect_input_error "metamerism" "$BABEL_REF" compare "$BABEL_REF" "$BABEL" --metamerism D65/10,A/10
    grep -q "needs spectra" "$WORK/err" || fail "metamerism: $(cat "$WORK/err")"
    # Verbal terms from L*a*b* follow the library's: spectral samples as L*a*b*
    # standards give the same words as spectra against spectra.
    "$TOOL" colour "$OHTA" --values lab >"$WORK/ohta-lab.txt" || fail "colour"
    run compare "$OHTA" "$BABEL" --format csv --verbal ch
    cut -d, -f15-17 "$WORK/out" >"$WORK/words-spectral"
    run compare "$WORK/ohta-lab.txt" "$BABEL" --format csv --verbal ch
    expect_rc 0 "colour output as standards"
    cut -d, -f15-17 "$WORK/out" | cmp -s - "$WORK/words-spectral" || fail "verbal terms differ"
}

plausibility_checks() {
    awk 'BEGIN { FS = OFS = "\t" } /^BEGIN_DATA$/ { on = 1; print; next } /^END_DATA/ { on = 0 }
         on { for (i = 3; i <= NF; i++) $i = $i / 100 } { print }' "$OHTA" >"$WORK/factors.txt"
    run colour "$WORK/factors.txt"
    expect_rc 0 "factors without --factor"
    grep -q "warning: .*look like factors.*--factor" "$WORK/err" || fail "no factor warning: $(cat "$WORK/err")"
    expect_input_error "factors --strict" "$WORK/factors.txt" colour "$WORK/factors.txt" --strict
    run colour "$OHTA" --factor
    grep -q "look like percent.*drop --factor" "$WORK/err" || fail "no percent warning: $(cat "$WORK/err")"
    sed 's/^\(5\t"[^"]*"\t\)[0-9.]*/\1-0.5/; s/^\(9\t"[^"]*"\t\)[0-9.]*/\1120/' "$OHTA" >"$WORK/range.txt"
    run colour "$WORK/range.txt"
    grep -q "1 sample(s) have negative reflectances (first: SAMPLE_ID '5'" "$WORK/err" ||
        fail "negative: $(cat "$WORK/err")"
    grep -q "1 sample(s) exceed 100 % reflectance (first: SAMPLE_ID '9'" "$WORK/err" ||
        fail "above 100: $(cat "$WORK/err")"
    run compare "$OHTA" "$BABEL" --tolerance -1
    expect_rc 2 "negative tolerance"
    grep -q "negative" "$WORK/err" || fail "negative tolerance: $(cat "$WORK/err")"
}

output_never_lies() {
    printf 'keep me\n' >"$WORK/result.txt"
    run colour "$WORK/nonexistent.txt" -o "$WORK/result.txt"
    expect_rc 2 "failed run with -o"
    [ "$(cat "$WORK/result.txt")" = "keep me" ] || fail "-o file changed by a failed run"
    run colour "$OHTA" -o "$WORK/result.txt"
    expect_rc 0 "-o"
    [ ! -s "$WORK/out" ] || fail "-o still writes to stdout"
    grep -q '^NUMBER_OF_SETS	24$' "$WORK/result.txt" || fail "-o file: $(head -3 "$WORK/result.txt")"
    [ -z "$(ls "$WORK" | grep tmp-)" ] || fail "temporary file left: $(ls "$WORK")"
    if [ -w /dev/full ]; then
        "$TOOL" colour "$OHTA" >/dev/full 2>"$WORK/err"
        [ $? -eq 2 ] || fail "colour > /dev/full did not fail"
        grep -q "cannot write to standard output" "$WORK/err" || fail "/dev/full: $(cat "$WORK/err")"
        "$TOOL" --help >/dev/full 2>/dev/null && fail "--help > /dev/full exits 0"
        "$TOOL" colour --help >/dev/full 2>/dev/null && fail "colour --help > /dev/full exits 0"
    fi
    # A full file system: the existing file stays as it was.
    if mkdir -p "$WORK/small" && mount -t tmpfs -o size=64k tmpfs "$WORK/small" 2>/dev/null; then
        printf 'old\n' >"$WORK/small/result.txt"
        dd if=/dev/zero of="$WORK/small/filler" bs=4k 2>/dev/null
        "$TOOL" colour "$OHTA" --values all --format json -o "$WORK/small/result.txt" 2>"$WORK/err"
        local rc=$? kept left
        kept=$(cat "$WORK/small/result.txt")
        left=$(ls "$WORK/small")
        umount "$WORK/small"
        [ "$rc" -eq 2 ] || fail "full tmpfs: exit $rc"
        grep -q "left as it was" "$WORK/err" || fail "full tmpfs: $(cat "$WORK/err")"
        [ "$kept" = "old" ] || fail "full tmpfs: the existing file changed"
        [ "$left" = "$(printf 'filler\nresult.txt')" ] || fail "full tmpfs: left behind: $left"
    else
        echo "skip: cannot mount a tmpfs here" >&2
    fi
    # JSON: a name with bytes that are not UTF-8 (read as Windows-1252) is valid JSON.
    sed 's/"dark skin"/"dark \xff\xfeskin \x01"/' "$OHTA" >"$WORK/latin.txt"
    run colour "$WORK/latin.txt" --format json
    expect_rc 0 "non-UTF-8 name"
    /usr/bin/python3 -c 'import json, sys; d = json.load(open(sys.argv[1], encoding="utf-8"));
n = d["tables"][0]["rows"][0]["SAMPLE_NAME"]; sys.exit(0 if n == "dark \u00ff\u00feskin \x01" else 1)' "$WORK/out" ||
        fail "JSON with a non-UTF-8 name: $(grep -a 'skin' "$WORK/out" | head -1)"
    # The paper's own row has no hue error or grayness.
    run density "$SYNTH" --paper PAPER --format csv
    expect_rc 0 "density --paper"
    [ -z "$(out_value HUE_ERROR SAMPLE_ID PAPER)" ] && [ -z "$(out_value GRAYNESS SAMPLE_ID PAPER)" ] ||
        fail "paper row: $(grep '^PAPER,' "$WORK/out")"
    run density "$SYNTH" --paper PAPER
    grep -q '^"PAPER"	.*"NA"	"NA"$' "$WORK/out" || fail "paper row in CGATS: $(grep '^"PAPER"' "$WORK/out")"
    run --version
    expect_rc 0 "--version"
    grep -q "^tintora tool [0-9]" "$WORK/out" && grep -q "^library .*tintora" "$WORK/out" ||
        fail "--version: $(cat "$WORK/out")"
}

streaming_bounded_memory() {
    # 60000 samples, 30 bytes of memory each would already exceed the limit
    # if the file were held whole; the run stays far below it.
    # Under AddressSanitizer freed blocks wait in a quarantine (up to 256 MB)
    # to catch late uses, so the peak there grows with every byte ever
    # allocated, and the sanitizer's caches with the number of threads, that
    # is of cores: with the quarantine off, the peak is the tool's live memory
    # again (plus a fixed overhead), the quantity this test bounds. Other
    # builds ignore the variable.
    local ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
    export ASAN_OPTIONS
    awk 'BEGIN { FS = OFS = "\t" } /^NUMBER_OF_SETS/ { print $1, 60000; next }
         /^BEGIN_DATA$/ { print; on = 1; next }
         on && /^END_DATA/ { for (k = 0; k < 60000; k++) { r = rows[k % n]; sub(/^[0-9]+/, k + 1, r); print r } on = 0 }
         on { rows[n++] = $0; next } { print }' "$OHTA" >"$WORK/big.txt"
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f "%M" -o "$WORK/rss" "$TOOL" colour "$WORK/big.txt" --values all -o "$WORK/big-out.txt" ||
            fail "colour of 60000 samples"
        [ "$(cat "$WORK/rss")" -lt 65536 ] || fail "peak memory $(cat "$WORK/rss") KB"
        [ "$(grep -c . "$WORK/big-out.txt")" -gt 60000 ] || fail "rows missing"
        /usr/bin/time -f "%M" -o "$WORK/rss" "$TOOL" compare "$OHTA" "$WORK/big.txt" --match order \
            --allow-unmatched -o "$WORK/cmp.txt" 2>/dev/null || fail "compare"
        [ "$(cat "$WORK/rss")" -lt 65536 ] || fail "compare peak memory $(cat "$WORK/rss") KB"
    else
        echo "skip: /usr/bin/time is not installed" >&2
    fi
}

argyll_written_file() {
    # tests/data/chart24-ohta1997-spec2cie.ti3 is the Ohta chart as ArgyllCMS's
    # spec2cie (2.3.1, -i D50) wrote it: CTI3, SPEC_ fields, its own XYZ and
    # L*a*b* columns. The spectra give the CGATS file's values exactly, and
    # ArgyllCMS's L*a*b* within the published agreement of 0.031.
    local ti3=$SRC/tests/data/chart24-ohta1997-spec2cie.ti3
    lab_of "$OHTA" >"$WORK/ref.csv"
    lab_of "$ti3" | cmp -s - "$WORK/ref.csv" || fail "ArgyllCMS file differs: $(cat "$WORK/lab_err")"
    awk '/^BEGIN_DATA$/ { on = 1; next } /^END_DATA/ { on = 0 } on { print $1, $(NF - 2), $(NF - 1), $NF }' "$ti3" |
        sed 's/"//g' >"$WORK/argyll-lab"
    local id l a b ours
    while read -r id l a b; do
        ours=$(csv_value "$WORK/ref.csv" LAB_A SAMPLE_ID "$id")
        near "$ours" "$a" 0.031 || fail "patch $id: a* $ours, ArgyllCMS $a"
    done <"$WORK/argyll-lab"
    # Where spec2cie is installed, it reads what the tool reads.
    if command -v spec2cie >/dev/null; then
        spec2cie -i D50 "$ti3" "$WORK/again.ti3" >/dev/null 2>&1 || fail "spec2cie refuses the file"
        lab_of "$WORK/again.ti3" | cmp -s - "$WORK/ref.csv" || fail "second spec2cie pass differs"
    fi
}

compare_repeated_samples() {
    # Two sheets of the same chart against one set of aims.
    awk '/^BEGIN_DATA$/ { on = 1; print; next } /^END_DATA/ { for (k in rows) print rows[k]; on = 0 }
         on { rows[NR] = $0 } { print }' "$BABEL" | sed 's/^NUMBER_OF_SETS.*/NUMBER_OF_SETS\t48/' >"$WORK/sheets.txt"
    expect_input_error "repeated IDs" "$WORK/sheets.txt" compare "$OHTA" "$WORK/sheets.txt"
    grep -q "occurs more than once" "$WORK/err" || fail "repeated IDs: $(cat "$WORK/err")"
    run compare "$OHTA" "$WORK/sheets.txt" --repeats --format csv
    expect_rc 0 "--repeats"
    [ "$(grep -c '^13,13,' "$WORK/out")" -eq 2 ] || fail "--repeats: patch 13 not twice"
    grep -q "^DE76,[0-9.]*,3.0249,13,13," "$WORK/err" || fail "--repeats summary: $(cat "$WORK/err")"
}

huge_values_never_succeed() {
    # Values that overflow the arithmetic are refused with the place, the field
    # and the bound, in every command that reads them.
    set_value "$OHTA" 5 3 1e308 >"$WORK/huge.txt"
    local cmd
    for cmd in "colour $WORK/huge.txt" "compare $OHTA $WORK/huge.txt" "compare $WORK/huge.txt $OHTA" \
        "density $WORK/huge.txt" "report $OHTA $WORK/huge.txt"; do
        # shellcheck disable=SC2086
        expect_input_error "$cmd" "$WORK/huge.txt" $cmd
        grep -qE "huge.txt:25:[0-9]+: field SPECTRAL_NM400: '1e308' is out of range: .*10000 %" "$WORK/err" ||
            fail "$cmd: $(cat "$WORK/err")"
    done
    set_value "$SYNTH" C100 3 -1e308 >"$WORK/huge-pc.txt"
    for cmd in "print-control $WORK/huge-pc.txt --paper PAPER --solid C100 --tint C50:50" \
        "predict $WORK/huge-pc.txt --substrate PAPER --ink C100:50"; do
        # shellcheck disable=SC2086
        expect_input_error "$cmd" "$WORK/huge-pc.txt" $cmd
        grep -qE "huge-pc.txt:17:[0-9]+: field SPECTRAL_NM400: '-1e308' is out of range" "$WORK/err" ||
            fail "$cmd: $(cat "$WORK/err")"
    done
    # 1e307 is a factor of 1e309 percent.
    set_value "$OHTA" 5 3 1e307 >"$WORK/factor.txt"
    expect_input_error "1e307 --factor" "$WORK/factor.txt" colour "$WORK/factor.txt" --factor
    grep -q "field SPECTRAL_NM400: '1e307' (beyond a double once scaled) is out of range" "$WORK/err" ||
        fail "--factor: $(cat "$WORK/err")"
    # A scale that makes every value infinite.
    sed 's/^NUMBER_OF_SETS/SPECTRAL_NORM\t"1e-310"\nNUMBER_OF_SETS/' "$OHTA" >"$WORK/norm.txt"
    expect_input_error "SPECTRAL_NORM 1e-310" "$WORK/norm.txt" colour "$WORK/norm.txt"
    grep -q "SPECTRAL_NORM '1e-310' is outside 0.001 ... 1000000" "$WORK/err" || fail "norm: $(cat "$WORK/err")"
    # A 20 nm file: the value is refused before the interpolation spreads it.
    awk 'BEGIN { FS = OFS = "\t" } { out = "" ; for (i = 1; i <= NF; i++) if (i <= 2 || (i - 3) % 2 == 0) out = out (out == "" ? "" : OFS) $i; print out }' "$WORK/huge.txt" |
        sed 's/^NUMBER_OF_FIELDS.*/NUMBER_OF_FIELDS\t18/' >"$WORK/20nm.txt"
    run colour "$WORK/20nm.txt" --resample
    expect_rc 2 "--resample"
    [ ! -s "$WORK/out" ] || fail "--resample: output written"
    grep -q "20nm.txt:25:[0-9]*: field SPECTRAL_NM400: '1e308' is out of range" "$WORK/err" ||
        fail "--resample: $(cat "$WORK/err")"
    # L*a*b* standards have their own bound.
    "$TOOL" colour "$OHTA" --values lab >"$WORK/lab.txt" 2>/dev/null || fail "colour"
    sed 's/^\("5"\t"[^"]*"\t\)[0-9.]*/\11e200/' "$WORK/lab.txt" >"$WORK/lab-huge.txt"
    expect_input_error "L* 1e200" "$WORK/lab-huge.txt" compare "$WORK/lab-huge.txt" "$OHTA"
    grep -q "field LAB_L: '1e200' is out of range: L\*a\*b\* and XYZ values" "$WORK/err" || fail "lab: $(cat "$WORK/err")"
    # At the bound every command's output is finite; what the library cannot
    # give finitely (u'v' of a black sample) is written as missing and said.
    set_value "$OHTA" 5 3 10000 | awk 'BEGIN { FS = OFS = "\t" } $1 == 9 { for (i = 3; i <= NF; i++) $i = (i % 2 ? 10000 : -10000) } $1 == 7 { for (i = 3; i <= NF; i++) $i = 0 } { print }' >"$WORK/edge.txt"
    local status
    for cmd in "colour --values all" "compare $OHTA --metamerism D65/10,A/10" "density --status 9" "density --status 5"; do
        for format in cgats csv json; do
            # shellcheck disable=SC2086
            run ${cmd%% *} "$WORK/edge.txt" ${cmd#* } --format $format
            [ "$rc" -le 1 ] || fail "$cmd at the bound: exit $rc: $(cat "$WORK/err")"
            grep -qiE '(^|[^a-z])(nan|-?inf)([^a-z]|$)' "$WORK/out" && fail "$cmd $format: non-finite cell: $(grep -iE 'nan|inf' "$WORK/out" | head -2)"
        done
    done
    run colour "$WORK/edge.txt" --values luv --format csv
    expect_rc 0 "black sample"
    [ "$(out_value LUV_U SAMPLE_ID 7)" = "" ] || fail "black sample u*: $(grep '^7,' "$WORK/out")"
    grep -q "warning: 2 value(s) have no finite result and are written as missing (first: LUV_U of row 7 ('7'))" "$WORK/err" ||
        fail "no warning for missing values: $(cat "$WORK/err")"
}

joined_files_refused() {
    # cat of two CSV files: the second header is not a sample.
    {
        ohta_fields | sed 's/SPECTRAL_NM//g' | tr '\t' ','
        ohta_rows | sed 's/"//g' | tr '\t' ','
    } >"$WORK/one.csv"
    cat "$WORK/one.csv" "$WORK/one.csv" >"$WORK/two.csv"
    expect_input_error "header twice" "$WORK/two.csv" colour "$WORK/two.csv"
    grep -q "two.csv:26: the row repeats the header row (two files joined into one?)" "$WORK/err" ||
        fail "header twice: $(cat "$WORK/err")"
    # A header of other names whose values are the wavelengths themselves.
    { cat "$WORK/one.csv"; ohta_fields | sed 's/SPECTRAL_NM//g; s/SAMPLE_ID/ID/; s/SAMPLE_NAME/NAME/' | tr '\t' ','; } >"$WORK/other.csv"
    expect_input_error "other header" "$WORK/other.csv" colour "$WORK/other.csv"
    grep -q "other.csv:26: the values are the wavelengths themselves: a header row among the samples" "$WORK/err" ||
        fail "other header: $(cat "$WORK/err")"
}

messages_say_what_is_wrong() {
    lab_of "$OHTA" >"$WORK/ref.csv"
    {
        ohta_fields | sed 's/SPECTRAL_NM//g' | tr '\t' ','
        ohta_rows | sed 's/"//g' | tr '\t' ','
    } >"$WORK/chart.csv"
    # A first line of only a byte order mark is a blank line.
    { printf '\xEF\xBB\xBF\n'; cat "$WORK/chart.csv"; } >"$WORK/bom.csv"
    lab_of "$WORK/bom.csv" | sed 's/"//g' >"$WORK/got.csv"
    sed 's/"//g' "$WORK/ref.csv" | cmp -s - "$WORK/got.csv" || fail "BOM line: $(cat "$WORK/lab_err")"
    # CR-only line ends (classic Mac OS) read as any others, CGATS and CSV.
    tr '\n' '\r' <"$OHTA" >"$WORK/cr.txt"
    lab_of "$WORK/cr.txt" | cmp -s - "$WORK/ref.csv" || fail "CR-only CGATS: $(cat "$WORK/lab_err")"
    sed 's/$/\r\r/' "$OHTA" >"$WORK/crcrlf.txt"
    lab_of "$WORK/crcrlf.txt" | cmp -s - "$WORK/ref.csv" || fail "CR CR LF: $(cat "$WORK/lab_err")"
    tr '\n' '\r' <"$WORK/chart.csv" >"$WORK/cr.csv"
    lab_of "$WORK/cr.csv" | sed 's/"//g' >"$WORK/got.csv"
    sed 's/"//g' "$WORK/ref.csv" | cmp -s - "$WORK/got.csv" || fail "CR-only CSV: $(cat "$WORK/lab_err")"
    # Numbers that underflow say so, however they are written; a long one is cut.
    set_value "$OHTA" 5 4 1e-400 >"$WORK/under.txt"
    expect_input_error "1e-400" "$WORK/under.txt" colour "$WORK/under.txt"
    grep -q "under.txt:25:[0-9]*: field SPECTRAL_NM410: '1e-400' underflows" "$WORK/err" || fail "1e-400: $(cat "$WORK/err")"
    zeros_value 1000000 >"$WORK/zeros"
    awk 'BEGIN { FS = OFS = "\t"; getline z <ARGV[2]; ARGV[2] = "" } /^BEGIN_DATA$/ { on = 1 }
         on && $1 == 5 { $4 = z } { print }' "$OHTA" "$WORK/zeros" >"$WORK/zeros.txt"
    expect_input_error "10^6 zeros" "$WORK/zeros.txt" colour "$WORK/zeros.txt"
    grep -q "field SPECTRAL_NM410: '0.0000000000.*\.\.\. (1000003 bytes)' underflows" "$WORK/err" ||
        fail "10^6 zeros: $(head -c 300 "$WORK/err")"
    [ "$(wc -c <"$WORK/err")" -lt 400 ] || fail "the message echoes the whole number: $(wc -c <"$WORK/err") bytes"
    # Subnormals are numbers: read, not refused, in the polarisation setup too.
    sed 's/^weights0 0 /weights0 1e-310 /' "$POL" >"$WORK/pol-sub.txt"
    run density "$SYNTH" --status E --paper PAPER --polarised "$WORK/pol-sub.txt" --format csv
    expect_rc 0 "1e-310 in the setup"
    # Hexadecimal numbers: one rule for files, the setup and options.
    set_value "$OHTA" 5 4 0x1p3 >"$WORK/hex.txt"
    expect_input_error "hex in a file" "$WORK/hex.txt" colour "$WORK/hex.txt"
    grep -q "'0x1p3' is a hexadecimal number; write it in decimal" "$WORK/err" || fail "hex file: $(cat "$WORK/err")"
    sed 's/^weights0 0 /weights0 0x0p0 /' "$POL" >"$WORK/pol-hex.txt"
    expect_input_error "hex in the setup" "$WORK/pol-hex.txt" density "$SYNTH" --polarised "$WORK/pol-hex.txt"
    grep -q "pol-hex.txt:[0-9]*: '0x0p0' is a hexadecimal number" "$WORK/err" || fail "hex setup: $(cat "$WORK/err")"
    run compare "$OHTA" "$BABEL" --tolerance 0x1p1
    expect_rc 2 "hex option"
    grep -q "option --tolerance: '0x1p1' is a hexadecimal number" "$WORK/err" || fail "hex option: $(cat "$WORK/err")"
    # A directory as the setup file.
    mkdir -p "$WORK/dir"
    expect_input_error "directory setup" "$WORK/dir" density "$SYNTH" --polarised "$WORK/dir"
    grep -q "is a directory" "$WORK/err" || fail "directory: $(cat "$WORK/err")"
    # Unquoted IDs that CGATS reads as a comment or as the end of the data.
    sed 's/^5\t/#5\t/' "$OHTA" >"$WORK/hash.txt"
    expect_input_error "unquoted #5" "$WORK/hash.txt" colour "$WORK/hash.txt"
    grep -q "NUMBER_OF_SETS is 24 but the table has 23 sets; correct NUMBER_OF_SETS (line 25 begins with # and is a comment: quote an ID" "$WORK/err" ||
        fail "#5: $(cat "$WORK/err")"
    sed 's/^5\t/END_DATA\t/' "$OHTA" >"$WORK/end.txt"
    expect_input_error "unquoted END_DATA" "$WORK/end.txt" colour "$WORK/end.txt"
    grep -q "end.txt:25: END_DATA followed by values: .*quote it" "$WORK/err" || fail "END_DATA: $(cat "$WORK/err")"
    # The field cap holds on the BEGIN_DATA_FORMAT line itself.
    {
        printf 'CGATS.17\nBEGIN_DATA_FORMAT SAMPLE_ID'
        head -c 400000 /dev/zero | tr '\0' ' ' | sed 's/  / F/g'
        printf '\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1\nEND_DATA\n'
    } >"$WORK/fields.txt"
    expect_input_error "200000 fields" "$WORK/fields.txt" colour "$WORK/fields.txt"
    grep -q "fields.txt:2: more than 100000 fields" "$WORK/err" || fail "fields: $(cat "$WORK/err")"
}

output_file_keeps_what_it_replaces() {
    "$TOOL" colour "$OHTA" >"$WORK/expected.txt" 2>/dev/null || fail "colour"
    # Mode, owner and group of the replaced file carry over (owner as root only).
    printf 'old\n' >"$WORK/private.txt"
    chmod 0640 "$WORK/private.txt"
    local owner=""
    if [ "$(id -u)" -eq 0 ] && chown 65534:65534 "$WORK/private.txt" 2>/dev/null; then owner=65534:65534; fi
    run colour "$OHTA" -o "$WORK/private.txt"
    expect_rc 0 "-o over a 0640 file"
    [ "$(stat -c %a "$WORK/private.txt")" = 640 ] || fail "mode $(stat -c %a "$WORK/private.txt"), expected 640"
    [ -z "$owner" ] || [ "$(stat -c %u:%g "$WORK/private.txt")" = "$owner" ] ||
        fail "owner $(stat -c %u:%g "$WORK/private.txt"), expected $owner"
    cmp -s "$WORK/private.txt" "$WORK/expected.txt" || fail "-o contents"
    # A new file gets the umask's mode.
    (umask 027 && "$TOOL" colour "$OHTA" -o "$WORK/new.txt") || fail "new file"
    [ "$(stat -c %a "$WORK/new.txt")" = 640 ] || fail "new file mode $(stat -c %a "$WORK/new.txt")"
    # A symbolic link stays a link; the file it names is replaced, in its own directory.
    mkdir -p "$WORK/real"
    printf 'old\n' >"$WORK/real/target.txt"
    ln -sf real/target.txt "$WORK/link.txt"
    run colour "$OHTA" -o "$WORK/link.txt"
    expect_rc 0 "-o through a link"
    [ -L "$WORK/link.txt" ] || fail "the link was replaced by a file"
    cmp -s "$WORK/real/target.txt" "$WORK/expected.txt" || fail "the link's target was not written"
    ln -sf real/dangling.txt "$WORK/dangling.txt"
    run colour "$OHTA" -o "$WORK/dangling.txt"
    expect_rc 0 "-o through a dangling link"
    cmp -s "$WORK/real/dangling.txt" "$WORK/expected.txt" || fail "dangling link's target not created"
    # A hard link is broken, and said so; the other name keeps the old contents.
    printf 'old\n' >"$WORK/hard1.txt"
    ln -f "$WORK/hard1.txt" "$WORK/hard2.txt"
    run colour "$OHTA" -o "$WORK/hard1.txt"
    expect_rc 0 "-o over a hard link"
    grep -q "warning: '.*hard1.txt' had 2 hard links: it is now a new file" "$WORK/err" ||
        fail "hard link: $(cat "$WORK/err")"
    [ "$(cat "$WORK/hard2.txt")" = old ] || fail "the other hard link changed"
    # Devices and pipes are written directly.
    run colour "$OHTA" -o /dev/null
    expect_rc 0 "-o /dev/null"
    [ -c /dev/null ] || fail "/dev/null is no longer a device"
    "$TOOL" colour "$OHTA" -o /dev/stdout >"$WORK/stdout.txt" 2>"$WORK/err" || fail "-o /dev/stdout: $(cat "$WORK/err")"
    cmp -s "$WORK/stdout.txt" "$WORK/expected.txt" || fail "-o /dev/stdout contents"
    run colour "$OHTA" -o "$WORK"
    expect_rc 2 "-o a directory"
    grep -q "is a directory" "$WORK/err" || fail "-o directory: $(cat "$WORK/err")"
    # A 250-byte name (NAME_MAX is 255): the temporary name is shorter.
    local long
    long=$(printf 'n%.0s' $(seq 250))
    run colour "$OHTA" -o "$WORK/$long"
    expect_rc 0 "250-byte name"
    cmp -s "$WORK/$long" "$WORK/expected.txt" || fail "250-byte name contents"
    [ -z "$(ls "$WORK" | grep tmp-)" ] || fail "temporary file left: $(ls "$WORK" | grep tmp-)"
}

output_file_removed_on_signals() {
    # The header arrives, then the input stalls: the temporary file exists,
    # private, until the signal; then it is gone, the target unchanged, and the
    # run ends by the signal.
    local signal number tmp mode
    # 20000 sets announced, 10000 sent: the first chunks are written, then the
    # reader waits.
    sed '/^BEGIN_DATA$/q' "$OHTA" | sed 's/^NUMBER_OF_SETS.*/NUMBER_OF_SETS\t20000/' >"$WORK/head.txt"
    ohta_rows | awk '{ rows[n++] = $0 } END { for (k = 0; k < 10000; k++) { r = rows[k % n]; sub(/^[0-9]+/, k + 1, r); print r } }' >"$WORK/rows.txt"
    for signal in INT TERM HUP; do
        printf 'old\n' >"$WORK/out.txt"
        chmod 0644 "$WORK/out.txt"
        mkfifo "$WORK/in.fifo" 2>/dev/null
        { cat "$WORK/head.txt" "$WORK/rows.txt"; exec sleep 30; } >"$WORK/in.fifo" &
        local feeder=$!
        # A background job starts with SIGINT ignored (and the tool keeps an
        # ignored signal ignored): give it the default action first.
        /usr/bin/python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$TOOL" colour "$WORK/in.fifo" -o "$WORK/out.txt" 2>"$WORK/err" &
        local pid=$!
        tmp=""
        for _ in $(seq 100); do
            tmp=$(ls "$WORK" | grep 'out.txt.tmp-' | head -1)
            [ -n "$tmp" ] && break
            sleep 0.05
        done
        [ -n "$tmp" ] || { kill "$pid" "$feeder" 2>/dev/null; fail "$signal: no temporary file appeared"; }
        mode=$(stat -c %a "$WORK/$tmp")
        kill -s "$signal" "$pid"
        wait "$pid"
        number=$?
        kill "$feeder" 2>/dev/null
        wait "$feeder" 2>/dev/null
        [ "$mode" = 600 ] || fail "$signal: temporary file mode $mode while written"
        [ "$number" -eq $((128 + $(kill -l "$signal"))) ] || fail "$signal: exit $number, not the signal's"
        [ -z "$(ls "$WORK" | grep tmp-)" ] || fail "$signal: left behind: $(ls "$WORK" | grep tmp-)"
        [ "$(cat "$WORK/out.txt")" = old ] || fail "$signal: the target changed"
        rm -f "$WORK/in.fifo"
    done
}

spreadsheet_csv_read() {
    # tests/data/spreadsheet_cp1252_semicolon.csv is what a European spreadsheet
    # saves: Windows-1252 names, ';' between values, decimal commas, CRLF,
    # headers L* a* b*. It reads as its UTF-8, decimal-point equal.
    local sheet=$SRC/tests/data/spreadsheet_cp1252_semicolon.csv
    printf 'SAMPLE_ID,SAMPLE_NAME,LAB_L,LAB_A,LAB_B\n1,Orange (B\xc3\xbcgen),62.5,35.2,56.1\n2,Gr\xc3\xbcn,50.1,-40.3,20\n3,Bleu fonc\xc3\xa9,30.25,10.5,-45.75\n4,Gris \xe2\x82\xac,50,0,0\n' >"$WORK/plain.csv"
    run compare "$WORK/plain.csv" "$sheet" --format csv
    expect_rc 0 "spreadsheet CSV"
    [ "$(grep -c ',0.0000,0.0000,0.0000,0.0000,0.0000,' "$WORK/out")" -eq 4 ] ||
        fail "values differ from the plain file: $(cat "$WORK/out")"
    grep -qF "1,1,Orange (B$(printf '\xc3\xbc')gen)," "$WORK/out" || fail "name not in UTF-8: $(grep '^1,' "$WORK/out" | od -c | head -3)"
    grep -q "^4,4,Gris $(printf '\xe2\x82\xac')," "$WORK/out" || fail "0x80 is not the euro sign"
    [ "$(grep -c 'not UTF-8: the file is read as Windows-1252' "$WORK/err")" -eq 1 ] ||
        fail "the encoding is not said once: $(cat "$WORK/err")"
    [ "$(grep -c 'spreadsheet_cp1252_semicolon.csv:2: decimal commas read as decimal points (62,50 as 62.50)' "$WORK/err")" -eq 1 ] ||
        fail "decimal commas not said once: $(cat "$WORK/err")"
    # Latin-1 differs from Windows-1252 at 0x80; UTF-8 forced refuses the bytes.
    run compare "$WORK/plain.csv" "$sheet" --format csv --encoding latin-1
    expect_rc 0 "--encoding latin-1"
    grep -q "^4,4,Gris $(printf '\xc2\x80')," "$WORK/out" || fail "latin-1 0x80"
    grep -q "read as Windows-1252" "$WORK/err" && fail "--encoding given, still guessed"
    expect_input_error "--encoding utf-8" "$sheet" compare "$WORK/plain.csv" "$sheet" --encoding utf-8
    grep -q "csv:2: not valid UTF-8 (--encoding utf-8)" "$WORK/err" || fail "utf-8: $(cat "$WORK/err")"
    run compare "$WORK/plain.csv" "$sheet" --encoding ebcdic
    expect_rc 2 "unknown encoding"
    grep -q "option --encoding: 'ebcdic' is not utf-8, windows-1252 or latin-1" "$WORK/err" || fail "ebcdic: $(cat "$WORK/err")"
    # Spectra the same way ("400 nm" headers), and a comma-separated file keeps refusing.
    lab_of "$OHTA" >"$WORK/ref.csv"
    {
        ohta_fields | sed 's/SPECTRAL_NM\([0-9]*\)/\1 nm/g' | tr '\t' ';'
        ohta_rows | sed 's/"//g' | awk 'BEGIN { FS = "\t"; OFS = ";" } { for (i = 3; i <= NF; i++) gsub(/\./, ",", $i); $1 = $1; print }'
    } >"$WORK/spectra.csv"
    lab_of "$WORK/spectra.csv" | sed 's/"//g' >"$WORK/got.csv"
    sed 's/"//g' "$WORK/ref.csv" | cmp -s - "$WORK/got.csv" || fail "';' spectra: $(cat "$WORK/lab_err")"
    # CGATS with decimal commas: refused with the way out, read with --decimal-comma.
    awk 'BEGIN { FS = OFS = "\t" } /^END_DATA$/ { on = 0 }
         on { for (i = 3; i <= NF; i++) gsub(/\./, ",", $i) } { print } /^BEGIN_DATA$/ { on = 1 }' "$OHTA" >"$WORK/comma.txt"
    expect_input_error "CGATS comma" "$WORK/comma.txt" colour "$WORK/comma.txt"
    grep -q "has a decimal comma; write .*; or pass --decimal-comma" "$WORK/err" || fail "no hint: $(cat "$WORK/err")"
    lab_of "$WORK/comma.txt" --decimal-comma | cmp -s - "$WORK/ref.csv" || fail "--decimal-comma: $(cat "$WORK/lab_err")"
    ohta_fields | tr '\t' ',' >"$WORK/commas.csv"
    expect_input_error "--decimal-comma on a comma CSV" "$WORK/commas.csv" colour "$WORK/commas.csv" --decimal-comma
    grep -q "values are separated by commas" "$WORK/err" || fail "comma CSV: $(cat "$WORK/err")"
    # Standard input: CGATS through a pipe, CSV when redirected; a CSV pipe says why not.
    cat "$OHTA" | "$TOOL" colour - --values lab --format csv 2>"$WORK/err" | cut -d, -f1,3- | cmp -s - "$WORK/ref.csv" ||
        fail "CGATS on standard input: $(cat "$WORK/err")"
    "$TOOL" colour - --values lab --format csv <"$WORK/spectra.csv" 2>"$WORK/err" | cut -d, -f1,3- | sed 's/"//g' >"$WORK/got.csv"
    sed 's/"//g' "$WORK/ref.csv" | cmp -s - "$WORK/got.csv" || fail "redirected CSV: $(cat "$WORK/err")"
    cat "$WORK/spectra.csv" | "$TOOL" colour - >"$WORK/out" 2>"$WORK/err"
    grep -q "(standard input): a CSV input must be a regular file .* or redirect it (< FILE)" "$WORK/err" ||
        fail "CSV pipe: $(cat "$WORK/err")"
    # Colour columns by other names: L a b, CIE L*, X Y Z.
    printf 'Patch;L;a;b\n1;62,5;35,2;56,1\n' >"$WORK/lab1.csv"
    printf 'ID,CIE L*,CIE a*,CIE b*\n1,62.5,35.2,56.1\n' >"$WORK/lab2.csv"
    run compare "$WORK/lab1.csv" "$WORK/lab2.csv" --match order --format csv
    expect_rc 0 "L a b against CIE L* a* b*"
    grep -q ',62.5000,35.2000,56.1000,62.5000,35.2000,56.1000,0.0000,' "$WORK/out" || fail "aliases: $(cat "$WORK/out")"
}

argyll_field_count_mismatch() {
    # tests/data/argyll_field_count.ti2 says NUMBER_OF_FIELDS 9 and names 8
    # fields, as charts ArgyllCMS ships do; its rows have 8 values. It is read
    # by the format line, with a warning; rows that follow neither are refused.
    local ti2=$SRC/tests/data/argyll_field_count.ti2
    run compare "$ti2" "$ti2" --format csv
    expect_rc 0 "ti2 with a wrong NUMBER_OF_FIELDS"
    grep -q "warning: .*argyll_field_count.ti2:15: NUMBER_OF_FIELDS is 9 but BEGIN_DATA_FORMAT names 8 fields; the sets are read by BEGIN_DATA_FORMAT" "$WORK/err" ||
        fail "no warning: $(cat "$WORK/err")"
    grep -q '^3,3,,' "$WORK/out" || fail "ti2 rows: $(cat "$WORK/out")"
    sed 's/^2 "A2" /2 "A2" 9 /' "$ti2" >"$WORK/nine.ti2"
    run compare "$WORK/nine.ti2" "$ti2"
    expect_rc 2 "a row of 9 values"
    grep -q "nine.ti2:17: 9 values where BEGIN_DATA_FORMAT names 8 fields and NUMBER_OF_FIELDS 9" "$WORK/err" ||
        fail "row of 9: $(cat "$WORK/err")"
    # A truncated file and an empty one say so.
    head -c $(($(wc -c <"$OHTA") - 500)) "$OHTA" >"$WORK/cut.txt"
    expect_input_error "truncated" "$WORK/cut.txt" colour "$WORK/cut.txt"
    grep -q "cut.txt:41: the file ends in the middle of a set (30 of 33 values, no line end): it is truncated" "$WORK/err" ||
        fail "truncated: $(cat "$WORK/err")"
    : >"$WORK/empty.txt"
    expect_input_error "empty" "$WORK/empty.txt" colour "$WORK/empty.txt"
    grep -q "empty.txt: the file is empty" "$WORK/err" || fail "empty: $(cat "$WORK/err")"
}

compare_verdicts_and_tolerances() {
    # The verdict in words on stderr, beside the exit status.
    run compare "$OHTA" "$BABEL" --tolerance 2
    expect_rc 0 "--tolerance 2"
    [ "$(cat "$WORK/err")" = "PASS: 24 of 24 within ΔE00 2.00, worst 1.81 at 19" ] || fail "verdict: $(cat "$WORK/err")"
    run compare "$OHTA" "$BABEL" --tolerance 1.5 --quiet
    expect_rc 1 "--tolerance 1.5 --quiet"
    [ ! -s "$WORK/err" ] || fail "--quiet still says: $(cat "$WORK/err")"
    run compare "$OHTA" "$BABEL"
    expect_rc 0 "no tolerance"
    grep -q "^tintora: 24 pairs, ΔE00 worst 1.81 at 19 (no tolerance given: not judged)$" "$WORK/err" || fail "unjudged: $(cat "$WORK/err")"
    # A metric named alone judges by its default (CMC 1.0).
    run compare "$OHTA" "$BABEL" --metric cmc --format csv
    expect_rc 1 "--metric cmc"
    grep -q "^FAIL: 16 of 24 within ΔE CMC 1.00, worst 2.68 at 19$" "$WORK/err" || fail "cmc: $(cat "$WORK/err")"
    [ "$(out_value TOLERANCE_SOURCE STD_ID 1)" = default ] || fail "cmc source"
    # tests/data/aims_per_patch_tolerance.txt (IDs A01...A06, a TOLERANCE
    # column for the solids, PATCH_TYPE) against a sheet numbered 1...6.
    local aims=$SRC/tests/data/aims_per_patch_tolerance.txt sheet=$SRC/tests/data/sheet_numbered.txt
    expect_input_error "IDs that do not pair" "$sheet" compare "$aims" "$sheet"
    grep -qF "sheet_numbered.txt: no sample pairs with $aims (6 of 6 sample(s) without a partner in $aims and 6 of 6 standard(s) without one here, by SAMPLE_ID); --match name pairs all 6" "$WORK/err" ||
        fail "no pairing hint: $(cat "$WORK/err")"
    run compare "$aims" "$sheet" --match name --tolerance 2.5 --tolerance-by PATCH_TYPE=overprint:4 \
        --tolerance-by 'SAMPLE_NAME=Grey*:1' --format csv
    expect_rc 1 "per-patch tolerances"
    local id want
    for want in A01:"TOLERANCE column":1.5000:0 A02:"TOLERANCE column":1.5000:1 A03:--tolerance:2.5000:0 \
        A04:PATCH_TYPE=overprint:4.0000:0 "A05:SAMPLE_NAME=Grey*:1.0000:1" A06:--tolerance:2.5000:0; do
        id=${want%%:*}
        got="$(out_value TOLERANCE_SOURCE STD_ID "$id"):$(out_value TOLERANCE STD_ID "$id"):$(out_value OVER_TOLERANCE STD_ID "$id")"
        [ "$id:$got" = "$want" ] || fail "patch $id: $got, expected ${want#*:}"
    done
    # Every row's flag follows its own tolerance.
    awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next } $0 == "" { exit }
        { if (($c["DE2000"] > $c["TOLERANCE"]) != $c["OVER_TOLERANCE"]) bad = bad " " $1 } END { exit bad != "" }' "$WORK/out" ||
        fail "OVER_TOLERANCE disagrees with TOLERANCE"
    grep -q "^FAIL: 4 of 6 within their tolerances (ΔE00 1.00 ... 4.00), worst 2.17 at 4 (standard A04)$" "$WORK/err" ||
        fail "per-patch verdict: $(cat "$WORK/err")"
    grep -q '^DE2000,' "$WORK/err" || fail "no summary"
    # Unmatched counts per file: one standard missing from 23 samples.
    awk -F'\t' '$1 != "7"' "$BABEL" | sed 's/^NUMBER_OF_SETS\t24/NUMBER_OF_SETS\t23/' >"$WORK/missing7.txt"
    run compare "$OHTA" "$WORK/missing7.txt"
    expect_rc 2 "one standard unmatched"
    grep -q "missing7.txt: 0 of 23 sample(s) without a partner in .* and 1 of 24 standard(s) without one here, by SAMPLE_ID (use --allow-unmatched to go on)" "$WORK/err" ||
        fail "unmatched counts: $(cat "$WORK/err")"
    # Bad rules, mistyped words and a missing file are named.
    run compare "$aims" "$sheet" --match name --tolerance-by PATCH_TYPE=solid
    expect_rc 2 "rule without a tolerance"
    grep -q "option --tolerance-by: expected FIELD=VALUE:TOL" "$WORK/err" || fail "rule: $(cat "$WORK/err")"
    run compare "$aims" "$sheet" --match name --tolerance-by INK=solid:1
    expect_rc 2 "rule on a missing field"
    grep -q "aims_per_patch_tolerance.txt: no field INK (named by --tolerance-by)" "$WORK/err" || fail "field: $(cat "$WORK/err")"
    run compare "$OHTA" "$BABEL" --tolerence 2
    expect_rc 2 "--tolerence"
    grep -q "unknown option '--tolerence'; did you mean '--tolerance'?" "$WORK/err" || fail "option typo: $(cat "$WORK/err")"
    run color "$OHTA"
    expect_rc 2 "color"
    grep -q "unknown command 'color'; did you mean 'colour'?" "$WORK/err" || fail "command typo: $(cat "$WORK/err")"
    run comapre "$OHTA"
    grep -q "did you mean 'compare'?" "$WORK/err" || fail "swap typo: $(cat "$WORK/err")"
    run frobnicate
    grep -q "did you mean" "$WORK/err" && fail "a suggestion for a word that is far from any"
    run compare "$OHTA"
    expect_rc 2 "one file"
    grep -q "compare: missing the SAMPLE file (usage: tintora compare STANDARD SAMPLE" "$WORK/err" || fail "one file: $(cat "$WORK/err")"
    run compare "$OHTA" -
    expect_rc 2 "sample on standard input"
    grep -q "the SAMPLE file is read twice" "$WORK/err" || fail "sample -: $(cat "$WORK/err")"
    cat "$OHTA" | "$TOOL" compare - "$BABEL" --tolerance 2 >/dev/null 2>"$WORK/err" || fail "standard on standard input: $(cat "$WORK/err")"
    cat "$SYNTH" | "$TOOL" density - --format csv >"$WORK/out" 2>"$WORK/err" || fail "density on standard input: $(cat "$WORK/err")"
    cat "$SYNTH" | "$TOOL" density - --paper PAPER >"$WORK/out" 2>"$WORK/err" && fail "density --paper on standard input succeeds"
    grep -q "with --paper the FILE is read twice" "$WORK/err" || fail "density --paper -: $(cat "$WORK/err")"
}

declare -F "$CASE" >/dev/null || { echo "unknown case $CASE" >&2; exit 2; }
"$CASE"
echo "ok [$CASE]"
