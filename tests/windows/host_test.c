/*
 * A Windows host of Tintora.dll, run under wine by scripts/suites/windows.sh.
 *
 *   host_test.exe TRANSCRIPT
 *
 * Loads Tintora.dll as a colour-measurement application does and checks:
 * - the export table: exactly the 86 names at their ordinals, no time stamp;
 * - binding by ordinal for 45..150 against binding by name, and that
 *   decorated or wrongly cased names do not bind;
 * - on 32-bit x86, that every export removes its own arguments from the stack
 *   and keeps the callee-saved registers, at four stack alignments;
 * - the 12-byte SpectralXPoint entries and the packed colour's channels;
 * - that every call of the shared case list gives the same bits under 53-bit
 *   and 64-bit x87 precision, under 24-bit precision with x87 rounding toward
 *   zero, and on 32-bit x86 at misaligned stacks; and that the DLL hands the
 *   host's x87 control word back unchanged;
 * - that every call gives the same bits inside the floating-point environments
 *   of real hosts (Delphi's defaults, every exception unmasked, MXCSR rounding
 *   toward zero, flush-to-zero and denormals-are-zero, 24- and 53-bit x87
 *   precision), raises no exception and gives back the host's x87 control and
 *   status words and MXCSR exactly as they were before the call.
 * The transcript of the cases is written to TRANSCRIPT for the Linux comparer.
 */
#include <float.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "export_cases.h"

static int passed, failed;

static void check(int ok, const char *what, const char *detail) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        printf("FAIL: %s%s%s\n", what, detail ? ": " : "", detail ? detail : "");
    }
}

struct listed_export {
    const char *name;
    int ordinal;
    int stdcallBytes;
};
#define TINTORA_EXPORT(name, ordinal, bytes) {#name, ordinal, bytes},
static const struct listed_export kExports[] = {
#include "frame/export_list.h"
};
#undef TINTORA_EXPORT
#define NUM_EXPORTS ((int)(sizeof kExports / sizeof kExports[0]))

static const struct listed_export *find_by_ordinal(int ordinal) {
    int i;
    for (i = 0; i < NUM_EXPORTS; ++i)
        if (kExports[i].ordinal == ordinal) return &kExports[i];
    return NULL;
}

static void *bind_name(HMODULE dll, const char *name) {
    return (void *)(INT_PTR)GetProcAddress(dll, name);
}

/* ---- The export directory, read from the loaded image ------------------ */

