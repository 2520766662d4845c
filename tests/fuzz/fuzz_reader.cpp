// libFuzzer target of the tool's input reader: any bytes, as CGATS/ArgyllCMS
// or as CSV, through the header, the spectral column plan, the number
// conversion and the plausibility tallies. A clean refusal is a ToolError;
// anything else (a crash, a sanitizer report, another exception, an accepted
// value beyond the input bounds) is a finding.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "command.h"
#include "measurement_input.h"
#include "table_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte chooses the layout and the options, the rest is the file.
    const uint8_t control = data[0];
    std::FILE *stream = fmemopen(const_cast<uint8_t *>(data + 1), size - 1, "rb");
    if (stream == nullptr) return 0;
    tool::InputOptions options;
    options.resample = (control & 2) != 0;
    options.factors = (control & 4) != 0;
    options.strict = true;  // findings become ToolErrors instead of stderr lines
    options.table = 1 + ((control >> 3) & 3);
    options.text.decimalComma = (control & 32) != 0;
    static const tool::Encoding kEncodings[] = {tool::Encoding::kAuto, tool::Encoding::kUtf8,
                                                tool::Encoding::kWindows1252,
                                                tool::Encoding::kLatin1};
    options.text.encoding = kEncodings[(control >> 6) & 3];
    options.text.quiet = true;
    auto layout = (control & 1) != 0 ? tool::InputLayout::kCsv : tool::InputLayout::kCgats;
    try {
        auto table = std::make_unique<tool::TableReader>(stream, "fuzz", layout, options.table,
                                                         options.text);
        tool::MeasurementReader reader(std::move(table), options,
                                       tool::MeasurementReader::kSpectraOrColour, 4, true);
        tool::Sample sample;
        while (reader.next(sample)) {
            // What is accepted stays within the bounds that keep every
            // command's arithmetic finite (Sprague may overshoot a little).
            if (reader.content() == tool::Content::kSpectral) {
                for (double v : sample.refl) {
                    if (!(std::fabs(v) <= 2.0 * tool::kMaxSpectralPercent)) std::abort();
                }
            } else {
                for (double v : sample.lab) {
                    if (!std::isfinite(v)) std::abort();
                }
            }
        }
        reader.finish();
    } catch (const tool::ToolError &) {
    }
    std::fclose(stream);
    return 0;
}
