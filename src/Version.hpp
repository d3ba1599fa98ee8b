/*
 * Declares versionText, whose result is a literal the caller never frees.
 */
#pragma once

namespace zuu {
const char* versionText();
}
