/*
 * Exercises the VXUtil helpers that work without display objects: keys, random seeding,
 * proportions, printing, parsing, file copies and collision filters. The runtime behind rt()
 * supplies the random generator, the folders and the wall clock, and subclasses override customise
 * to change its options. Keys and seeding depend on VXUtil::load having run, and the debug
 * configuration is published ahead of it; the other helpers are called directly. Output and
 * failures are checked by their exact text, through a log capture or the caught error.
 */
#include "vxlibrary/VXUtil.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Folder;
using platform::Table;
using platform::Value;
using platform::Values;
namespace VXUtil = vxlibrary::VXUtil;
using VXUtil::CopyResult;

namespace {

// The stream is a temporary, so it is flushed and closed by the end of the statement and the
// content is on disk before the next call. Binary mode keeps the bytes unchanged.
void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Stream buffer iterators take raw bytes, including white space and zeros. A file that cannot be
// opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class VXUtilTest : public test::RuntimeFixture {};

TEST_F(VXUtilTest, ReleaseKeysCountPerGroup) {
    VXUtil::load();
    EXPECT_EQ(VXUtil::newKey("kSFXButton1"), Value(1));
    EXPECT_EQ(VXUtil::newKey("kSFXButton2"), Value(2));
    // Release keys count calls, not names: asking again for the first name gives a new number, so
    // a key must be kept by whoever made it.
    EXPECT_EQ(VXUtil::newKey("kSFXButton1"), Value(3));
    Value group = VXUtil::newKeyGroup("kGroupA");
    EXPECT_EQ(group, Value(1));
    EXPECT_EQ(VXUtil::newKeyGroup("kGroupB"), Value(2));
    // Each group has its own counter, so keys are unique only within their group.
    EXPECT_EQ(VXUtil::newKey("a", group), Value(1));
    EXPECT_EQ(VXUtil::newKey("b", group), Value(2));
    // A text serves as a group without having come from newKeyGroup.
    EXPECT_EQ(VXUtil::newKey("c", "named"), Value(1));
    // The ungrouped counter goes on from 3, untouched by the keys made in groups.
    EXPECT_EQ(VXUtil::newKey("d"), Value(4));
}

TEST_F(VXUtilTest, DebugKeysAreTheirNames) {
    vxlibrary::publish("configVX", Table::record({{"debug", true}}));
    VXUtil::load();
    EXPECT_EQ(VXUtil::newKey("kSFXButton1"), Value("kSFXButton1"));
    // In debug mode the group plays no part and a repeated name gives an equal key, the opposite
    // of the release counting.
    EXPECT_EQ(VXUtil::newKey("kSFXButton1", "group"), VXUtil::newKey("kSFXButton1"));
    EXPECT_EQ(VXUtil::newKeyGroup("kGroupA"), Value("kGroupA"));
}

TEST_F(VXUtilTest, DebugSwitchOffOrAbsentGivesReleaseKeys) {
    vxlibrary::publish("configVX", Table::record({{"debug", false}}));
    VXUtil::load();
    EXPECT_EQ(VXUtil::newKey("k"), Value(1));
}

TEST_F(VXUtilTest, KeysBeforeLoadFailClearly) {
    // Without load there is no key to give, and the call raises an error instead of returning nil
    // or a number that could clash later.
    EXPECT_THROW(VXUtil::newKey("k"), platform::LibraryError);
    EXPECT_THROW(VXUtil::newKeyGroup("g"), platform::LibraryError);
}

TEST_F(VXUtilTest, LoadSeedsFromTheReversedWallClockAndDiscardsFiveDraws) {
    // 1767225600000 ms reversed is "0000065227671": the first six characters give the seed 6.
    VXUtil::load();
    platform::Random expected(6);
    // The comparison generator has to skip the same five draws that load discards; only then do
    // the two sequences line up.
    for (int i = 0; i < 5; ++i) expected.uniform();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rt().random().uniform(), expected.uniform());

    VXUtil::load();  // loaded once: no second seeding
    // This is the ninth draw of the seed. A second seeding would have started over and given the
    // sixth again.
    EXPECT_EQ(rt().random().uniform(), expected.uniform());
}

class VXUtilSeedTest : public VXUtilTest {
    // The clock is in seconds, so the fraction .321 supplies the last three millisecond digits,
    // which come first once reversed.
    void customise(platform::RuntimeOptions& o) override { o.wallClockStart = 1767225654.321; }
};

