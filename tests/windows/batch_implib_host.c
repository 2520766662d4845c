/*
 * A host that links libtintora_batch.dll through its import library: on
 * 32-bit x86 the batch entry points are __stdcall like the exports, so every
 * call references the decorated symbol (_TintoraBatchReflToXYZ@20), which the
 * import library resolves to the undecorated export. Checks the undecorated
 * names by GetProcAddress, and that batch results equal the exports' item by
 * item through both calling paths (a caller-cleans/callee-cleans mismatch
 * corrupts the stack within a few calls).
 */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "tintora.h"
#include "tintora_batch.h"

#define ITEMS 4

int main(void) {
    HMODULE dll = GetModuleHandleA("libtintora_batch.dll");
    int passed = 0, failed = 0;
    double spectra[ITEMS * TINTORA_NUM_WAVELENGTHS], lab[ITEMS * 3], one[3], de[ITEMS * 2];
    int32_t results[ITEMS];
    int i, k, round;

    if (!dll) {
        printf("FAIL: libtintora_batch.dll is not loaded although the program imports it\n");
        printf("0 passed, 1 failed\n");
        return 1;
    }
    if ((INT_PTR)GetProcAddress(dll, "TintoraBatchReflToCIELAB") ==
            (INT_PTR)&TintoraBatchReflToCIELAB &&
        (INT_PTR)GetProcAddress(dll, "TintoraBatchLabToDE2000") ==
            (INT_PTR)&TintoraBatchLabToDE2000) {
        ++passed;
    } else {
        ++failed;
        printf("FAIL: the imports are not the undecorated exports\n");
    }
    for (i = 0; i < ITEMS * TINTORA_NUM_WAVELENGTHS; ++i) spectra[i] = 5.0 + (i * 7 % 90);
    for (round = 0; round < 100; ++round) {
        int ok = TintoraBatchReflToCIELAB(spectra, ITEMS, TINTORA_D50_2, lab, 2) == 1;
        for (k = 0; k < ITEMS && ok; ++k) {
            ok = ReflToCIELAB(spectra + k * TINTORA_NUM_WAVELENGTHS, TINTORA_D50_2, one) == 1 &&
                 memcmp(one, lab + 3 * k, sizeof one) == 0;
        }
        ok = ok && TintoraBatchLabToDE2000(lab, lab + 6, 2, 1.0, 1.0, de, results, 1) == 1 &&
             results[0] == 1 && results[1] == 1;
        if (!ok) {
            ++failed;
            printf("FAIL: batch round %d differs from the exports\n", round);
            break;
        }
    }
    if (round == 100) ++passed;
    printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
