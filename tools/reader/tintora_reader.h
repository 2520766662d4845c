/* The tintora tool's reader of measurement files as a C library: CGATS.17 and
 * ArgyllCMS files, CSV with a header row, in every layout the tool reads, for
 * hosts such as the Python package. Nothing throws across this interface:
 * a refused file gives a null handle and the tool's own message. */
#ifndef TINTORA_READER_H
#define TINTORA_READER_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library is built with hidden symbols; these are its interface. */
#pragma GCC visibility push(default)

typedef struct TintoraReadResult TintoraReadResult;

/* How a file is read; zero-initialised, the tool's defaults except the
 * illuminant (0 is A/2; the tool's default is 4, D50/2). */
typedef struct {
    int32_t table;        /* CGATS table number from 1; 0 for 1 */
    int32_t factors;      /* 1: spectral values are factors 0..1 (--factor) */
    int32_t resample;     /* 1: Sprague to 400..700 nm at 10 nm (--resample) */
    int32_t decimalComma; /* 1: --decimal-comma */
    int32_t encoding;     /* 0 auto, 1 UTF-8, 2 Windows-1252, 3 Latin-1 */
    int32_t illuminant;   /* IlluminantObserver 0..17 of XYZ files' conversion */
} TintoraReadOptions;

/* Reads the whole file ("-" is standard input). Null on failure, with the
 * message (one line, as the tool prints it) in `message`; an encoding or
 * illuminant outside its range fails. */
TintoraReadResult *TintoraRead(const char *path, const TintoraReadOptions *options, char *message,
                               size_t messageSize);
void TintoraReadFree(TintoraReadResult *result);

int64_t TintoraReadCount(const TintoraReadResult *result);
/* 0: spectra (31 values per sample, percent), 1: L*a*b* (3 values). */
int32_t TintoraReadContent(const TintoraReadResult *result);
/* count * 31 or count * 3 values, sample by sample. */
const double *TintoraReadValues(const TintoraReadResult *result);
/* UTF-8 texts, valid until the result is freed. */
const char *TintoraReadId(const TintoraReadResult *result, int64_t index);
const char *TintoraReadName(const TintoraReadResult *result, int64_t index);
/* 1 where the file has SAMPLE_NAME (NAME) or SAMPLE_ID (ID). */
int32_t TintoraReadHasNames(const TintoraReadResult *result);
int32_t TintoraReadHasIds(const TintoraReadResult *result);
/* The header keywords, then the reader's notes (how the values were made). */
int32_t TintoraReadKeywordCount(const TintoraReadResult *result);
const char *TintoraReadKeyword(const TintoraReadResult *result, int32_t index, const char **value);
int32_t TintoraReadNoteCount(const TintoraReadResult *result);
const char *TintoraReadNote(const TintoraReadResult *result, int32_t index, const char **value);
/* What the tool says about the file on standard error while reading it (the
 * encoding it guessed, decimal commas, a disagreeing field count), one line
 * each, without "tintora: ". */
int32_t TintoraReadMessageCount(const TintoraReadResult *result);
const char *TintoraReadMessage(const TintoraReadResult *result, int32_t index);
/* 1 when the file states the scale of its spectra (SPECTRAL_NORM). */
int32_t TintoraReadStatesScale(const TintoraReadResult *result);

/* The tool's --resample rule: `count` values at start, start + step, ...
 * (uniform, at least 6, covering 400...700 nm) to 400, 410, ..., 700 nm by
 * Sprague interpolation. 0 with a message when the grid does not allow it. */
int32_t TintoraResample(const double *values, int32_t count, double start, double step,
                        double *out31, char *message, size_t messageSize);

#pragma GCC visibility pop

#ifdef __cplusplus
}
#endif

#endif /* TINTORA_READER_H */
