// The catalogue written out for the checks outside C++: export_shapes.json
// must be what the catalogue gives now, so that the Python table is compared
// with the catalogue itself and not with an old copy of it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "export_catalog.h"

namespace {

const char kShapesFile[] = TINTORA_SOURCE_DIR "/tests/reliability/export_shapes.json";

TEST(ExportCatalog, ShapesFileIsTheCatalogue) {
    std::ifstream in(kShapesFile, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string now = catalog::ShapesJson();
    if (saved != now) {
        // Written beside the test, for the one copy that updates the file.
        const char fresh[] = "export_shapes.json";
        std::ofstream(fresh, std::ios::binary) << now;
        FAIL() << kShapesFile
               << " is missing or differs from the catalogue; the catalogue's shapes are in "
               << fresh << " of the test's working directory: copy it over the file.";
    }
}

}  // namespace