static void check_export_table(HMODULE dll) {
    const unsigned char *base = (const unsigned char *)dll;
    const IMAGE_DOS_HEADER *dos = (const IMAGE_DOS_HEADER *)base;
    const IMAGE_NT_HEADERS *nt = (const IMAGE_NT_HEADERS *)(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY *dir =
        &nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const IMAGE_EXPORT_DIRECTORY *ed = (const IMAGE_EXPORT_DIRECTORY *)(base + dir->VirtualAddress);
    const DWORD *names = (const DWORD *)(base + ed->AddressOfNames);
    const WORD *nameOrdinals = (const WORD *)(base + ed->AddressOfNameOrdinals);
    const DWORD *functions = (const DWORD *)(base + ed->AddressOfFunctions);
    char detail[160];
    DWORD i;
    int nonEmpty = 0, namedRight = 0;

    check(nt->FileHeader.TimeDateStamp == 0, "PE header carries no time stamp", NULL);
    check(strcmp((const char *)(base + ed->Name), "Tintora.dll") == 0,
          "export directory names Tintora.dll", (const char *)(base + ed->Name));
    snprintf(detail, sizeof detail, "%lu names", (unsigned long)ed->NumberOfNames);
    check(ed->NumberOfNames == (DWORD)NUM_EXPORTS, "export directory holds 86 names", detail);
    for (i = 0; i < ed->NumberOfFunctions; ++i) {
        if (functions[i] == 0) continue;
        ++nonEmpty;
        if (!find_by_ordinal((int)(ed->Base + i))) {
            snprintf(detail, sizeof detail, "ordinal %lu", (unsigned long)(ed->Base + i));
            check(0, "no export at an unlisted ordinal", detail);
        }
    }
    snprintf(detail, sizeof detail, "%d entries", nonEmpty);
    check(nonEmpty == NUM_EXPORTS, "export address table holds 86 functions", detail);
    for (i = 0; i < ed->NumberOfNames; ++i) {
        const char *name = (const char *)(base + names[i]);
        const struct listed_export *e = find_by_ordinal((int)(ed->Base + nameOrdinals[i]));
        if (e && strcmp(e->name, name) == 0) {
            ++namedRight;
        } else {
            snprintf(detail, sizeof detail, "%s at ordinal %lu", name,
                     (unsigned long)(ed->Base + nameOrdinals[i]));
            check(0, "exported name sits at its listed ordinal", detail);
        }
    }
    check(namedRight == NUM_EXPORTS, "every listed name is exported at its ordinal", NULL);
}

/* ---- Binding by ordinal and by name ------------------------------------ */

static void check_binding(HMODULE dll) {
    char detail[200], name[96];
    int ordinal, i, badOrdinals = 0, badNames = 0;
    for (ordinal = 45; ordinal <= 150; ++ordinal) {
        void *byOrdinal = (void *)(INT_PTR)GetProcAddress(dll, MAKEINTRESOURCEA(ordinal));
        const struct listed_export *e = find_by_ordinal(ordinal);
        void *byName = e ? bind_name(dll, e->name) : NULL;
        if (e ? (byOrdinal == NULL || byOrdinal != byName) : byOrdinal != NULL) {
            snprintf(detail, sizeof detail, "ordinal %d (%s): %p by ordinal, %p by name", ordinal,
                     e ? e->name : "unassigned", byOrdinal, byName);
            check(0, "ordinal binds exactly the listed export", detail);
            ++badOrdinals;
        }
    }
    check(badOrdinals == 0, "ordinals 45..150 bind exactly where listed", NULL);

    for (i = 0; i < NUM_EXPORTS; ++i) {
        const struct listed_export *e = &kExports[i];
        const char *forms[4];
        char lower[96], upper[96];
        size_t k, n = strlen(e->name);
        int f;
        for (k = 0; k <= n; ++k) {
            lower[k] =
                (char)(e->name[k] >= 'A' && e->name[k] <= 'Z' ? e->name[k] + 32 : e->name[k]);
            upper[k] =
                (char)(e->name[k] >= 'a' && e->name[k] <= 'z' ? e->name[k] - 32 : e->name[k]);
        }
        snprintf(name, sizeof name, "%s@%d", e->name, e->stdcallBytes);
        forms[0] = name;
        snprintf(detail, sizeof detail, "_%s@%d", e->name, e->stdcallBytes);
        forms[1] = detail;
        forms[2] = lower;
        forms[3] = upper;
        for (f = 0; f < 4; ++f) {
            if (bind_name(dll, forms[f]) != NULL) {
                printf("FAIL: %s binds\n", forms[f]);
                ++badNames;
            }
        }
        if (bind_name(dll, e->name) == NULL) {
            printf("FAIL: %s does not bind\n", e->name);
            ++badNames;
        }
    }
    /* The regular spelling of the irregularly capitalised names. */
    {
        static const char *const regular[] = {"XYZToRGB",
                                              "DensityToIntegratedRefl",
                                              "GetAchromaticConstants",
                                              "SetAchromaticConstants",
                                              "XYZToXYZ",
                                              "XYZToCIELAB",
                                              "ReflToHunterLab",
                                              "ReflToCIELab"};
        for (i = 0; i < (int)(sizeof regular / sizeof regular[0]); ++i)
            if (bind_name(dll, regular[i]) != NULL) {
                printf("FAIL: %s binds\n", regular[i]);
                ++badNames;
            }
    }
    check(badNames == 0, "undecorated names bind; decorated and re-cased names do not", NULL);
}

/* ---- Callee cleans the stack (32-bit x86) ------------------------------ */

#if defined(__i386__)
/* probe_call(fn, argBytes, misalign): aligns the stack to 16 bytes minus
 * misalign, pushes argBytes of zeros (every pointer null, every number 0),
 * loads sentinels into EBX, ESI, EDI and EBP and calls fn. A stdcall callee
 * returns with ESP where it was before the arguments were pushed. */
unsigned probe_esp_before, probe_esp_after, probe_regs_kept, probe_saved_ebp;
void probe_call(void *fn, unsigned argBytes, unsigned misalign);
__asm__(
    ".text\n"
    ".globl _probe_call\n"
    "_probe_call:\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  pushl %ebx\n"
    "  pushl %esi\n"
    "  pushl %edi\n"
    "  movl 8(%ebp), %edx\n"
    "  movl 12(%ebp), %ecx\n"
    "  andl $-16, %esp\n"
    "  subl 16(%ebp), %esp\n"
    "  movl %esp, _probe_esp_before\n"
    "  subl %ecx, %esp\n"
    "  movl %esp, %edi\n"
    "  xorl %eax, %eax\n"
    "  cld\n"
    "  rep stosb\n"
    "  movl %ebp, _probe_saved_ebp\n"
    "  movl $0x11111111, %ebx\n"
    "  movl $0x22222222, %esi\n"
    "  movl $0x33333333, %edi\n"
    "  movl $0x44444444, %ebp\n"
    "  call *%edx\n"
    "  movl %esp, _probe_esp_after\n"
    "  xorl %eax, %eax\n"
    "  cmpl $0x11111111, %ebx\n"
    "  jne 1f\n"
    "  cmpl $0x22222222, %esi\n"
    "  jne 1f\n"
    "  cmpl $0x33333333, %edi\n"
    "  jne 1f\n"
    "  cmpl $0x44444444, %ebp\n"
    "  jne 1f\n"
    "  movl $1, %eax\n"
    "1:\n"
    "  movl %eax, _probe_regs_kept\n"
    "  movl _probe_saved_ebp, %ebp\n"
    "  leal -12(%ebp), %esp\n"
    "  popl %edi\n"
    "  popl %esi\n"
    "  popl %ebx\n"
    "  popl %ebp\n"
    "  ret\n");

/* run_misaligned(fn, arg, misalign): calls fn(arg) with the stack 16-byte
 * aligned minus misalign bytes, as hosts built for 4-byte stack alignment do. */
void run_misaligned(void (*fn)(void *), void *arg, unsigned misalign);
__asm__(
    ".text\n"
    ".globl _run_misaligned\n"
    "_run_misaligned:\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  movl 8(%ebp), %eax\n"
    "  movl 12(%ebp), %ecx\n"
    "  andl $-16, %esp\n"
    "  subl 16(%ebp), %esp\n"
    "  subl $12, %esp\n"
    "  pushl %ecx\n"
    "  call *%eax\n"
    "  movl %ebp, %esp\n"
    "  popl %ebp\n"
    "  ret\n");

static void check_stack_cleanup(HMODULE dll) {
    static const unsigned misaligns[] = {0, 4, 8, 12};
    char detail[160];
    int i, m, bad = 0;
    for (i = 0; i < NUM_EXPORTS; ++i) {
        void *fn = bind_name(dll, kExports[i].name);
        if (!fn) continue;
        for (m = 0; m < 4; ++m) {
            probe_call(fn, (unsigned)kExports[i].stdcallBytes, misaligns[m]);
            if (probe_esp_before != probe_esp_after || !probe_regs_kept) {
                snprintf(detail, sizeof detail,
                         "%s, misalign %u: ESP %+d after the call, registers %s", kExports[i].name,
                         misaligns[m], (int)(probe_esp_after - probe_esp_before),
                         probe_regs_kept ? "kept" : "clobbered");
                check(0, "callee removes its arguments and keeps EBX/ESI/EDI/EBP", detail);
                ++bad;
            }
        }
    }
    check(bad == 0, "all 86 exports clean their own stack at 4 alignments", NULL);
}
#endif

/* ---- Records that cross the boundary ----------------------------------- */

static void check_records(const struct tintora_api *api) {
    SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS + 2];
    unsigned char *raw = (unsigned char *)points;
    double sample[TINTORA_NUM_WAVELENGTHS], white[TINTORA_NUM_WAVELENGTHS],
        red[TINTORA_NUM_WAVELENGTHS];
    double blue[TINTORA_NUM_WAVELENGTHS], zero = 0.0, density;
    int32_t count = -1, colour;
    int i, ok, guardKept = 1;
    char detail[160];

    check(sizeof(SpectralXPoint) == 12, "SpectralXPoint is 12 bytes in this host", NULL);
    /* Two separated absorption bands: two or more entries. */
    for (i = 0; i < TINTORA_NUM_WAVELENGTHS; ++i) {
        double l = 400.0 + 10.0 * i;
        double u = (l - 450.0) / 20.0, v = (l - 620.0) / 20.0; /* symmetric about 535 nm */
        sample[i] = 80.0 - 70.0 / (1.0 + u * u) - 70.0 / (1.0 + v * v);
        white[i] = 100.0;
        red[i] = l >= 600.0 ? 90.0 : 5.0;
        blue[i] = l <= 480.0 ? 90.0 : 5.0;
    }
    memset(points, 0xa5, sizeof points);
    ok = api->FindMaxDensityPoints(sample, points, &count);
    snprintf(detail, sizeof detail, "result %d, %d entries", (int)ok, (int)count);
    check(ok == 1 && count >= 2 && count <= 14, "FindMaxDensityPoints finds the two bands", detail);
    if (ok == 1 && count >= 1 && count <= 14) {
        /* Read the entries at byte offsets 12k, as a host that lays them out
         * by hand does: an index field at 12k + 8, a zero density after the last. */
        for (i = 0; i < count; ++i) {
            int32_t index;
            memcpy(&index, raw + 12 * i + 8, 4);
            memcpy(&density, raw + 12 * i, 8);
            snprintf(detail, sizeof detail, "entry %d: index %d, density %g", i, (int)index,
                     density);
            check(index >= 0 && index <= 30 && density > 0.0, "entry read at offset 12k is a band",
                  detail);
        }
        memcpy(&density, raw + 12 * count, 8);
        check(memcmp(&density, &zero, 8) == 0,
              "the entry after the last band has density 0 at offset 12*count", NULL);
        for (i = 12 * TINTORA_MAX_SPECTRALX_POINTS; i < (int)sizeof points; ++i)
            if (raw[i] != 0xa5) guardKept = 0;
        check(guardKept, "nothing written past 15 entries of 12 bytes", NULL);
    }

    colour = 0x5a5a5a5a;
    ok = api->ReflToRGB(red, TINTORA_D65_10, &colour);
    snprintf(detail, sizeof detail, "colour %08lx: R %u G %u B %u", (unsigned long)(DWORD)colour,
             GetRValue((COLORREF)colour), GetGValue((COLORREF)colour), GetBValue((COLORREF)colour));
    check(ok == 1 && GetRValue((COLORREF)colour) > 128 && GetGValue((COLORREF)colour) < 100 &&
              GetBValue((COLORREF)colour) < 100 && (colour & 0xff000000) == 0,
          "a red spectrum reads back as red through GetRValue/GetGValue/GetBValue", detail);
    colour = 0x5a5a5a5a;
    ok = api->ReflToRGB(blue, TINTORA_D65_10, &colour);
    snprintf(detail, sizeof detail, "colour %08lx: R %u G %u B %u", (unsigned long)(DWORD)colour,
             GetRValue((COLORREF)colour), GetGValue((COLORREF)colour), GetBValue((COLORREF)colour));
    check(ok == 1 && GetBValue((COLORREF)colour) > 128 && GetRValue((COLORREF)colour) < 100 &&
              (colour & 0xff000000) == 0,
          "a blue spectrum reads back as blue", detail);
    colour = 0x5a5a5a5a;
    ok = api->ReflToRGB(white, TINTORA_D65_10, &colour);
    snprintf(detail, sizeof detail, "colour %08lx", (unsigned long)(DWORD)colour);
    check(ok == 1 && GetRValue((COLORREF)colour) >= 240 && GetGValue((COLORREF)colour) >= 240 &&
              GetBValue((COLORREF)colour) >= 240 &&
              (COLORREF)colour == RGB(GetRValue((COLORREF)colour), GetGValue((COLORREF)colour),
                                      GetBValue((COLORREF)colour)),
          "white is a COLORREF with three high channels and an empty top byte", detail);
}