TEST_F(VXUtilSeedTest, SeedTakesTheLowMillisecondDigitsFirst) {
    // 1767225654321 ms reversed: "1234565227671".
    VXUtil::load();
    platform::Random expected(123456);
    for (int i = 0; i < 5; ++i) expected.uniform();
    EXPECT_EQ(rt().random().uniform(), expected.uniform());
}

TEST_F(VXUtilTest, ProportionsFitAndFill) {
    struct Case {
        double w, h, iw, ih, fit, fill;
    };
    // Third column onwards is the image size and the expected factors. For 100 x 300 in 320 x 480
    // the ratios are 3.2 and 1.6: fit takes 1.6 so that nothing sticks out, fill takes 3.2 so that
    // nothing stays bare.
    const Case cases[] = {
        {320, 480, 640, 480, 0.5, 1},
        {320, 480, 100, 300, 1.6, 3.2},
        {260, 280, 260, 280, 1, 1},
        {78, 45, 39, 45, 1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(VXUtil::fitProportion(c.w, c.h, c.iw, c.ih), c.fit) << c.iw << "x" << c.ih;
        EXPECT_DOUBLE_EQ(VXUtil::fillProportion(c.w, c.h, c.iw, c.ih), c.fill) << c.iw << "x" << c.ih;
    }
}

// The quotes keep the number 5 and the text "5" apart, which a plain conversion to text would
// merge.
TEST_F(VXUtilTest, InjectiveToStringQuotesOnlyTexts) {
    EXPECT_EQ(VXUtil::injectiveToString(5), "5");
    EXPECT_EQ(VXUtil::injectiveToString("5"), "\"5\"");
    EXPECT_EQ(VXUtil::injectiveToString(26.1), "26.1");
    EXPECT_EQ(VXUtil::injectiveToString(Value()), "nil");
    EXPECT_EQ(VXUtil::injectiveToString(false), "false");
    auto t = Table::make();
    EXPECT_EQ(VXUtil::injectiveToString(t), Value(t).toString());
}

TEST_F(VXUtilTest, PrintTableMarksATableMetAgain) {
    auto t = Table::make();
    t->set("self", t);
    const std::string me = Value(t).toString();
    platform::log::Capture log;
    VXUtil::printTable(t);
    // A nested block is indented by the width of the prefix before its table: "  [self] => " has
    // 12 characters, so the closing brace stands at 12 and the entries at 14. The star marks the
    // table already being printed, which is what ends the recursion.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               me + " {",
                               "  [self] => " + me + " {",
                               "              *" + me,
                               "            }",
                               "}",
                           }));
    // The table refers to itself; clearing the entry breaks the cycle so that it can be released.
    t->set("self", Value());
}

TEST_F(VXUtilTest, PrintTableFormatsEntriesAndOptions) {
    auto inner = Table::record({{"deep", Table::record({{"z", 1}})}});
    auto skippedValue = Table::list({1});
    auto parent = Table::make();
    auto t = Table::make();
    t->set(1, "text");
    t->set(2, 3.5);
    t->set("flag", true);
    t->set("inner", inner);
    t->set("parent", parent);
    t->set("cache", skippedValue);
    const auto text = [](const auto& v) { return Value(v).toString(); };

    platform::log::Capture log;
    VXUtil::PrintTableOptions options;
    // The outer table is level one and "inner" level two, so "deep" gets its braces but its
    // content is replaced by the limit message.
    options.maxDepth = 2;
    // A skipped key hides the value altogether, while a skipped value still prints the table's own
    // text before the note.
    options.skipKeys = {"parent"};
    options.skipValues = {skippedValue};
    VXUtil::printTable(t, options);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               text(t) + " {",
                               "  [1] => \"text\"",
                               "  [2] => 3.5",
                               "  [flag] => true",
                               "  [inner] => " + text(inner) + " {",
                               "               [deep] => " + text(inner->get("deep").asTable()) + " {",
                               "                           (max depth limit reached)",
                               "                         }",
                               "             }",
                               "  [parent] => (skipped)",
                               "  [cache] => " + text(skippedValue) + "{ (skipped) }",
                               "}",
                           }));

    log.clear();
    // A value that is no table is printed as it is; a text gets no quotes here, unlike a text
    // inside a table.
    VXUtil::printTable("plain");
    VXUtil::printTable(12);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"plain", "12"}));
}

