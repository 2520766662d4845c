/*
 * A host that links Tintora.dll through its import library, as a program
 * compiled against the __stdcall declarations of tintora.h does: on 32-bit
 * x86 every call references the decorated symbol (_ReflToXYZ@12), which the
 * import library must resolve to the undecorated export. Linking at all is
 * half the test; the other half checks that every imported address is the
 * one GetProcAddress finds by name, and that calls through the imports work.
 */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "tintora.h"

/* The address a dllimport reference resolved to, against the export that
 * GetProcAddress finds by name and by ordinal. */
static void check_import(HMODULE dll, const char *name, int ordinal, INT_PTR imported, int *passed,
                         int *failed) {
    if ((INT_PTR)GetProcAddress(dll, name) == imported &&
        (INT_PTR)GetProcAddress(dll, MAKEINTRESOURCEA(ordinal)) == imported) {
        ++*passed;
    } else {
        ++*failed;
        printf("FAIL: the import of %s is not the export at ordinal %d\n", name, ordinal);
    }
}

int main(void) {
    HMODULE dll = GetModuleHandleA("Tintora.dll");
    int passed = 0, failed = 0;
    ReflSpectrum white;
    ColorTriple xyz = {0.0, 0.0, 0.0};
    int i;

    if (!dll) {
        printf("FAIL: Tintora.dll is not loaded although the program imports it\n");
        printf("0 passed, 1 failed\n");
        return 1;
    }
#define TINTORA_EXPORT(name, ordinal, bytes) \
    check_import(dll, #name, ordinal, (INT_PTR)&name, &passed, &failed);
#include "frame/export_list.h"
#undef TINTORA_EXPORT

    for (i = 0; i < TINTORA_NUM_WAVELENGTHS; ++i) white[i] = 100.0;
    if (GetNumIlluminantObservers() == 18 && GetNumStatuses() == 10 && GetNumResponses() == 9 &&
        ReflToXYZ(white, TINTORA_D65_10, xyz) == 1 && xyz[1] > 99.0 && xyz[1] < 101.0 &&
        ReflToXYZ(white, 18, xyz) == 0) {
        ++passed;
    } else {
        ++failed;
        printf("FAIL: calls through the import library (Y of white %g)\n", xyz[1]);
    }
    printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
