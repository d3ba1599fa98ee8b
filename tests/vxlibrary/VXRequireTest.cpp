/*
 * Checks module loading by path: which module a path ends up at, what is printed when a load
 * fails, and when load-time code runs again. Tests register fake modules in the runtime, load them
 * through require() and compare the returned value, the run counts and the captured log. The
 * redirect table is published and VXRequire loaded in SetUp, so a test has just its modules left
 * to register. Path and text splitting are checked as plain functions without a runtime, and the
 * text split once more through its published global.
 */
#include "vxlibrary/VXRequire.hpp"

#include <gtest/gtest.h>

#include "config/VXConfig.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUnrequire.hpp"

using platform::Table;
using platform::Value;
using platform::Values;
using vxlibrary::require;
namespace VXRequire = vxlibrary::VXRequire;

namespace {

class VXRequireTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        // The base SetUp goes first, so the runtime stands before anything is published to it.
        RuntimeFixture::SetUp();
        // Redirects are keyed by the bare name: "vxlibrary.VXProducts" matches the key
        // "VXProducts", and the prefix is kept for the module that is loaded,
        // "vxlibrary.VXProductsDB".
        vxlibrary::publish(
            "VXRequireConfig",
            Table::record({{config::VXConfig::kControlLibrary, config::VXConfig::kControlLibraryOldVersion},
                           {"VXProducts", "VXProductsDB"}}));
        (void)VXRequire::load();
    }
    // A module that counts how often its load-time code ran and gives its own name.
    void add(const std::string& path) {
        // The path is captured by value because the factory outlives this call. `this` is captured
        // for the counter, so a module must not be loaded once the test object is gone.
        rt().modules().registerFactory(path, [this, path] {
            ++runs[path];
            return Value(path);
        });
    }
    // Reading a path that never ran gives 0, since operator[] inserts a zero count.
    std::map<std::string, int> runs;
    // Lines pile up through a test, so tests that check the output of a second load clear it
    // first.
    platform::log::Capture log;
};

TEST_F(VXRequireTest, RedirectsTheControlLibraryToItsOldCopyAndProductsToTheDatabaseModule) {
    add("vxlibrary.old.widget-legacy");
    add("vxlibrary.VXProductsDB");
    EXPECT_EQ(require("widget"), Value("vxlibrary.old.widget-legacy"));
    EXPECT_EQ(require("vxlibrary.VXProducts"), Value("vxlibrary.VXProductsDB"));
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

// A suffixed path is first looked up as "vxlibrary.old." plus its last name and suffix, and then
// as itself. Body-sheet has no such copy and Eye-sheet has one that throws; neither case prints.
TEST_F(VXRequireTest, SuffixedPathWithoutAnOldCopyLoadsItselfSilently) {
    add("assets.Avatar.Body-sheet");
    // An old copy whose own code fails is passed over just as quietly.
    rt().modules().registerFactory("vxlibrary.old.Eye-sheet",
                                   []() -> Value { throw std::runtime_error("old"); });
    add("assets.Avatar.Eye-sheet");
    EXPECT_EQ(require("assets.Avatar.Body-sheet"), Value("assets.Avatar.Body-sheet"));
    EXPECT_EQ(require("assets.Avatar.Eye-sheet"), Value("assets.Avatar.Eye-sheet"));
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

TEST_F(VXRequireTest, MissingSuffixedPathFallsBackToThePathWithoutItAndPrintsTheFirstError) {
    add("assets.Food.Apple");
    // The suffix is cut from the "-" on: "assets.Food.Apple-sheet" is retried as
    // "assets.Food.Apple", and the value comes from there.
    EXPECT_EQ(require("assets.Food.Apple-sheet"), Value("assets.Food.Apple"));
    // The failed first try is still reported, although the load as a whole succeeds.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"module 'assets.Food.Apple-sheet' not found"});

    // Remembered under the path asked for: the second load neither prints nor runs anything.
    log.clear();
    EXPECT_EQ(require("assets.Food.Apple-sheet"), Value("assets.Food.Apple"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(runs["assets.Food.Apple"], 1);
}

// Without a suffix there is no second path to try, hence one line. With one, the fallback fails
// too and adds its own line, in the order tried.
TEST_F(VXRequireTest, MissingModulePrintsOneErrorWithoutSuffixAndTwoWithOne) {
    EXPECT_TRUE(require("Screens.Nowhere").isNil());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"module 'Screens.Nowhere' not found"});
    log.clear();
    EXPECT_TRUE(require("assets.Food.Quince-sheet").isNil());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"module 'assets.Food.Quince-sheet' not found",
                                                     "module 'assets.Food.Quince' not found"}));
}

// A failed load gives nil and is not remembered as a result, so the same path runs its factory
// again. The factory reads `fail` by reference, which lets the test mend the module between two
// loads.
TEST_F(VXRequireTest, ErrorInLoadTimeCodeIsPrintedAndALaterLoadTriesAgain) {
    bool fail = true;
    rt().modules().registerFactory("Utils.Utils", [&]() -> Value {
        if (fail) throw platform::LibraryError("ERROR : Utils : load - broken");
        return Value("fine");
    });
    EXPECT_TRUE(require("Utils.Utils").isNil());
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"error loading module 'Utils.Utils': ERROR : Utils : load - broken"});
    fail = false;
    EXPECT_EQ(require("Utils.Utils"), Value("fine"));
}

