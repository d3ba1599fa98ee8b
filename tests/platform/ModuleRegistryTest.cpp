/*
 * Exercises the registry that turns a dotted module path into a Value, either by running a
 * registered factory or by reading a JSON file under the resource folder. A successful load is
 * cached until it is dropped; a failed one is not. load reports failure in its result, whereas
 * require and registerFactory throw. An installed loader takes over require and tells unrequire
 * which module to forget. The fixture gives the runtime a fresh resource folder that the tests
 * fill themselves.
 */
#include "platform/ModuleRegistry.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "support/TestRuntime.hpp"

using platform::ModuleRegistry;
using platform::Value;

namespace {

class ModuleRegistryTest : public test::RuntimeFixture {
  protected:
    // Keeps the path as well as passing it on, so that writeResource puts files exactly where the
    // registry looks for them.
    void customise(platform::RuntimeOptions& o) override {
        resources_ = test::freshFolder("res");
        o.resourceFolder = resources_;
    }
    ModuleRegistry& modules() { return rt().modules(); }
    void writeResource(const std::string& relative, const std::string& text) {
        auto path = resources_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads it.
        std::ofstream(path) << text;
    }
    std::filesystem::path resources_;
};

TEST_F(ModuleRegistryTest, LoadsOnceUntilDroppedThenRunsTheCodeAgain) {
    int runs = 0;
    // The module's value is the number of the run, so a cached result (1) can be told from a
    // second run (2).
    modules().registerFactory("Utils.Utils", [&] { return Value(++runs); });
    auto first = modules().load("Utils.Utils");
    auto second = modules().load("Utils.Utils");
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(second.module, Value(1));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(modules().isLoaded("Utils.Utils"));

    EXPECT_TRUE(modules().drop("Utils.Utils"));
    EXPECT_FALSE(modules().drop("Utils.Utils"));
    EXPECT_EQ(modules().loaded("Utils.Utils"), Value());
    EXPECT_EQ(modules().load("Utils.Utils").module, Value(2));
}

// A factory that returns nil has still loaded; the registry stores true in its place, so the
// result differs from that of a module not loaded.
TEST_F(ModuleRegistryTest, ModuleWithoutValueLoadsAsTrue) {
    modules().registerFactory("Quiet", [] { return Value(); });
    auto r = modules().load("Quiet");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.module, Value(true));
}

TEST_F(ModuleRegistryTest, ErrorInLoadTimeCodeIsReportedAndNotCached) {
    int runs = 0;
    modules().registerFactory("Broken", [&]() -> Value {
        ++runs;
        throw platform::LibraryError("boom");
    });
    auto r = modules().load("Broken");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.module.isNil());
    EXPECT_EQ(r.error, "error loading module 'Broken': boom");
    EXPECT_FALSE(modules().isLoaded("Broken"));
    (void)modules().load("Broken");
    EXPECT_EQ(runs, 2);
}

// The inner load finds A still being loaded and returns an error at once. The factory hands that
// error text back as its value, so the outer load succeeds and carries the message out.
TEST_F(ModuleRegistryTest, ModuleThatLoadsItselfFailsInsteadOfRecursing) {
    modules().registerFactory("A", [&] {
        auto inner = modules().load("A");
        return Value(inner.error);
    });
    auto r = modules().load("A");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.module, Value("loop loading module 'A'"));
}

TEST_F(ModuleRegistryTest, PathsOutsideTheRulesAreRejected) {
    for (const char* bad :
         {"", ".", "..", "a..b", ".a", "a.", "/etc/passwd", "a/b", "a b", "a.b\n", "..\\x", "a.*"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ModuleRegistry::isValidPath(bad));
        auto r = modules().load(bad);
        EXPECT_FALSE(r.ok());
        // rfind with position 0 is a prefix test: it can match only at the start of the string.
        EXPECT_EQ(r.error.rfind("invalid module path '", 0), 0u);
        // One of the paths contains a line break, which must not reach the message as it is, or
        // one error would spread over two lines.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        EXPECT_THROW(modules().registerFactory(bad, [] { return Value(); }), std::invalid_argument);
    }
    for (const char* good : {"a", "vxlibrary.old.widget-legacy", "assets.Avatar.Body-sheet-ipad", "A_b-1.c2"})
        EXPECT_TRUE(ModuleRegistry::isValidPath(good)) << good;
}

TEST_F(ModuleRegistryTest, DataModuleIsAJsonFileUnderTheResourceFolder) {
    // The dots of a module path become folder separators and .json is added:
    // assets.Avatar.Body-sheet is read from assets/Avatar/Body-sheet.json.
    writeResource("assets/Avatar/Body-sheet.json", R"({"sheet": {"sheetContentWidth": 64}})");
    auto r = modules().load("assets.Avatar.Body-sheet");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.module.asTable()->get("sheet").asTable()->get("sheetContentWidth"), Value(64));
    EXPECT_TRUE(modules().isLoaded("assets.Avatar.Body-sheet"));

    writeResource("assets/Bad.json", "{nope");
    auto bad = modules().load("assets.Bad");
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.error.rfind("error loading module 'assets.Bad': ", 0), 0u);

    EXPECT_EQ(modules().load("assets.Missing").error, "module 'assets.Missing' not found");
}

TEST_F(ModuleRegistryTest, FactoryTakesPrecedenceOverADataFile) {
    writeResource("Both.json", "1");
    modules().registerFactory("Both", [] { return Value("code"); });
    EXPECT_EQ(modules().load("Both").module, Value("code"));
}

TEST_F(ModuleRegistryTest, RequireRaisesWithoutAnInstalledLoaderAndDelegatesWithOne) {
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and throws again, so that EXPECT_THROW can
                // still check the type.
                modules().require("Nowhere");
            } catch (const platform::LibraryError& e) {
                EXPECT_STREQ(e.what(), "module 'Nowhere' not found");
                throw;
            }
        },
        platform::LibraryError);

    struct Loader : platform::ModuleLoader {
        std::vector<std::string> asked;
        Value load(std::string_view path) override {
            asked.emplace_back(path);
            return {};
        }
        // The name returned here is the one the registry drops, which lets a loader map a short
        // path to the module it really loaded.
        std::string forget(std::string_view path) override { return "Given." + std::string(path); }
    };
    auto loader = std::make_shared<Loader>();
    modules().installLoader(loader);
    // The loader's nil comes back as it is: no error is raised, and it is not turned into true as
    // a factory's nil is.
    EXPECT_TRUE(modules().require("Nowhere").isNil());
    EXPECT_EQ(loader->asked, std::vector<std::string>{"Nowhere"});

    modules().registerFactory("Given.X", [] { return Value(1); });
    ASSERT_TRUE(modules().load("Given.X").ok());
    // The loader answers "Given.X" for "X", so the module loaded under the longer name is the one
    // dropped.
    modules().unrequire("X");
    EXPECT_FALSE(modules().isLoaded("Given.X"));
}

}  // namespace
