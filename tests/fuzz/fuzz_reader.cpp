// libFuzzer target of the tool's input reader: any bytes, as CGATS/ArgyllCMS
// or as CSV, through the header, the spectral column plan, the number
// conversion and the plausibility tallies. A clean refusal is a ToolError;
// anything else (a crash, a sanitizer report, another exception, an accepted
// value beyond the input bounds) is a finding. Each input is read twice, set
// by set and in blocks on several threads (blocks of a few bytes, so that
// block boundaries fall everywhere): the samples, the messages and the error
// must be the same.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "measurement_input.h"
#include "row_pipeline.h"
#include "table_reader.h"

namespace {

struct Outcome {
    std::vector<tool::Sample> samples;
    std::vector<std::string> messages;
    std::string error;  // empty when the file was read
};

Outcome Read(const uint8_t *data, std::size_t size, const tool::InputOptions &given,
             tool::InputLayout layout, const tool::PipelineShape *shape) {
    Outcome outcome;
    std::FILE *stream = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (stream == nullptr) std::abort();
    tool::InputOptions options = given;
    options.text.messages = &outcome.messages;
    try {
        auto table = std::make_unique<tool::TableReader>(stream, "fuzz", layout, options.table,
                                                         options.text);
        tool::MeasurementReader reader(std::move(table), options,
                                       tool::MeasurementReader::kSpectraOrColour, 4, true);
        if (shape == nullptr) {
            tool::Sample sample;
            while (reader.next(sample)) outcome.samples.push_back(sample);
        } else {
            tool::ChunkSteps steps;
            steps.commit = [&outcome](tool::SampleChunk &chunk) {
                outcome.samples.insert(outcome.samples.end(), chunk.samples.begin(),
                                       chunk.samples.begin() + static_cast<long>(chunk.count));
            };
            reader.stream(steps, *shape);
        }
        reader.finish();
    } catch (const tool::ToolError &error) {
        outcome.error = error.what();
        if (outcome.error.empty()) outcome.error = "(empty message)";
    }
    std::fclose(stream);
    return outcome;
}

bool SameBits(const double *a, const double *b, std::size_t n) {
    return std::memcmp(a, b, n * sizeof(double)) == 0;
}

bool SameSample(const tool::Sample &a, const tool::Sample &b) {
    return a.id == b.id && a.name == b.name && a.row == b.row && a.line == b.line &&
           SameBits(a.refl, b.refl, tool::kWavelengths) && SameBits(a.lab, b.lab, 3) &&
           SameBits(&a.tolerance, &b.tolerance, 1) && a.kept == b.kept;
}

[[noreturn]] void Differ(const char *what, const std::string &lineByLine,
                         const std::string &inBlocks) {
    std::fprintf(stderr, "read line by line and in blocks differ in %s:\n  %s\n  %s\n", what,
                 lineByLine.c_str(), inBlocks.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte chooses the layout and the options, the rest is the
    // file; its length the size of the blocks.
    const uint8_t control = data[0];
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
    auto layout = (control & 1) != 0 ? tool::InputLayout::kCsv : tool::InputLayout::kCgats;
    tool::PipelineShape shape;
    shape.workers = 3;
    shape.slots = 4;
    shape.blockBytes = 1 + size % 61;
    const uint8_t *file = data + 1;
    std::size_t fileSize = size - 1;

    Outcome lines = Read(file, fileSize, options, layout, nullptr);
    // What is accepted stays within the bounds that keep every command's
    // arithmetic finite (Sprague may overshoot a little).
    for (const tool::Sample &sample : lines.samples) {
        for (double v : sample.refl) {
            if (!(std::fabs(v) <= 2.0 * tool::kMaxSpectralPercent)) std::abort();
        }
        for (double v : sample.lab) {
            if (!std::isfinite(v)) std::abort();
        }
    }
    Outcome blocks = Read(file, fileSize, options, layout, &shape);
    if (lines.error != blocks.error) Differ("the error", lines.error, blocks.error);
    // Samples before the fault may already be written by the stream; those
    // it gives are the first of the line-by-line reading's.
    std::size_t compared = blocks.samples.size();
    if (lines.error.empty() && compared != lines.samples.size()) {
        Differ("the sample count", std::to_string(lines.samples.size()), std::to_string(compared));
    }
    if (compared > lines.samples.size()) {
        Differ("the sample count", std::to_string(lines.samples.size()), std::to_string(compared));
    }
    for (std::size_t k = 0; k < compared; ++k) {
        if (!SameSample(lines.samples[k], blocks.samples[k])) {
            Differ("a sample", tool::DescribeSample(lines.samples[k]),
                   tool::DescribeSample(blocks.samples[k]));
        }
    }
    std::string saidLines, saidBlocks;
    for (const std::string &m : lines.messages) saidLines += m + " | ";
    for (const std::string &m : blocks.messages) saidBlocks += m + " | ";
    if (saidLines != saidBlocks) Differ("the messages", saidLines, saidBlocks);
    return 0;
}
