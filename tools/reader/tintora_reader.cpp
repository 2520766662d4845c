// The C interface of the tool's reader: the same MeasurementReader the
// commands use, so that a host reads a file exactly as the tool does.
#include "tintora_reader.h"

#include <tintora.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "command.h"
#include "measurement_input.h"
#include "sprague.h"

// Owns everything a host can ask for. The accessors hand out pointers into these containers, so
// the contents must stay unchanged once TintoraRead has returned the object. ids and names have
// one entry per sample; values is flat, with 31 or 3 numbers per sample depending on content.
struct TintoraReadResult {
    int32_t content = 0;
    bool hasIds = false, hasNames = false, statesScale = false;
    std::vector<double> values;
    std::vector<std::string> ids, names;
    std::vector<std::pair<std::string, std::string>> keywords, notes;
    std::vector<std::string> messages;
};

namespace {

// Copies without allocating, so that it is safe inside a catch handler.
void SetMessage(char *message, size_t size, const char *text) {
    // Besides allowing a host to want no message, this keeps size - 1 below from wrapping round to
    // a huge number.
    if (message == nullptr || size == 0) return;
    // One byte is kept for the terminator: with size 8, a text of 20 characters gives 7 bytes and
    // the zero.
    size_t n = strnlen(text, size - 1);
    std::memcpy(message, text, n);
    message[n] = '\0';
}

// False for a code the header does not define.
bool EncodingOf(int32_t code, tool::Encoding *encoding) {
    // For an unknown code the target is left as it was, so the caller must test the return value.
    switch (code) {
        case 0:
            *encoding = tool::Encoding::kAuto;
            return true;
        case 1:
            *encoding = tool::Encoding::kUtf8;
            return true;
        case 2:
            *encoding = tool::Encoding::kWindows1252;
            return true;
        case 3:
            *encoding = tool::Encoding::kLatin1;
            return true;
        default:
            return false;
    }
}

}  // namespace

