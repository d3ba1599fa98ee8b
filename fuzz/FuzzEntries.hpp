#pragma once

// One entry for each reader of outside text. Each reads the bytes as that reader's input and
// aborts when the reader breaks a promise (an exception it should not let out, a message quoting
// content, a result that does not read back). The libFuzzer targets and the corpus replay that
// the test suite runs call the same entries.

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Entry = void (*)(std::string_view input);

struct Target {
    const char* name;
    Entry entry;
};

void storedDocument(std::string_view input);      // a stored document (platform::json)
void deploymentSettings(std::string_view input);  // zuu.conf
void headlessScript(std::string_view input);      // a headless script
void sheetDescriptor(std::string_view input);     // a sheet descriptor
void productsDocument(std::string_view input);    // a product-database builder's document
void httpAnswer(std::string_view input);          // an HTTP answer: header lines, a blank line, a body
void skeletonFile(std::string_view input);        // a skeleton document, read, posed and played

const std::vector<Target>& targets();

}  // namespace fuzz