/* ---- x87 precision and stack alignment --------------------------------- */

static unsigned short read_x87(void) {
    unsigned short cw;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
}

/* Sets the precision as a host does with _controlfp; 64-bit Windows ignores
 * _MCW_PC there, so the control word is also loaded directly, as a host
 * compiled for 53-bit x87 precision has it. x87Rounding (bits 10-11) goes to
 * the x87 unit only: the SSE rounding mode stays round-to-nearest. Returns the
 * control word set. */
static unsigned short set_precision(unsigned pc, unsigned short x87Rounding) {
    unsigned short cw, pcBits = pc == _PC_24 ? 0x0000 : pc == _PC_53 ? 0x0200 : 0x0300;
    _controlfp(pc, _MCW_PC);
    cw = (unsigned short)((read_x87() & ~0x0f00) | pcBits | x87Rounding);
    __asm__ __volatile__("fldcw %0" : : "m"(cw));
    return read_x87();
}

struct run_arg {
    const struct tintora_api *api;
    struct case_sink *sink;
};
static void run_cases_thunk(void *p) {
    struct run_arg *a = (struct run_arg *)p;
    tintora_run_cases(a->api, a->sink);
}

static void describe_difference(const char *a, const char *b, char *detail, size_t size) {
    size_t i = 0, line = 1, start = 0;
    while (a[i] && a[i] == b[i]) {
        if (a[i] == '\n') ++line, start = i + 1;
        ++i;
    }
    snprintf(detail, size, "first difference on line %u: %.80s", (unsigned)line, a + start);
}

