/*
 * Loads a CGATS table through Little CMS and turns each row into a Sample with 31 reflectances in
 * percent. ReadSpectralFile first maps every needed wavelength to a column and stops if one is
 * absent, so the row loop can index the columns without further checks. Cells are then parsed
 * strictly, and the first bad one ends the read with its row and field. FindSample works on the
 * finished SpectralFile and looks samples up by the ids stored there.
 */
#include "cgats_input.h"

#include <lcms2.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "command.h"

namespace tool {

namespace {

// Little CMS reports parse errors through a process-wide handler; the last
// message is kept so that a failed load can say why.
std::string g_lcmsMessage;

// Line breaks and tabs become spaces so that the ToolError built from the text stays on one line.
// A later message replaces an earlier one.
void CaptureLcmsError(cmsContext, cmsUInt32Number, const char *text) {
    g_lcmsMessage = text != nullptr ? text : "";
    for (char &c : g_lcmsMessage) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
}

// Owns an IT8 handle.
class It8Handle {
  public:
    explicit It8Handle(cmsHANDLE handle) : handle_(handle) {}
    ~It8Handle() {
        if (handle_ != nullptr) cmsIT8Free(handle_);
    }
    // Copying is disabled because two owners would free the same handle twice.
    It8Handle(const It8Handle &) = delete;
    It8Handle &operator=(const It8Handle &) = delete;
    cmsHANDLE get() const { return handle_; }

  private:
    cmsHANDLE handle_;
};

// Wavelength in nm of a spectral field name, or -1.
int FieldWavelength(const char *fieldName) {
    std::string name = fieldName;
    for (char &c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Longer prefixes come first: were "SPECTRAL_NM" tried before "SPECTRAL_NM_", the name
    // SPECTRAL_NM_400 would leave "_400" and fail the digit test.
    static const char *const kPrefixes[] = {"SPECTRAL_NM_", "SPECTRAL_NM", "SPECTRAL_"};
    for (const char *prefix : kPrefixes) {
        size_t length = std::strlen(prefix);
        if (name.compare(0, length, prefix) != 0) continue;
        std::string digits = name.substr(length);
        // Four digits at most also keep the number within the range of atoi.
        if (digits.empty() || digits.size() > 4) return -1;
        for (char c : digits) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        }
        return std::atoi(digits.c_str());
    }
    return -1;
}

bool ParseValue(const char *text, double *value) {
    if (text == nullptr || *text == '\0') return false;
    char *end = nullptr;
    errno = 0;
    double v = std::strtod(text, &end);
    // The whole text must be one finite number: "12.5x" stops before its end, "1e999" sets ERANGE,
    // and "nan" fails isfinite.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

std::string CellText(const char *text) { return text != nullptr ? text : ""; }

}  // namespace

std::string SpectralFieldName(int index) {
    return "SPECTRAL_NM" + std::to_string(400 + 10 * index);
}

SpectralFile ReadSpectralFile(const std::string &path, bool factors) {
    // Open it ourselves first so that a missing file gets the system's reason.
    std::FILE *probe = std::fopen(path.c_str(), "rb");
    if (probe == nullptr) {
        throw ToolError(path + ": cannot open file: " + std::strerror(errno));
    }
    std::fclose(probe);

    cmsSetLogErrorHandler(CaptureLcmsError);
    // Cleared so that a message from an earlier load is not given as the reason for this one.
    g_lcmsMessage.clear();
    It8Handle it8(cmsIT8LoadFromFile(nullptr, path.c_str()));
    if (it8.get() == nullptr) {
        std::string reason =
            g_lcmsMessage.empty() ? "no CGATS data could be parsed" : g_lcmsMessage;
        throw ToolError(path + ": not a readable CGATS file: " + reason);
    }
    cmsIT8SetTable(it8.get(), 0);

    char **fieldNames = nullptr;
    int fieldCount = cmsIT8EnumDataFormat(it8.get(), &fieldNames);
    int column[kWavelengths];
    for (int &c : column) c = -1;
    bool anySpectral = false;
    for (int f = 0; f < fieldCount; ++f) {
        if (fieldNames == nullptr || fieldNames[f] == nullptr) continue;
        int nm = FieldWavelength(fieldNames[f]);
        if (nm < 0) continue;
        anySpectral = true;
        // 550 nm goes to index 15, while 405 nm is passed over. When a wavelength occurs twice,
        // the first field keeps its place.
        if (nm >= 400 && nm <= 700 && (nm - 400) % 10 == 0 && column[(nm - 400) / 10] < 0) {
            column[(nm - 400) / 10] = f;
        }
    }
    if (!anySpectral) {
        throw ToolError(path + ": no spectral fields (expected SPECTRAL_NM400 ... SPECTRAL_NM700)");
    }
    for (int i = 0; i < kWavelengths; ++i) {
        if (column[i] < 0) {
            throw ToolError(path + ": spectral field " + SpectralFieldName(i) +
                            " is missing (400 to 700 nm in 10 nm steps are needed)");
        }
    }

    SpectralFile file;
    file.path = path;
    int idColumn = cmsIT8FindDataFormat(it8.get(), "SAMPLE_ID");
    int nameColumn = cmsIT8FindDataFormat(it8.get(), "SAMPLE_NAME");
    // Both columns are optional; a negative index means the field is absent.
    file.hasSampleId = idColumn >= 0;
    file.hasSampleName = nameColumn >= 0;

    double setCount = cmsIT8GetPropertyDbl(it8.get(), "NUMBER_OF_SETS");
    // Written as a negation so that NaN is rejected too; the upper limit keeps the cast to int in
    // range.
    if (!(setCount >= 1) || setCount > 1e7) {
        throw ToolError(path + ": the data table holds no samples");
    }
    int rows = static_cast<int>(setCount);
    for (int r = 0; r < rows; ++r) {
        Sample sample;
        sample.row = r + 1;
        sample.id = file.hasSampleId ? CellText(cmsIT8GetDataRowCol(it8.get(), r, idColumn))
                                     : std::to_string(r + 1);
        if (file.hasSampleName) {
            sample.name = CellText(cmsIT8GetDataRowCol(it8.get(), r, nameColumn));
        }
        for (int i = 0; i < kWavelengths; ++i) {
            const char *text = cmsIT8GetDataRowCol(it8.get(), r, column[i]);
            double value = 0.0;
            if (!ParseValue(text, &value)) {
                throw ToolError(path + ": row " + std::to_string(r + 1) + " (SAMPLE_ID '" +
                                sample.id + "'), field " + fieldNames[column[i]] +
                                ": non-numeric value '" + CellText(text) + "'");
            }
            // With factors, 0.45 is stored as 45.
            sample.refl[i] = factors ? value * 100.0 : value;
        }
        file.samples.push_back(sample);
    }
    return file;
}

// The scan goes on after a match, since only the full list shows that an id is unique. The result
// refers into file.samples, so it is valid only while that vector lives unchanged.
const Sample &FindSample(const SpectralFile &file, const std::string &id, const std::string &role) {
    const Sample *found = nullptr;
    for (const Sample &sample : file.samples) {
        if (sample.id != id) continue;
        if (found != nullptr) {
            throw ToolError(file.path + ": SAMPLE_ID '" + id + "' (" + role +
                            ") occurs more than once");
        }
        found = &sample;
    }
    if (found == nullptr) {
        throw ToolError(file.path + ": no sample with SAMPLE_ID '" + id + "' (" + role + ")");
    }
    return *found;
}

}  // namespace tool
