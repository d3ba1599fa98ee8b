/*
 * Joins "zuu " and ZUU_VERSION into one literal at compile time.
 */
#include "Version.hpp"

namespace zuu {
const char* versionText() {
    return "zuu " ZUU_VERSION;
}
}  // namespace zuu