static void check_same(const struct case_sink *reference, const struct case_sink *other,
                       const char *what) {
    char detail[160];
    if (other->length == reference->length &&
        memcmp(other->text, reference->text, reference->length) == 0) {
        check(1, what, NULL);
    } else {
        describe_difference(other->text, reference->text, detail, sizeof detail);
        check(0, what, detail);
    }
}

static int run_into(const struct tintora_api *api, struct case_sink *sink, unsigned pc,
                    unsigned short x87Rounding, unsigned misalign, const char *label) {
    unsigned short cw = set_precision(pc, x87Rounding), after;
    struct run_arg arg;
    char detail[160];
    case_sink_init(sink);
    arg.api = api;
    arg.sink = sink;
#if defined(__i386__)
    run_misaligned(run_cases_thunk, &arg, misalign);
#else
    (void)misalign;
    run_cases_thunk(&arg);
#endif
    after = read_x87();
    snprintf(detail, sizeof detail, "%s: %04x before, %04x after", label, cw, after);
    check(after == cw, "the DLL gives the host's x87 control word back", detail);
    check(!sink->failed && sink->length > 0, "case transcript produced", label);
    return !sink->failed;
}

/* ---- Hosts' floating-point environments ------------------------------ */

static unsigned read_mxcsr(void) {
    unsigned csr;
    __asm__ __volatile__("stmxcsr %0" : "=m"(csr));
    return csr;
}
static void write_mxcsr(unsigned csr) { __asm__ __volatile__("ldmxcsr %0" : : "m"(csr)); }
static void write_x87(unsigned short cw) { __asm__ __volatile__("fldcw %0" : : "m"(cw)); }
static unsigned short read_x87_flags(void) {
    unsigned short sw;
    __asm__ __volatile__("fnstsw %0" : "=m"(sw));
    return (unsigned short)(sw & 0x3f);
}