extern "C" {

// Builds the result in a unique_ptr and fills it from the reader sample by sample; the host gets
// ownership at the very end, and must give it back to TintoraReadFree.
TintoraReadResult *TintoraRead(const char *path, const TintoraReadOptions *options, char *message,
                               size_t messageSize) {
    // Clears the buffer first, so that a host which reuses it does not find an old message after a
    // successful read.
    SetMessage(message, messageSize, "");
    if (path == nullptr) {
        SetMessage(message, messageSize, "no path given");
        return nullptr;
    }
    try {
        // Null options act as a zeroed struct: table 1, automatic encoding, illuminant 0.
        TintoraReadOptions given = options != nullptr ? *options : TintoraReadOptions{};
        tool::InputOptions input;
        input.table = given.table > 0 ? given.table : 1;
        input.factors = given.factors != 0;
        input.resample = given.resample != 0;
        input.text.decimalComma = given.decimalComma != 0;
        if (!EncodingOf(given.encoding, &input.text.encoding)) {
            SetMessage(message, messageSize, "encoding code outside 0..3");
            return nullptr;
        }
        if (given.illuminant < 0 || given.illuminant >= TINTORA_NUM_ILLUMINANT_OBSERVERS) {
            SetMessage(message, messageSize, "illuminant outside 0..17");
            return nullptr;
        }
        // Notes and warnings are the host's to give (the result carries them).
        auto result = std::make_unique<TintoraReadResult>();
        // The reader appends to a vector inside the result, so the result is made before the
        // reader. Locals are destroyed in reverse order, so after an exception the reader goes
        // first and the pointer stays valid for its whole life.
        input.text.messages = &result->messages;
        const int illuminant = given.illuminant;
        auto table = std::make_unique<tool::TableReader>(path, input.table, input.text);
        tool::MeasurementReader reader(std::move(table), input,
                                       tool::MeasurementReader::kSpectraOrColour, illuminant, true);
        bool spectral = reader.content() == tool::Content::kSpectral;
        result->content = spectral ? 0 : 1;
        result->hasIds = reader.hasSampleId();
        result->hasNames = reader.hasSampleName();
        result->statesScale = reader.statesScale();
        for (const auto &keyword : reader.table().keywords()) result->keywords.push_back(keyword);
        result->notes = reader.notes();
        tool::Sample sample;
        while (reader.next(sample)) {
            // The branch taken here must agree with result->content, from which the host learns
            // how many values belong to a sample.
            const double *values = spectral ? sample.refl : sample.lab;
            result->values.insert(result->values.end(), values,
                                  values + (spectral ? tool::kWavelengths : 3));
            // Both texts are stored even where the file has no such field, so that index i means
            // the same sample in ids, names and values. Two spectral samples give 62 values, 2 ids
            // and 2 names; hasIds and hasNames tell whether the texts come from the file.
            result->ids.push_back(sample.id);
            result->names.push_back(sample.name);
        }
        // From here on the host owns the object. Until this line an exception would have freed it
        // through the unique_ptr.
        return result.release();
    } catch (const std::exception &error) {
        // Exceptions end here, because they must not pass through a C interface; control then
        // falls to the null return below.
        SetMessage(message, messageSize, error.what());
    } catch (...) {
        SetMessage(message, messageSize, "unknown error");
    }
    return nullptr;
}

void TintoraReadFree(TintoraReadResult *result) { delete result; }

// Counts ids rather than values, because ids grow by one per sample whatever the content is.
int64_t TintoraReadCount(const TintoraReadResult *r) {
    return r != nullptr ? static_cast<int64_t>(r->ids.size()) : 0;
}

// A null handle gives -1, since 0 already means spectra.
int32_t TintoraReadContent(const TintoraReadResult *r) { return r != nullptr ? r->content : -1; }

const double *TintoraReadValues(const TintoraReadResult *r) {
    // For a file without samples data() may be null as well, so the count, not this pointer, tells
    // an empty result from a missing one.
    return r != nullptr ? r->values.data() : nullptr;
}

const char *TintoraReadId(const TintoraReadResult *r, int64_t index) {
    // The index is tested while still signed; a negative one cast to size_t first would become a
    // huge position.
    if (r == nullptr || index < 0 || index >= static_cast<int64_t>(r->ids.size())) return nullptr;
    return r->ids[static_cast<size_t>(index)].c_str();
}

const char *TintoraReadName(const TintoraReadResult *r, int64_t index) {
    if (r == nullptr || index < 0 || index >= static_cast<int64_t>(r->names.size())) return nullptr;
    return r->names[static_cast<size_t>(index)].c_str();
}

int32_t TintoraReadHasNames(const TintoraReadResult *r) { return r != nullptr && r->hasNames; }
int32_t TintoraReadHasIds(const TintoraReadResult *r) { return r != nullptr && r->hasIds; }

int32_t TintoraReadKeywordCount(const TintoraReadResult *r) {
    return r != nullptr ? static_cast<int32_t>(r->keywords.size()) : 0;
}

const char *TintoraReadKeyword(const TintoraReadResult *r, int32_t index, const char **value) {
    if (r == nullptr || index < 0 || index >= static_cast<int32_t>(r->keywords.size())) {
        return nullptr;
    }
    // Reached with a valid index only: when null is returned, *value has not been written.
    const auto &item = r->keywords[static_cast<size_t>(index)];
    if (value != nullptr) *value = item.second.c_str();
    return item.first.c_str();
}

int32_t TintoraReadNoteCount(const TintoraReadResult *r) {
    return r != nullptr ? static_cast<int32_t>(r->notes.size()) : 0;
}

const char *TintoraReadNote(const TintoraReadResult *r, int32_t index, const char **value) {
    if (r == nullptr || index < 0 || index >= static_cast<int32_t>(r->notes.size())) return nullptr;
    const auto &item = r->notes[static_cast<size_t>(index)];
    if (value != nullptr) *value = item.second.c_str();
    return item.first.c_str();
}

int32_t TintoraReadMessageCount(const TintoraReadResult *r) {
    return r != nullptr ? static_cast<int32_t>(r->messages.size()) : 0;
}

const char *TintoraReadMessage(const TintoraReadResult *r, int32_t index) {
    if (r == nullptr || index < 0 || index >= static_cast<int32_t>(r->messages.size())) {
        return nullptr;
    }
    return r->messages[static_cast<size_t>(index)].c_str();
}

int32_t TintoraReadStatesScale(const TintoraReadResult *r) {
    return r != nullptr && r->statesScale;
}

// Makes all its checks before the first write, so out31 is untouched when 0 is returned. On
// success it receives tool::kWavelengths doubles.
int32_t TintoraResample(const double *values, int32_t count, double start, double step,
                        double *out31, char *message, size_t messageSize) {
    SetMessage(message, messageSize, "");
    if (values == nullptr || out31 == nullptr) {
        SetMessage(message, messageSize, "null values or output");
        return 0;
    }
    // The rule of --resample: a uniform grid of at least 6 points that covers
    // 400...700 nm; nothing is extrapolated.
    if (count < 6 || !(step > 0.0) || !std::isfinite(start) || !std::isfinite(step)) {
        // The step test is written as a negated comparison because NaN fails every comparison, and
        // so is refused here too.
        SetMessage(message, messageSize,
                   "a uniform grid of at least 6 wavelengths with a positive step is needed");
        return 0;
    }
    // count points have count - 1 gaps: 31 values from 400 in steps of 10 end at 400 + 10 * 30 =
    // 700.
    double last = start + step * (count - 1);
    try {
        // The ends are compared without tolerance. A grid from 380 in steps of 20 with 17 values
        // ends at 700 and passes; one that starts at 410 is refused.
        if (!(start <= 400.0 && last >= 700.0)) {
            SetMessage(
                message, messageSize,
                ("the spectra cover " + std::to_string(start) + "..." + std::to_string(last) +
                 " nm; 400...700 nm are needed and values outside the measured range are "
                 "not extrapolated")
                    .c_str());
            return 0;
        }
        // Looks at the whole input, including values outside 400...700 nm, so one NaN anywhere
        // refuses the spectrum.
        for (int32_t i = 0; i < count; ++i) {
            if (!std::isfinite(values[i])) {
                SetMessage(message, messageSize,
                           ("value " + std::to_string(i) + " is not finite").c_str());
                return 0;
            }
        }
    } catch (...) {  // the message's allocation failed
        SetMessage(message, messageSize, "out of memory");
        return 0;
    }
    for (int i = 0; i < tool::kWavelengths; ++i) {
        out31[i] = tool::SpragueInterpolate(values, count, start, step, 400.0 + 10.0 * i);
    }
    return 1;
}

}  // extern "C"
