/*
 * Checks how a stored version number is brought up to the configured one: by numbered fixtures run
 * in order, or by the initial setup when nothing is stored. boot publishes a configuration whose
 * modules log their calls in calls_ and answer from results_ and setupResult_. Tests put a number
 * in place with store, run VXVersion::init and read the settings file back with onDisk. The
 * settings have to be loaded before any of this, so boot follows each restart.
 */
#include "vxlibrary/VXVersion.hpp"

#include <gtest/gtest.h>

#include <map>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::VXSettingsFile;
namespace VXVersion = vxlibrary::VXVersion;

// Stand-in modules "test.Setup" {setup} and "test.Fixtures" {fixture}; each call records the stored
// version it found, and a fixture gives the result set for its version (true by default).
class VXVersionTest : public test::StoredStateFixture {
  protected:
    void SetUp() override {
        StoredStateFixture::SetUp();
        boot();
    }
    // What a start of the game loads before the migration.
    void boot() {
        publishSettingsDefaults();
        VXSettingsFile::load();
        VXVersion::load();
        // The function reads setupResult_ when called, so a test can change the outcome after boot
        // without registering the module again.
        auto setup = Table::record({{"setup", platform::makeFunction([this](const Values&) {
                                         calls_.push_back("setup");
                                         return setupResult_;
                                     })}});
        auto fixtures = Table::record({{"fixture", platform::makeFunction([this](const Values&) {
                                            // The name is derived from the version found at the
                                            // moment of the call, so the expected calls hold only
                                            // if each finished step is stored before the next
                                            // begins.
                                            double next = VXVersion::getVersion().numberOr(0) + 1;
                                            calls_.push_back("fixture" + Value(next).toString());
                                            auto it = results_.find(next);
                                            return it == results_.end() ? Value(true) : it->second;
                                        })}});
        rt().modules().registerFactory("test.Setup", [setup] { return Value(setup); });
        rt().modules().registerFactory("test.Fixtures", [fixtures] { return Value(fixtures); });
        // As the build's table: no fixture 1, fixtures 2 to 7.
        auto steps = Table::make();
        // Step 1 has no entry on purpose: a start from version 0 has to pass over the gap.
        for (int v = 2; v <= 7; ++v)
            steps->set(v, Table::record({{"module", "test.Fixtures"}, {"load", "fixture"}}));
        vxlibrary::publish(
            "configVXVersion",
            Table::record({{"version", 7},
                           {"initialSetup",
                            Table::list({Table::record({{"module", "test.Setup"}, {"init", "setup"}})})},
                           {"fixtures", steps}}));
    }
    void store(double version) { VXSettingsFile::current()->write(VXVersion::kVXVersionNumber, version); }
    // Reads the document itself and not the settings in memory, so a version that was set but
    // never saved would be noticed.
    Value onDisk() { return document(VXSettingsFile::kFileName)->get(Value("VXVersionNumber")); }

    std::vector<std::string> calls_;
    std::map<double, Value> results_;
    // Nil unless a test sets it. For the initial setup nil counts as success, whereas a fixture
    // that returns nil has failed.
    Value setupResult_;
};

TEST_F(VXVersionTest, FreshInstallRunsTheInitialSetupOnlyAndStoresTheTarget) {
    // With no number stored the setup stands for all the fixtures, and the version goes straight
    // to 7.
    VXVersion::init();
    EXPECT_EQ(calls_, (std::vector<std::string>{"setup"}));
    EXPECT_EQ(onDisk(), Value(7));
    EXPECT_EQ(vxlibrary::global("kVXVersionNumber"), Value("VXVersionNumber"));
}