struct host_environment {
    const char *label;
    unsigned short x87;
    unsigned mxcsr;
    /* 0 where only the x87 precision or rounding differs from the library's
     * environment: that is set per C runtime call, the firewall takes its
     * fast path and flags the arithmetic raises may stay raised. */
    int flagsKept;
};
static const struct host_environment kHostEnvironments[] = {
    {"Delphi defaults (x87 1332, MXCSR 1900)", 0x1332, 0x1900, 1},
    {"every exception unmasked (x87 0300, MXCSR 0000)", 0x0300, 0x0000, 1},
    {"MXCSR rounding toward zero (7f80)", 0x037f, 0x7f80, 1},
    {"MXCSR flush-to-zero (9f80)", 0x037f, 0x9f80, 1},
    {"MXCSR denormals-are-zero (1fc0)", 0x037f, 0x1fc0, 1},
    {"MXCSR flush-to-zero and denormals-are-zero (9fc0)", 0x037f, 0x9fc0, 1},
    {"24-bit x87 precision (007f)", 0x007f, 0x1f80, 0},
    {"53-bit x87 precision, rounding up (0a7f)", 0x0a7f, 0x1f80, 0},
};

/* Set around every call by the case list's hooks: the host's environment
 * just before the call (every other call also with all six MXCSR status
 * flags raised), and the check that the call gave it back. */
