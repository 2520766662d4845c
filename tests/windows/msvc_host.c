/*
 * A host linked as MSVC links: compiled for the *-pc-windows-msvc targets and
 * linked by lld-link (link.exe's command line and rules: /SAFESEH on 32-bit
 * x86) against the distribution's Tintora.lib and libtintora_batch.lib. No C
 * runtime is involved, so nothing but the Windows API is declared here. Every
 * import of the 86 exports must be the export that GetProcAddress finds by
 * name and by ordinal, and calls through both DLLs' imports must work.
 * The exit code is the number of failures.
 */
#include <stdint.h>

#include "tintora.h"
#include "tintora_batch.h"

typedef void *Module;
__declspec(dllimport) Module __stdcall GetModuleHandleA(const char *name);
__declspec(dllimport) void *__stdcall GetProcAddress(Module module, const char *name);
__declspec(dllimport) void __stdcall ExitProcess(unsigned code);
int _fltused = 1; /* what the C runtime would define for a program using doubles */

int mainCRTStartup(void) {
    Module dll = GetModuleHandleA("Tintora.dll");
    unsigned failed = 0;
    double white[TINTORA_NUM_WAVELENGTHS], xyz[3], batch[6];
    int i;
    if (!dll) ExitProcess(100);
#define TINTORA_EXPORT(name, ordinal, bytes)                                        \
    if (GetProcAddress(dll, #name) != (void *)&name ||                              \
        GetProcAddress(dll, (const char *)(uintptr_t)(ordinal)) != (void *)&name) { \
        ++failed;                                                                   \
    }
#include "frame/export_list.h"
#undef TINTORA_EXPORT
    for (i = 0; i < TINTORA_NUM_WAVELENGTHS; ++i) white[i] = 100.0;
    if (ReflToXYZ(white, TINTORA_D65_10, xyz) != 1 || xyz[1] < 99.0 || xyz[1] > 101.0) ++failed;
    for (i = 0; i < 100; ++i) {
        if (TintoraBatchReflToXYZ(white, 1, TINTORA_D65_10, batch, 1) != 1 || batch[0] != xyz[0] ||
            batch[1] != xyz[1] || batch[2] != xyz[2]) {
            ++failed;
            break;
        }
    }
    ExitProcess(failed);
    return 0;
}
