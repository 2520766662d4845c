/*
 * What Windows' file properties show of a DLL: its VERSIONINFO resource,
 * read with the version API. Checks the fixed file and product versions and
 * the product name, file version and copyright strings.
 *   version_info.exe VERSION DLL...
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static int check(const char *file, const char *version) {
    DWORD handle = 0, size = GetFileVersionInfoSizeA(file, &handle);
    VS_FIXEDFILEINFO *fixed = NULL;
    char *product = NULL, *fileVersion = NULL, *copyright = NULL, *data;
    UINT length = 0;
    unsigned major = 0, minor = 0, patch = 0;
    int ok;
    if (size == 0) {
        printf("FAIL: %s has no version resource\n", file);
        return 0;
    }
    data = (char *)malloc(size);
    if (!data || !GetFileVersionInfoA(file, handle, size, data)) {
        printf("FAIL: %s: GetFileVersionInfo\n", file);
        free(data);
        return 0;
    }
    /* For "1.2.3" the high part must be (1 << 16) | 2, that is 0x00010002, and the low part 3 <<
       16, 0x00030000, so the fourth number must be 0. Of the product version, the major and minor
       numbers are compared. */
    sscanf(version, "%u.%u.%u", &major, &minor, &patch);
    ok = VerQueryValueA(data, "\\", (void **)&fixed, &length) && fixed &&
         fixed->dwFileVersionMS == ((major << 16) | minor) &&
         fixed->dwFileVersionLS == patch << 16 &&
         fixed->dwProductVersionMS == fixed->dwFileVersionMS;
    ok = ok &&
         VerQueryValueA(data, "\\StringFileInfo\\040904b0\\ProductName", (void **)&product,
                        &length) &&
         strcmp(product, "Tintora") == 0;
    ok = ok &&
         VerQueryValueA(data, "\\StringFileInfo\\040904b0\\FileVersion", (void **)&fileVersion,
                        &length) &&
         strcmp(fileVersion, version) == 0;
    ok = ok &&
         VerQueryValueA(data, "\\StringFileInfo\\040904b0\\LegalCopyright", (void **)&copyright,
                        &length) &&
         strstr(copyright, "MIT") != NULL;
    if (ok) {
        printf("%s: %s %s, %s\n", file, product, fileVersion, copyright);
    } else {
        printf("FAIL: %s: the version resource does not say Tintora %s under the MIT licence\n",
               file, version);
    }
    /* The strings printed above point into this block, so it is released after the output. */
    free(data);
    return ok;
}

int main(int argc, char **argv) {
    int passed = 0, failed = 0, i;
    for (i = 2; i < argc; ++i) {
        if (check(argv[i], argv[1])) {
            ++passed;
        } else {
            ++failed;
        }
    }
    printf("%d passed, %d failed\n", passed, failed);
    /* A run without DLLs also gives 1, since passed stays 0: checking nothing must not count as
       success. */
    return failed || passed == 0 ? 1 : 0;
}