TEST_F(VXUtilTest, SplitFollowsTheLoaderRules) {
    using Pieces = std::vector<std::string>;
    struct Case {
        const char* text;
        Pieces pieces;
    };
    // An empty piece is dropped at the start and at the end but kept in the middle. For ".." the
    // first dot yields nothing, the second closes one empty piece, and the empty rest is dropped,
    // leaving one piece.
    const Case cases[] = {
        {"vxlibrary.VXStyle", {"vxlibrary", "VXStyle"}},
        {".a", {"a"}},
        {"a..b", {"a", "", "b"}},
        {"a.b.", {"a", "b"}},
        {"..", {""}},
        {"", {}},
        {"plain", {"plain"}},
    };
    for (const auto& c : cases) EXPECT_EQ(VXUtil::split(c.text, "."), c.pieces) << '"' << c.text << '"';
    // A longer separator is matched as a whole, so the single dash stays in its piece.
    EXPECT_EQ(VXUtil::split("a--b-c", "--"), (Pieces{"a", "b-c"}));
    EXPECT_THROW(VXUtil::split("a", ""), platform::LibraryError);
}

TEST_F(VXUtilTest, MakeTimeStampReadsTheZoneOffset) {
    const double newYear = 1767225600;  // 2026-01-01T00:00:00Z
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The offset is subtracted to reach UTC: 02:30 at +0230 and 19:00 the day before at -05:00 are
    // both midnight. The colon in the offset is optional, but the "T" and the offset itself are
    // required, and text that does not parse gives no value instead of zero.
    const Case cases[] = {
        {"2026-01-01T00:00:00+00:00", newYear},
        {"2026-01-01T02:30:00+0230", newYear},
        {"2025-12-31T19:00:00-05:00", newYear},
        {"2026-01-01T00:00:01.25+00:00", newYear + 1.25},
        {"2024-02-29T12:00:00+00:00", 1709208000},
        {"2026-01-01 00:00:00+00:00", std::nullopt},
        {"2026-01-01T00:00:00", std::nullopt},
        {"2026-13-01T00:00:00+00:00", std::nullopt},
        {"not a date", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(VXUtil::makeTimeStamp(c.text), c.value) << c.text;
}

TEST_F(VXUtilTest, SmallOperations) {
    // The trailing nil has to survive, since the number of values is part of the result.
    EXPECT_EQ(VXUtil::kfIdentity({1, "a", Value()}), (Values{1, "a", Value()}));
    VXUtil::kfEmpty({1, 2});
    EXPECT_EQ(VXUtil::minElement(Table::list({10001, 3, 7})), 3);
    // The search starts from 10000, so larger elements never win and an empty list gives that same
    // number. Callers cannot tell these cases from a real minimum of 10000.
    EXPECT_EQ(VXUtil::minElement(Table::list({20000})), 10000);
    EXPECT_EQ(VXUtil::minElement(Table::make()), 10000);

    Values seen;
    auto op = platform::makeFunction([&](const Values& args) -> Values {
        seen = args;
        return {"done"};
    });
    // Bound arguments come before those of the call. The nil in the middle keeps its place, so "d"
    // arrives fourth and not third.
    auto bound = VXUtil::bind(op, {"a", Value(), "c"});
    EXPECT_EQ((*bound)({"d"}), (Values{"done"}));
    EXPECT_EQ(seen, (Values{"a", Value(), "c", "d"}));
}

TEST_F(VXUtilTest, CopyFileResults) {
    const auto docs = rt().files().folder(Folder::Documents);
    const auto tmp = rt().files().folder(Folder::Temporary);
    // The length is given because the embedded zero would otherwise end the text after "binary": 6
    // + 1 + 5 + 1 = 13 bytes.
    const std::string content("binary\0bytes\xff", 13);
    writeFile(tmp / "source.db", content);
    writeFile(docs / "target.db", "old");

    EXPECT_EQ(VXUtil::copyFile("missing.db", Folder::Temporary, "target.db", Folder::Documents, true),
              CopyResult::SourceMissing);
    // The kept target is a result of its own and not a failure, so a caller can tell it from a
    // copy that went wrong.
    EXPECT_EQ(VXUtil::copyFile("source.db", Folder::Temporary, "target.db", Folder::Documents, false),
              CopyResult::TargetKept);
    EXPECT_EQ(readFile(docs / "target.db"), "old");
    EXPECT_EQ(VXUtil::copyFile("source.db", Folder::Temporary, "target.db", Folder::Documents, true),
              CopyResult::Copied);
    EXPECT_EQ(readFile(docs / "target.db"), content);
    EXPECT_EQ(VXUtil::copyFile("source.db", Folder::Temporary, "fresh.db", Folder::Documents),
              CopyResult::Copied);
    EXPECT_EQ(readFile(docs / "fresh.db"), content);
    // A finished copy must leave no ".copying" file beside the target.
    EXPECT_FALSE(std::filesystem::exists(docs / "fresh.db.copying"));
}

TEST_F(VXUtilTest, CopyFileFailuresPrintAndKeepTheTarget) {
    const auto docs = rt().files().folder(Folder::Documents);
    writeFile(docs / "source.db", "new");
    writeFile(docs / "target.db", "old");
    std::filesystem::create_directory(docs / "folder");

    platform::log::Capture log;
    // Missing folders in the target name are not created; the copy fails when the file is opened
    // for writing.
    EXPECT_EQ(
        VXUtil::copyFile("source.db", Folder::Documents, "no-such-folder/x.db", Folder::Documents, true),
        CopyResult::Failed);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"writeFileName open error!"});

    log.clear();
    // A folder exists, so it passes the check for a missing source and fails only when read. By
    // then the old target must not have been touched, even though overwriting was allowed.
    EXPECT_EQ(VXUtil::copyFile("folder", Folder::Documents, "target.db", Folder::Documents, true),
              CopyResult::Failed);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"read error!"});
    EXPECT_EQ(readFile(docs / "target.db"), "old");
    EXPECT_FALSE(std::filesystem::exists(docs / "target.db.copying"));
}

