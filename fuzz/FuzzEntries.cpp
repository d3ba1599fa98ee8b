/*
 * Feeds arbitrary bytes to the readers of outside text and aborts the process when a result or a
 * refusal breaks a rule. An entry hands the input to its reader, accepts a refusal of the expected
 * form, and otherwise checks or uses what was read. Findings go through broken, which does not
 * return; an exception that an entry does not catch leaves it. The entries share only constant
 * tables and patterns, so they can run in any order, and targets pairs them with the names callers
 * select by.
 */
#include "FuzzEntries.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>

#include "config/DeploymentSettings.hpp"
#include "platform/HeadlessScript.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/http/Http.hpp"
#include "platform/skeleton/AnimationState.hpp"
#include "platform/skeleton/SkeletonData.hpp"
#include "productsdb/ProductsDocuments.hpp"

namespace fuzz {

namespace {

// Callers rely on this not returning: roundTrip goes on to use its text after the catch block as
// if encoding had worked.
[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// compare cuts the range to the length of s, so a string shorter than the prefix is simply
// unequal.
bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// A decoded document is written and read back to the same text, compact and pretty.
void roundTrip(const platform::Value& value) {
    std::string once;
    try {
        once = platform::json::encode(value);
    } catch (const platform::json::JsonError& e) {
        broken(std::string("a decoded document cannot be encoded: ") + e.what());
    }
    auto again = platform::json::decode(once);
    if (!again.ok()) broken("an encoded document does not decode: " + again.error);
    // Texts made by encode are compared, not the input, so spacing in the original document does
    // not matter.
    if (platform::json::encode(again.value) != once)
        broken("an encoded document does not read back the same");
    // The pretty text differs from the compact one, so it is decoded and encoded compactly before
    // the comparison.
    auto pretty = platform::json::decode(platform::json::encode(value, true));
    if (!pretty.ok() || platform::json::encode(pretty.value) != once)
        broken("the pretty form does not read back the same");
}

const std::regex& decoderMessage() {
    static const std::regex re(
        "(a syntax error|a number out of range|unexpected end of the text|nested more than [0-9]+ levels "
        "deep) "
        "at line [0-9]+, column [0-9]+|too large to read|not readable as JSON");
    return re;
}

}  // namespace

void storedDocument(std::string_view input) {
    auto decoded = platform::json::decode(input);
    if (!decoded.ok()) {
        if (!std::regex_match(decoded.error, decoderMessage())) broken("decoder message: " + decoded.error);
        return;
    }
    roundTrip(decoded.value);
}

void deploymentSettings(std::string_view input) {
    std::set<std::string> known;
    for (const auto& s : config::DeploymentSettings::known()) known.insert(s.name);
    static const std::regex forms(
        "WARNING : VXConfig : load - zuu\\.conf ("
        "is not valid JSON \\(((a syntax error|a number out of range|unexpected end of the text|nested more "
        "than [0-9]+ levels deep) at line [0-9]+, column [0-9]+|too large to read|not readable as JSON)\\); "
        "it is ignored|"
        "is not a JSON object; it is ignored|"
        "setting '([A-Za-z]+)' is not a text; it is ignored|"
        "names no known setting '[A-Za-z_][A-Za-z0-9_]*' \\(did you mean '([A-Za-z]+)'\\?\\); it is ignored|"
        "holds 1 name of no known setting \\(not shown\\); it is ignored|"
        "holds [0-9]+ names of no known setting \\(not shown\\); they are ignored)");
    // Must exist before parse runs, since the complaints are read back from it.
    platform::log::Capture log;
    auto settings = config::DeploymentSettings::parse(input);
    for (const auto& line : log.lines()) {
        std::smatch m;
        if (!std::regex_match(line, m, forms)) broken("zuu.conf complaint of an unknown form: " + line);
        // Group 4 is the setting that is not a text and group 5 the suggested name; a line matches
        // at most one of them. Another capturing bracket earlier in the pattern would shift these
        // numbers.
        for (int group : {4, 5})
            if (m[group].matched && !known.count(m[group].str()))
                broken("zuu.conf complaint names no known setting");
    }
    // Known settings must be readable whatever the input held; the values themselves are not
    // checked.
    for (const auto& name : known) (void)settings.get(name);
}

void headlessScript(std::string_view input) {
    auto parsed = platform::parseScript(input);
    if (!parsed.ok()) {
        // A refused script must name a line and leave no commands behind.
        if (!startsWith(parsed.error, "line ") || !parsed.commands.empty())
            broken("script error: " + parsed.error);
        return;
    }
    for (const auto& c : parsed.commands) {
        // isfinite is needed for NaN, which would pass the comparison with 1e10.
        for (double n : c.numbers)
            if (!std::isfinite(n) || std::fabs(n) > 1e10) broken("a script number out of range: " + c.name);
        // The fixed indexes count on the parser having given wait at least one number and drag at
        // least five.
        if ((c.name == "wait" && (c.numbers[0] < 0 || c.numbers[0] > 1e9)) ||
            (c.name == "drag" && (c.numbers[4] < 0 || c.numbers[4] > 1e9)))
            broken("a script duration out of range");
        if ((c.name == "frames" || c.name == "touch") && std::fabs(c.numbers[0]) > 2147483647.0)
            broken("a script whole number beyond an integer");
    }
}

void sheetDescriptor(std::string_view input) {
    try {
        auto d = platform::SheetDescriptor::decode(input, "fuzz.sheet");
        auto again = platform::SheetDescriptor::decode(d.encode(), "fuzz.sheet");
        if (again.frameCount() != d.frameCount() || again.frameNames() != d.frameNames())
            broken("a descriptor does not read back the same");
    } catch (const platform::LibraryError& e) {
        if (!startsWith(e.what(), "error loading module 'fuzz.sheet': "))
            broken(std::string("descriptor: ") + e.what());
    }
}

void productsDocument(std::string_view input) {
    // The first byte chooses the document: even the products, odd a skins document.
    const bool products = input.empty() || (static_cast<unsigned char>(input.front()) % 2 == 0);
    if (!input.empty()) input.remove_prefix(1);
    const std::string name = products ? productsdb::kProductsDocument : "assets/Data/SkinsHat.json";
    // The rows are thrown away: the point is that bad content comes out only as BadDocument, with
    // the document's name in front.
    try {
        auto doc = productsdb::decodeDocument(name, input);
        std::set<std::string> names{"kHat1Color02Unlock"}, ids;
        if (products)
            (void)productsdb::productRows(doc, names);
        else
            (void)productsdb::itemRows(name, doc, ids, names);
    } catch (const productsdb::BadDocument& e) {
        if (!startsWith(e.what(), name + ": ")) broken(std::string("products document: ") + e.what());
    }
}

void httpAnswer(std::string_view input) {
    const auto blank = input.find("\r\n\r\n");
    // Without a blank line, find gives npos and the whole input is taken as the head.
    std::string_view head = input.substr(0, blank);
    platform::http::Headers headers;
    std::size_t pos = 0;
    while (pos <= head.size()) {
        auto end = head.find('\n', pos);
        if (end == std::string_view::npos) end = head.size();
        // The line keeps its '\n' if it had one. For "A: 1\r\nB: 2" the calls get six characters
        // and then four, and pos becomes 11, past the size of 10, which ends the loop. An empty
        // head still gives one empty line.
        platform::http::readHeaderLine(head.substr(pos, end - pos + (end < head.size())), headers);
        pos = end + 1;
    }
    for (const auto& [name, value] : headers)
        if (name.find('\n') != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
            broken("a header holds a line break");
    // Skips the four characters of the blank line; an empty body is also passed on.
    if (blank != std::string_view::npos) storedDocument(input.substr(blank + 4));
}

void skeletonFile(std::string_view input) {
    namespace sk = platform::skeleton;
    auto read = sk::readSkeletonJson(input, 0.25);
    if (!read.ok()) {
        if (read.error.empty()) broken("a skeleton document failed without a reason");
        return;
    }
    const sk::SkeletonData& d = *read.data;
    // Parents must have a lower index than their children: bone 2 may name 0 or 1. A negative
    // parent passes.
    for (std::size_t i = 0; i < d.bones.size(); ++i)
        if (d.bones[i].parent >= static_cast<int>(i)) broken("a bone comes before its parent");
    for (const auto& s : d.slots)
        if (s.bone < 0 || static_cast<std::size_t>(s.bone) >= d.bones.size()) broken("a slot on no bone");
    // Every animation played through a cross-fade on a skeleton without images.
    sk::Skeleton skeleton(read.data);
    auto mixes = std::make_shared<sk::AnimationStateData>(read.data);
    mixes->defaultMix = 0.2;
    auto state = std::make_shared<sk::AnimationState>(mixes);
    for (const auto& s : d.skins) (void)skeleton.setSkin(s.name);
    // The tracks are not cleared between animations, so each new one on track 0 meets the one
    // before it.
    for (const auto& a : d.animations) {
        state->setAnimation(0, a.name, true);
        state->addAnimation(1, a.name, false, 0);
        // The steps add up to 0, 0.1, 0.6 and 3.6, which against a mix of 0.2 means the start, the
        // middle and well past the end of a fade.
        for (double dt : {0.0, 0.1, 0.5, 3.0}) {
            state->update(dt);
            state->apply(skeleton, 0.7);
            skeleton.updateWorldTransform();
        }
    }
    state->clearTracks();
}

// FuzzTarget.cpp compares these names with ZUU_FUZZ_TARGET and aborts when none is equal, so a
// name changed here must change there too.
const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"json", storedDocument},   {"conf", deploymentSettings},     {"script", headlessScript},
        {"sheet", sheetDescriptor}, {"productsdb", productsDocument}, {"http", httpAnswer},
        {"skeleton", skeletonFile},
    };
    return all;
}

}  // namespace fuzz
