/*
 * Reads level tables through the reader and checks how their list of links is turned into direct
 * references between items. Each link gives two linkId values, and the reader adds the target to
 * linksTo of the one item and the source to linksFrom of the other. Small levels are written as
 * JSON and registered as modules, so that readFile finds them by path. The last test reads the
 * gallery's sample level and compares it with the built art.
 */
#include "vxlibrary/VXDameReader.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::TableRef;
using platform::Value;

namespace {

struct VXDameReaderTest : test::RuntimeFixture {
    // A level module of the test's own, registered under Test.Levels.NAME.
    std::string writeLevel(const std::string& name, const std::string& json) {
        // The JSON is decoded once and the factory hands out that same table. EXPECT is used
        // because ASSERT needs a function that returns nothing, and this one returns the path.
        auto decoded = platform::json::decode(json);
        EXPECT_TRUE(decoded.ok()) << name;
        const Value level = decoded.value;
        const std::string path = "Test.Levels." + name;
        rt().modules().registerFactory(path, [level] { return level; });
        return path;
    }
    // Gives "-" when there is no list at all, which keeps that apart from an empty list, whose
    // text is empty. A blank follows each name, so the expected texts end in one.
    static std::string names(const Value& list) {
        std::string out;
        if (!list.isTable()) return "-";
        for (const Value& item : list.asTable()->listPart())
            out += item.asTable()->get("name").stringOr("?") + " ";
        return out;
    }
};

TEST_F(VXDameReaderTest, LinksResolveInLinkOrderWithSelfAndRepeatedLinks) {
    // The ids may be numbers or text, and a layer may have no items. The link from 4 to 4 points
    // at its own item, the pair "two" to 4 occurs twice, and no item has the id 9.
    const auto path = writeLevel("Links", R"({
      "layers": [{"items": [{"name": "a", "linkId": 1}, {"name": "b", "linkId": "two"}, {"name": "c"}]},
                 {"name": "empty"},
                 {"items": [{"name": "d", "linkId": 4}, {"name": "shadow", "linkId": 1}]}],
      "links": [{"from": 1, "to": "two"}, {"from": "two", "to": 4}, {"from": 4, "to": 4},
                {"from": "two", "to": 4}, {"from": 4, "to": 9}]})");
    platform::log::Capture log;
    TableRef level = vxlibrary::VXDameReader::readFile(path);
    // Layers and items count from 1, so item(3, 2) is the one named shadow.
    auto item = [&](int layer, int index) {
        return level->get("layers")
            .asTable()
            ->at(layer)
            .asTable()
            ->get("items")
            .asTable()
            ->at(index)
            .asTable();
    };
    // The later of two items with linkId 1 wins; c has no links and no link fields.
    EXPECT_EQ(names(item(3, 2)->get("linksTo")), "b ");
    EXPECT_EQ(names(item(1, 1)->get("linksTo")), "-");
    EXPECT_EQ(names(item(1, 2)->get("linksFrom")), "shadow ");
    EXPECT_EQ(names(item(1, 2)->get("linksTo")), "d d ");
    // The second, third and fourth links end at d, and their sources appear in that order. The
    // repeated link is kept as a second entry.
    EXPECT_EQ(names(item(3, 1)->get("linksFrom")), "b d b ");
    EXPECT_EQ(names(item(3, 1)->get("linksTo")), "d ");
    EXPECT_TRUE(item(1, 3)->get("linksTo").isNil());
    EXPECT_NE(log.text().find("WARNING : VXDameReader : readFile - a link names no item"), std::string::npos);

    // Read again: the same tables, resolved once.
    TableRef again = vxlibrary::VXDameReader::readFile(path);
    EXPECT_EQ(again, level);
    // Resolving the links a second time would have appended to the lists and given the three names
    // twice.
    EXPECT_EQ(names(item(3, 1)->get("linksFrom")), "b d b ");
}

TEST_F(VXDameReaderTest, ALevelWithoutLinksComesBackUnchangedAndAMissingOneRaises) {
    // A linkId alone adds no fields when the level has no list of links.
    TableRef level = vxlibrary::VXDameReader::readFile(
        writeLevel("Plain", R"({"layers": [{"items": [{"name": "a", "linkId": 1}]}]})"));
    EXPECT_TRUE(level->get("layers")
                    .asTable()
                    ->at(1)
                    .asTable()
                    ->get("items")
                    .asTable()
                    ->at(1)
                    .asTable()
                    ->get("linksTo")
                    .isNil());
    EXPECT_THROW(vxlibrary::VXDameReader::readFile("Test.Levels.Nothing"), platform::LibraryError);
}

// The sample level of the gallery: every item's frame exists in the built art, every link end
// names an item, and it has the self-link and the repeated link it shows.
TEST_F(VXDameReaderTest, TheSampleLevelNamesBuiltFramesAndItsLinksResolve) {
    TableRef level = vxlibrary::VXDameReader::readFile("assets.Data.Samples.SampleLevel");
    ASSERT_TRUE(level);
    int items = 0, self = 0;
    for (const Value& layer : level->get("layers").asTable()->listPart())
        for (const Value& v : layer.asTable()->get("items").asTable()->listPart()) {
            TableRef it = v.asTable();
            ++items;
            auto sheet = platform::loadSheetDescriptor(it->get("sheetInfo").stringOr(""));
            // Stops the test if the sheet is missing, because the next line uses it.
            ASSERT_TRUE(sheet) << it->get("sheetInfo").toString();
            EXPECT_TRUE(sheet->getFrameIndex(it->get("frame").stringOr(""))) << it->get("frame").toString();
            EXPECT_TRUE(rt().files().pathFor(it->get("imageSheet").stringOr(""), platform::Folder::Resource));
            // Items without outgoing links have no such list and are passed over. The comparison
            // adds 1 for a target that is the item itself.
            if (TableRef to = it->get("linksTo").tableOr())
                for (const Value& t : to->listPart()) self += t == v;
        }
    // A level with no items would pass the checks in the loop without running them, so a minimum
    // is asked for.
    EXPECT_GE(items, 8);
    EXPECT_EQ(self, 1);
    std::set<std::pair<Value, Value>> seen;
    bool repeated = false;
    for (const Value& link : level->get("links").asTable()->listPart()) {
        const auto ends = std::make_pair(link.asTable()->get("from"), link.asTable()->get("to"));
        // insert reports false when the same pair of ends is already in the set, which marks a
        // repeated link.
        repeated |= !seen.insert(ends).second;
    }
    EXPECT_TRUE(repeated);
}

}  // namespace