TEST_F(VXVersionTest, StoredVersionsRunTheFixturesAboveThemInOrder) {
    using Calls = std::vector<std::string>;
    struct Case {
        double stored;
        Calls calls;
    };
    // From 0 the first call is still "fixture2", which means that version 1 was stored although it
    // has no fixture. From 7 there is nothing to do and nothing is logged.
    for (const Case& c : {Case{1, {"fixture2", "fixture3", "fixture4", "fixture5", "fixture6", "fixture7"}},
                          Case{0, {"fixture2", "fixture3", "fixture4", "fixture5", "fixture6", "fixture7"}},
                          Case{5, {"fixture6", "fixture7"}}, Case{7, {}}}) {
        SCOPED_TRACE(c.stored);
        calls_.clear();
        store(c.stored);
        platform::log::Capture log;
        VXVersion::init();
        EXPECT_EQ(calls_, c.calls);  // each fixture saw the version before it stored
        EXPECT_EQ(onDisk(), Value(7));
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(VXVersionTest, NewerStoredVersionWarnsAndStays) {
    store(9);
    platform::log::Capture log;
    VXVersion::init();
    // The assertion ends the test here if the log is empty, since the next line indexes into it.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "WARNING : VXVersion : forwardToVersion - update version is older that current version!");
    EXPECT_EQ(onDisk(), Value(9));
    EXPECT_TRUE(calls_.empty());
}

TEST_F(VXVersionTest, FailedFixtureStopsAtTheLastCompletedStepAndIsRetriedNextStart) {
    // Both false and nil count as failure. The run stops there: fixtures 6 and 7 are not tried and
    // the stored version stays at 4, so no step is skipped later.
    for (Value failure : {Value(false), Value()}) {
        store(4);
        calls_.clear();
        results_[5] = failure;
        platform::log::Capture log;
        VXVersion::init();
        EXPECT_EQ(calls_, (std::vector<std::string>{"fixture5"}));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(
            log.lines()[0],
            "WARNING : VXVersion : forwardToVersion - failed when running fixture #5! (current version: 4)");
        EXPECT_EQ(onDisk(), Value(4));
    }
    // The recorded results belong to the test object and outlive the restart; without clearing
    // them fixture 5 would fail again.
    results_.clear();
    calls_.clear();
    restart();
    boot();
    VXVersion::init();
    EXPECT_EQ(calls_, (std::vector<std::string>{"fixture5", "fixture6", "fixture7"}));
    EXPECT_EQ(onDisk(), Value(7));
}

TEST_F(VXVersionTest, InitialSetupThatFailsStoresNoVersionSoTheNextStartSetsUpAgain) {
    setupResult_ = false;
    platform::log::Capture log;
    VXVersion::init();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "WARNING : VXVersion : init - failed when running initial setup step #1!"}));
    // Because no version is stored, the next init again takes the path of a fresh install and
    // repeats the whole setup.
    EXPECT_EQ(VXVersion::getVersion(), Value());
    setupResult_ = Value();  // an operation that gives nothing has not failed
    VXVersion::init();
    EXPECT_EQ(calls_, (std::vector<std::string>{"setup", "setup"}));
    EXPECT_EQ(onDisk(), Value(7));
}

TEST_F(VXVersionTest, StepsMayBeOperationsAndInitialStepsWithoutAnOperationAreSkipped) {
    int direct = 0;
    auto op = platform::makeFunction([&](const Values&) {
        ++direct;
        return true;
    });
    // The first setup step names a function its module lacks and is passed over; the second is a
    // function in place of a record and is called directly. The fixture key is the text "3", not a
    // number.
    vxlibrary::publish(
        "configVXVersion",
        Table::record({{"version", 3},
                       {"initialSetup",
                        Table::list({Table::record({{"module", "test.Setup"}, {"init", "absent"}}), op})},
                       {"fixtures", Table::record({{"3", op}})}}));
    VXVersion::init();
    // One call, from the setup. Fixture 3 uses the same function but does not run on a fresh
    // install, or the count would be 2.
    EXPECT_EQ(direct, 1);
    EXPECT_TRUE(calls_.empty());
    // A stored version switches init to the fixtures, so only step 3 remains and it has to be
    // found under its text key.
    store(2);
    VXVersion::init();  // a configuration read from JSON has texts for keys
    EXPECT_EQ(direct, 2);
    EXPECT_EQ(onDisk(), Value(3));
}

TEST_F(VXVersionTest, ErrorsAndTheirTexts) {
    // ADD_FAILURE records the missing error and lets the later checks go on. Comparing with a
    // std::string compares the characters, not the pointers.
    auto expectError = [](const std::function<void()>& f, const std::string& text) {
        try {
            f();
            ADD_FAILURE() << "expected: " << text;
        } catch (const platform::LibraryError& e) {
            EXPECT_EQ(e.what(), text);
        }
    };
    // A module that lacks the function and a module that cannot be found raise different texts,
    // and both name what was looked for.
    expectError(
        [] {
            VXVersion::loadFixture(Table::record({{"module", "test.Fixtures"}, {"load", "nope"}}));
        },
        "ERROR : VXVersion : loadFixture - load method nope not found!");
    expectError(
        [] {
            VXVersion::loadFixture(Table::record({{"module", "test.Absent"}, {"load", "x"}}));
        },
        "ERROR : VXVersion : loadFixture - module \"test.Absent\" not found!");
    // A text is refused even when it reads as a number; there is no conversion.
    expectError([] { VXVersion::setVersion("7"); },
                "ERROR : VXVersion : setVersion - expected number on version (got stringinstead)!");
    store(4);
    results_[5] = true;
    // The published table is changed in place, so init meets a fixture 6 whose function does not
    // exist. Unlike a setup step without a function, this is an error.
    vxlibrary::global("configVXVersion")
        .asTable()
        ->get("fixtures")
        .asTable()
        ->set(6, Table::record({{"module", "test.Fixtures"}, {"load", "nope"}}));
    expectError([] { VXVersion::init(); }, "ERROR : VXVersion : loadFixture - load method nope not found!");
    // Step 5 succeeded and was stored before step 6 raised, so a later run would resume at 6.
    EXPECT_EQ(onDisk(), Value(5));  // not advanced past the step that raised
    // Publishing nil takes the configuration away, and init then raises an error instead of
    // treating it as nothing to do.
    vxlibrary::publish("configVXVersion", Value());
    expectError([] { VXVersion::init(); }, "ERROR : VXVersion : init - configVXVersion not found!");
}
