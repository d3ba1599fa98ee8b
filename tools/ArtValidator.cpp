// Checks the generated sheets against the catalogue's rules and the manifests:
//   zuu_artcheck --manifests assets/art --resources build/.../resources

#include <cstdio>
#include <cstring>
#include <string>

#include "art/AvatarRules.hpp"
#include "art/Manifest.hpp"
#include "art/SceneRules.hpp"
#include "art/Validator.hpp"

// Exits with 0 only when the three checks found nothing, with 1 on a problem or an exception, with
// 2 when a folder is not given. As the flags go in pairs, a last flag without a value is ignored.
int main(int argc, char** argv) {
    std::string manifests, resources;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--manifests"))
            manifests = argv[i + 1];
        else if (!std::strcmp(argv[i], "--resources"))
            resources = argv[i + 1];
    }
    if (manifests.empty() || resources.empty()) {
        std::fprintf(stderr, "usage: %s --manifests DIR --resources DIR\n", argv[0]);
        return 2;
    }
    try {
        art::Catalogue catalogue = art::loadCatalogue(manifests);
        auto problems = art::validate(catalogue, resources);
        // Problems of the three checks gather in one list, so a failure in one check does not hide
        // what the others found.
        for (auto& p : art::validateScene(catalogue, resources)) problems.push_back(std::move(p));
        // The rules of the whole avatar catalogue: only the real catalogue can meet them.
        auto avatar = art::checkAvatarCatalogue(catalogue, resources);
        problems.insert(problems.end(), avatar.begin(), avatar.end());
        for (const auto& p : problems) std::fprintf(stderr, "art check: %s\n", p.text().c_str());
        // Tested after the whole list is printed. The summary counts problems, not faulty sheets:
        // three problems in one sheet count as three.
        if (!problems.empty()) {
            std::fprintf(stderr, "art check: %zu problems in %zu sheets\n", problems.size(),
                         catalogue.sheets.size());
            return 1;
        }
        std::printf("art check: %zu sheets conform\n", catalogue.sheets.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art check: %s\n", e.what());
        return 1;
    }
    return 0;
}