struct environment_probe {
    const struct host_environment *env;
    unsigned short harnessX87;
    const char *current;
    unsigned calls, changed;
    unsigned short x87Before, flagsBefore;
    unsigned mxcsrBefore;
    char firstChange[200];
};
static struct environment_probe *active_probe;

static void probe_begin(void *context, const char *exportName, int index) {
    struct environment_probe *p = (struct environment_probe *)context;
    p->current = exportName;
    /* A host whose exceptions are unmasked has no flag of them raised (it
     * would have trapped): clear what the harness's own x87 code left. */
    __asm__ __volatile__("fnclex");
    write_x87(p->env->x87);
    write_mxcsr(p->env->mxcsr | ((p->calls + (unsigned)index) % 2 ? 0x3fu : 0u));
    p->x87Before = read_x87();
    p->flagsBefore = read_x87_flags();
    p->mxcsrBefore = read_mxcsr();
}

static void probe_end(void *context) {
    struct environment_probe *p = (struct environment_probe *)context;
    unsigned short x87 = read_x87(), flags = read_x87_flags();
    unsigned mxcsr = read_mxcsr();
    __asm__ __volatile__("fnclex");
    write_mxcsr(0x1f80);
    write_x87(p->harnessX87);
    ++p->calls;
    unsigned flagBits = p->env->flagsKept ? 0u : 0x3fu;
    if (x87 != p->x87Before || (mxcsr | flagBits) != (p->mxcsrBefore | flagBits) ||
        (p->env->flagsKept && flags != p->flagsBefore)) {
        if (p->changed++ == 0)
            snprintf(p->firstChange, sizeof p->firstChange,
                     "%s: x87 %04x flags %02x MXCSR %04x before, %04x %02x %04x after", p->current,
                     p->x87Before, p->flagsBefore, p->mxcsrBefore, x87, flags, mxcsr);
    }
}

/* An exception that reaches the host is the failure these runs look for:
 * report it with the export that raised it, instead of a bare crash. */
