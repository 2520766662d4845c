/*
 * One description of how every export is exercised, shared by the Windows
 * host test (which binds Tintora.dll with GetProcAddress) and the Linux
 * comparer (which links libtintora.so). Both run the same calls on the same
 * inputs and serialise every result and output as hex bit patterns, one line
 * per call, so that the two transcripts can be compared line by line.
 */
#ifndef TINTORA_TESTS_WINDOWS_EXPORT_CASES_H
#define TINTORA_TESTS_WINDOWS_EXPORT_CASES_H

#include <stddef.h>
#include <stdint.h>

#include "tintora.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One function pointer per export, typed from the public declaration. */
struct tintora_api {
#define TINTORA_EXPORT(name, ordinal, bytes) __typeof__(&name) name;
#include "frame/export_list.h"
#undef TINTORA_EXPORT
    int unused; /* keeps the struct valid C if the list were empty */
};

/* Receives the transcript. A line is "Name#k" followed by tokens:
 * "i:XXXXXXXX" (an int32), "d:XXXXXXXXXXXXXXXX" (a double's bits) and
 * "b:XX..." (raw bytes). The hooks, when set, run around every call line. */
struct case_sink {
    char *text;
    size_t length;
    size_t capacity;
    int failed; /* out of memory */
    const char *current;
    int index;
    void (*on_begin)(void *context, const char *exportName, int index);
    void (*on_end)(void *context);
    void *context;
};

void case_sink_init(struct case_sink *sink);
void case_sink_free(struct case_sink *sink);

struct export_case {
    const char *name;
    int ordinal;
    int stdcallBytes;
    void (*run)(const struct tintora_api *api, struct case_sink *sink);
};

/* The 86 exports in export-list order, each with its calls. */
extern const struct export_case tintora_export_cases[];
extern const int tintora_export_case_count;

/* Runs every export's calls into the sink (library constants changed by the
 * setter cases are put back, so repeated runs give the same transcript). */
void tintora_run_cases(const struct tintora_api *api, struct case_sink *sink);

#ifdef __cplusplus
}
#endif

#endif