TEST_F(VXRequireTest, RedirectIsNotConsultedForASuffixedPath) {
    add("vxlibrary.VXProductsDB");
    add("vxlibrary.VXProducts-v2");
    // The name VXProducts is in the redirect table, but the suffix keeps the table out of it.
    EXPECT_EQ(require("vxlibrary.VXProducts-v2"), Value("vxlibrary.VXProducts-v2"));
    // The plain module is registered now because -v3 does not exist and falls back to it. The
    // fallback skips the table as well, so VXProductsDB never runs.
    add("vxlibrary.VXProducts");
    EXPECT_EQ(require("vxlibrary.VXProducts-v3"), Value("vxlibrary.VXProducts"));
    EXPECT_EQ(runs["vxlibrary.VXProductsDB"], 0);
}

TEST_F(VXRequireTest, LoadsOnceAndUnrequireMakesTheNextLoadRunAgain) {
    add("Screens.ScreenPreGame.Pet");
    add("vxlibrary.VXProductsDB");
    (void)vxlibrary::VXUnrequire::load();
    // Here unrequire is taken from the globals; further down it is called directly as a C++
    // function, so both ways in are covered.
    auto unrequire = vxlibrary::requireGlobal("unrequire").asFunction();

    (void)require("Screens.ScreenPreGame.Pet");
    (void)require("Screens.ScreenPreGame.Pet");
    EXPECT_EQ(runs["Screens.ScreenPreGame.Pet"], 1);
    (*unrequire)({Value("Screens.ScreenPreGame.Pet")});
    (void)require("Screens.ScreenPreGame.Pet");
    EXPECT_EQ(runs["Screens.ScreenPreGame.Pet"], 2);

    // Dropping a redirected path drops the module it gave.
    (void)require("vxlibrary.VXProducts");
    vxlibrary::unrequire("vxlibrary.VXProducts");
    EXPECT_FALSE(rt().modules().isLoaded("vxlibrary.VXProductsDB"));
    (void)require("vxlibrary.VXProducts");
    // One run for the first load and one after the drop; if the redirect were not followed when
    // dropping, the count would stay at 1.
    EXPECT_EQ(runs["vxlibrary.VXProductsDB"], 2);
}

// The prefix runs through the last dot and keeps it. The suffix starts after the first "-" of the
// name, so "Body-sheet-ipad" gives "Body" and "sheet-ipad". A trailing "-" counts as no suffix,
// not as an empty one.
TEST(VXRequireSplit, PathSplitsIntoPrefixNameAndSuffix) {
    struct Case {
        const char* path;
        const char* prefix;
        const char* name;
        std::optional<std::string> suffix;
    };
    const Case cases[] = {
        {"assets.Background.Floor1-sheet", "assets.Background.", "Floor1", "sheet"},
        {"assets.Avatar.Body-sheet-ipad", "assets.Avatar.", "Body", "sheet-ipad"},
        {"Constants", "", "Constants", std::nullopt},
        {"vxlibrary.VXTimer", "vxlibrary.", "VXTimer", std::nullopt},
        {"a.b-", "a.", "b", std::nullopt},
    };
    for (const auto& c : cases) {
        auto p = VXRequire::splitPath(c.path);
        EXPECT_EQ(p.prefix, c.prefix) << c.path;
        EXPECT_EQ(p.name, c.name) << c.path;
        EXPECT_EQ(p.suffix, c.suffix) << c.path;
    }
}

// At most one empty piece is dropped at either end: "..a" loses the first of its two and keeps the
// other, and "." gives nothing at all. The separator can be longer than one character; "y----z"
// holds "--" twice and so has one empty piece in between.
TEST(VXRequireSplit, StringSplitKeepsInnerEmptyPiecesOnly) {
    using Pieces = std::vector<std::string>;
    const std::pair<const char*, Pieces> cases[] = {
        {"a.b.c", {"a", "b", "c"}}, {".a", {"a"}},      {"a.", {"a"}}, {"a..b", {"a", "", "b"}},
        {"..a", {"", "a"}},         {"a..", {"a", ""}}, {"", {}},      {".", {}},
        {"abc", {"abc"}},
    };
    for (const auto& [text, pieces] : cases) EXPECT_EQ(VXRequire::stringSplit(text, "."), pieces) << text;
    EXPECT_EQ(VXRequire::stringSplit("x--y----z", "--"), (Pieces{"x", "y", "", "z"}));
}

TEST_F(VXRequireTest, StringSplitIsPublishedAsAGlobal) {
    auto split = vxlibrary::requireGlobal("stringSplit").asFunction();
    // The published function returns a list of results, with the table as the first. The table's
    // items count from 1, so at(3) is the last of three.
    auto list = (*split)({Value("Screens.ScreenRoom1.ScreenRoom1"), Value(".")}).at(0).asTable();
    ASSERT_EQ(list->length(), 3u);
    EXPECT_EQ(list->at(3), Value("ScreenRoom1"));
    EXPECT_THROW((*split)({Value(1)}), platform::LibraryError);
}

}  // namespace