static LONG CALLBACK on_exception(EXCEPTION_POINTERS *info) {
    DWORD code = info->ExceptionRecord->ExceptionCode;
    if (active_probe &&
        (code == EXCEPTION_FLT_DIVIDE_BY_ZERO || code == EXCEPTION_FLT_INVALID_OPERATION ||
         code == EXCEPTION_FLT_OVERFLOW || code == EXCEPTION_FLT_UNDERFLOW ||
         code == EXCEPTION_FLT_INEXACT_RESULT || code == EXCEPTION_FLT_DENORMAL_OPERAND ||
         code == EXCEPTION_FLT_STACK_CHECK || code == 0xc00002b4 || code == 0xc00002b5)) {
        printf("FAIL: floating-point exception %08lx in %s under %s\n", (unsigned long)code,
               active_probe->current ? active_probe->current : "?", active_probe->env->label);
        printf("%d passed, %d failed\n", passed, failed + 1);
        ExitProcess(1);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

static void check_host_environments(const struct tintora_api *api,
                                    const struct case_sink *reference) {
    int i;
    char detail[260];
    AddVectoredExceptionHandler(1, on_exception);
    for (i = 0; i < (int)(sizeof kHostEnvironments / sizeof kHostEnvironments[0]); ++i) {
        struct environment_probe probe;
        struct case_sink sink;
        memset(&probe, 0, sizeof probe);
        probe.env = &kHostEnvironments[i];
        probe.harnessX87 = read_x87();
        case_sink_init(&sink);
        sink.on_begin = probe_begin;
        sink.on_end = probe_end;
        sink.context = &probe;
        active_probe = &probe;
        tintora_run_cases(api, &sink);
        active_probe = NULL;
        snprintf(detail, sizeof detail, "%s: %u calls", probe.env->label, probe.calls);
        check(!sink.failed && probe.calls > 10000, "every case ran inside the host's environment",
              detail);
        snprintf(detail, sizeof detail, "%s: %u calls changed it, first %s", probe.env->label,
                 probe.changed, probe.firstChange);
        check(probe.changed == 0,
              probe.env->flagsKept ? "the DLL gives the host its x87 words and MXCSR back exactly"
                                   : "the DLL gives the host its control words back",
              probe.changed ? detail : probe.env->label);
        snprintf(detail, sizeof detail, "same bits under %s", probe.env->label);
        check_same(reference, &sink, detail);
        case_sink_free(&sink);
    }
}

static double seconds(void) {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart / (double)f.QuadPart;
}

int main(int argc, char **argv) {
    HMODULE dll;
    struct tintora_api api;
    struct case_sink reference, other;
    FILE *out;
    double t0, t53, t64;
    unsigned misalign;

    if (argc != 2) {
        fprintf(stderr, "usage: host_test TRANSCRIPT\n");
        return 2;
    }
    setvbuf(stdout, NULL, _IONBF, 0);
    printf("host: %d-bit, x87 control word at start %04x\n", (int)(8 * sizeof(void *)), read_x87());

    dll = LoadLibraryA("Tintora.dll");
    check(dll != NULL, "LoadLibrary(\"Tintora.dll\")", NULL);
    if (!dll) {
        printf("0 passed, 1 failed\n");
        return 1;
    }
    check_export_table(dll);
    check_binding(dll);
#if defined(__i386__)
    check_stack_cleanup(dll);
#endif

    memset(&api, 0, sizeof api);
#define TINTORA_EXPORT(name, ordinal, bytes)                                     \
    api.name = (__typeof__(api.name))(void (*)(void))GetProcAddress(dll, #name); \
    if (!api.name) {                                                             \
        printf("FAIL: %s cannot be bound, no calls made\n", #name);              \
        printf("%d passed, %d failed\n", passed, failed + 1);                    \
        return 1;                                                                \
    }
#include "frame/export_list.h"
#undef TINTORA_EXPORT

    check_records(&api);

    /* The reference transcript: 64-bit precision, the mingw default. */
    t0 = seconds();
    if (!run_into(&api, &reference, _PC_64, 0, 0, "64-bit precision")) return 1;
    t64 = seconds() - t0;
    t0 = seconds();
    run_into(&api, &other, _PC_53, 0, 0, "53-bit precision");
    t53 = seconds() - t0;
    check_same(&reference, &other, "53-bit and 64-bit x87 precision give the same bits");
    case_sink_free(&other);
    run_into(&api, &other, _PC_24, 0x0c00, 0, "24-bit precision, x87 rounding toward zero");
    check_same(&reference, &other, "same bits with 24-bit precision and x87 rounding toward zero");
    case_sink_free(&other);
    printf("cases: %u bytes of transcript; one run %.3f s at 64-bit, %.3f s at 53-bit precision\n",
           (unsigned)reference.length, t64, t53);
#if defined(__i386__)
    for (misalign = 4; misalign <= 12; misalign += 4) {
        char label[48];
        snprintf(label, sizeof label, "stack misaligned by %u", misalign);
        run_into(&api, &other, misalign == 8 ? _PC_53 : _PC_64, 0, misalign, label);
        snprintf(label, sizeof label, "same bits with the stack misaligned by %u", misalign);
        check_same(&reference, &other, label);
        case_sink_free(&other);
    }
#else
    (void)misalign;
#endif
    set_precision(_PC_64, 0);
    check_host_environments(&api, &reference);

    out = fopen(argv[1], "wb");
    check(out != NULL && fwrite(reference.text, 1, reference.length, out) == reference.length,
          "transcript written", argv[1]);
    if (out) fclose(out);
    case_sink_free(&reference);
    FreeLibrary(dll);

    printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
