// Generates the sheet images and descriptors from the art manifests:
//   zuu_artgen --manifests assets/art --out build/.../resources [--jobs N]

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "art/Generator.hpp"
#include "art/Manifest.hpp"

// Arguments are read in pairs of flag and value, so a last flag without a value is ignored and an
// unknown flag is skipped with its value. The exit code is 2 for wrong usage, 1 when loading or
// generating fails, 0 otherwise.
int main(int argc, char** argv) {
    std::string manifests, out;
    // hardware_concurrency() may return 0 when the number of threads is unknown; the maximum keeps
    // the default at one job or more.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--manifests"))
            manifests = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--jobs"))
            jobs = std::atoi(argv[i + 1]);
    }
    if (manifests.empty() || out.empty()) {
        std::fprintf(stderr, "usage: %s --manifests DIR --out DIR [--jobs N]\n", argv[0]);
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    try {
        art::Catalogue catalogue = art::loadCatalogue(manifests);
        art::GenerateReport report = art::generate(catalogue, out, jobs);
        for (const auto& e : report.errors) std::fprintf(stderr, "art: %s\n", e.c_str());
        // Tested after the loop, so one run prints the whole list of errors before it ends with 1.
        if (!report.ok()) return 1;
        auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        std::printf("art: %zu sheets, %zu files in %lld ms\n", catalogue.sheets.size(), report.written.size(),
                    static_cast<long long>(ms));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art: %s\n", e.what());
        return 1;
    }
    return 0;
}