TEST_F(VXUtilTest, FileNamesStayInsideTheirFolder) {
    writeFile(rt().files().folder(Folder::Documents) / "here.json", "{}");
    EXPECT_TRUE(VXUtil::doesFileExist("here.json", Folder::Documents));
    EXPECT_FALSE(VXUtil::doesFileExist("absent.json", Folder::Documents));
    // A name that climbs out of the folder raises an error instead of returning false, so it
    // cannot be mistaken for an absent file. The explicit try is there to check the text.
    try {
        (void)VXUtil::doesFileExist("../here.json", Folder::Documents);
        FAIL() << "expected an error";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : VXUtil : doesFileExist - unsafe file name \"../here.json\"");
    }
    // An absolute path is refused as well, and the target name is checked just as the source name
    // is.
    EXPECT_THROW((void)VXUtil::copyFile("here.json", Folder::Documents, "/tmp/x", Folder::Documents, true),
                 platform::LibraryError);
}

TEST_F(VXUtilTest, CollisionFiltersGoOnNewShapeRecords) {
    auto outline = Table::list({0, 0, 10, 0, 10, 10});
    auto box = Table::record({{"density", 2}, {"shape", outline}});
    auto ball = Table::record({{"radius", 5}, {"filter", "old"}});
    const Value filter(Table::record({{"categoryBits", 2}, {"maskBits", 3}}));
    // Each result is a shallow copy with the filter set on it. Ball already has one, which is
    // replaced in the copy only, so the same shape tables can be used again with another filter.
    auto shapes = VXUtil::setCollisionFilterForShapes(filter, {box, ball});
    ASSERT_EQ(shapes->length(), 2u);
    auto first = shapes->at(1).asTable();
    EXPECT_NE(first, box);
    EXPECT_EQ(first->get("density"), Value(2));
    EXPECT_EQ(first->get("shape"), Value(outline)) << "sub-tables are shared";
    EXPECT_EQ(first->get("filter"), filter);
    EXPECT_FALSE(box->has("filter")) << "the given shape is left alone";
    EXPECT_EQ(shapes->at(2).asTable()->get("radius"), Value(5));
    EXPECT_EQ(shapes->at(2).asTable()->get("filter"), filter);
    EXPECT_EQ(ball->get("filter"), Value("old"));
    try {
        (void)VXUtil::setCollisionFilterForShapes(filter, {box, nullptr});
        ADD_FAILURE() << "no error";
    } catch (const platform::LibraryError& e) {
        // Shapes are counted from one in the text, as in the list, so the second element is shape
        // 2.
        EXPECT_STREQ(e.what(), "ERROR : VXUtil : setCollisionFilterForShapes - shape 2 is not a table");
    }
}

// The seed comes with a flag saying that it was asked for.
class VXUtilGivenSeedTest : public VXUtilTest {
    void customise(platform::RuntimeOptions& o) override {
        o.seed = 42;
        o.seedGiven = true;
    }
};

TEST_F(VXUtilGivenSeedTest, ASeedAskedForTakesThePlaceOfTheWallClock) {
    VXUtil::load();
    platform::Random expected(42);
    // A given seed changes only the starting point; the five draws are discarded all the same.
    for (int i = 0; i < 5; ++i) expected.uniform();
    EXPECT_EQ(rt().random().uniform(), expected.uniform());
}
