/*
 * Checks the item lookups against databases prepared in different ways: a copy of the shipped one,
 * an empty one filled row by row, one that createDB builds from JSON documents, and a file that is
 * no database at all. Each test gets its own runtime first, and the database file has to be in
 * place before ItemDBManager::load(), which opens or creates it. Lookups hand back iterators that
 * are drained into lists of ids and compared with the expected ones, sorted first where the order
 * is not part of the promise. Item::itemClass() holds the connection the lookups run on, so tests
 * that add or dump rows through it see the same data.
 */
#include "ItemsManager/ItemDBManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ItemsManager/ItemsTable.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXDB.hpp"

using ItemsManager::Item;
using ItemsManager::ItemDBManager;
using ItemsManager::ItemIterator;
using platform::Table;
using platform::Value;

namespace {

// Calls the iterator until it yields null and keeps the order of delivery, which the order tests
// depend on. An iterator with no items gives an empty vector.
std::vector<std::string> ids(ItemIterator it) {
    std::vector<std::string> out;
    while (auto item = it()) out.push_back(item->id());
    return out;
}

// Compares byte by byte, so expected lists must be written in that order: "kHat11Color01" would
// come before "kHat1Color01", because '1' sorts before 'C'. Taking the vector by value lets
// callers pass a temporary.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Turns a throw into its message so that a test can compare the text. Only exceptions derived from
// std::exception are caught; others go on to the test framework.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Rows in the order of their primary key, each column's value as the database holds it.
std::vector<std::string> dumpItems(platform::Database& db) {
    std::vector<std::string> out;
    // The fixed order makes two dumps comparable as plain vectors. SELECT * includes persistentId,
    // so two databases match only when their rows carry the same keys as well as the same
    // contents.
    auto st = db.prepare("SELECT * FROM items ORDER BY persistentId");
    while (st.step()) out.push_back(platform::json::encode(st.row()));
    return out;
}

}  // namespace

// The shipped database, copied as the data versions copy it at a first start.
class ShippedItemsTest : public test::RuntimeFixture {
  protected:
    // The copy must come before load(), or load() would find no data.db and start with an empty
    // table. If the copy fails, the fatal assertion ends SetUp and the test body does not run.
    void SetUp() override {
        RuntimeFixture::SetUp();
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        items_ = ItemDBManager::load();
    }
    std::shared_ptr<ItemDBManager> items_;
};

// Covers hits and misses: an unknown level gives an iterator with nothing in it, while an unknown
// id gives a null item.
TEST_F(ShippedItemsTest, LookupsByLevelIdAndGroup) {
    EXPECT_EQ(sorted(ids(items_->getItemsForLevel(20))), (std::vector<std::string>{"kTail1Color01"}));
    EXPECT_TRUE(ids(items_->getItemsForLevel(99)).empty());
    EXPECT_EQ(sorted(ids(items_->getItemsForGroup("kHat1"))),
              (std::vector<std::string>{"kHat1Color01", "kHat1Color02"}));
    EXPECT_EQ(ids(items_->getItemsForID("kGlasses1Color01")), (std::vector<std::string>{"kGlasses1Color01"}));
    EXPECT_EQ(items_->getItemForID("kNoSuchItem"), nullptr);

    auto hat = items_->getItemForID("kHat1Color02");
    // Fatal, because the lines below dereference the item.
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->category(), "kSkinCategoryHat");
    EXPECT_FALSE(hat->isIcon());
    EXPECT_EQ(hat->price(), 120);
    EXPECT_EQ(hat->unlockLevel(), 6);
    EXPECT_EQ(hat->unlockProduct(), "kHat1Color02Unlock");
    ASSERT_NE(hat->insertPaths(), nullptr);
    EXPECT_EQ(hat->insertPaths()->at(1), Value("Hat"));
    ASSERT_NE(hat->elementInfo(), nullptr);
    EXPECT_EQ(hat->elementInfo()->get("id"), Value("kAvatarElementImage"));
    // A column without a value reads as null, not as an empty table. The plain table of this same
    // item is one entry shorter for that reason.
    EXPECT_EQ(hat->iconElementInfo(), nullptr);
}

// The range is inclusive at both ends, and the category list is optional: without it, items of
// every category are returned. A range holding no items, such as 23 to 39, is empty and no error.
TEST_F(ShippedItemsTest, LevelRangeIncludesBothEndsAndFiltersByCategory) {
    // Levels 12 and 20 are both in.
    EXPECT_EQ(sorted(ids(items_->getItemsForBetweenUnlockLevels(12, 20))),
              (std::vector<std::string>{"kBody1Color06", "kTail1Color01", "kTail2Color01"}));
    // Unlevelled items (the remove cells) never are.
    EXPECT_EQ(
        sorted(
            ids(items_->getItemsForBetweenUnlockLevels(1, 5, {"kSkinCategoryHat", "kSkinCategoryGlasses"}))),
        (std::vector<std::string>{"kGlasses1Color01", "kGlasses2Color01", "kGlasses3Color01", "kHat1Color01",
                                  "kHat2Color01", "kHat2Color02", "kHat3Color01", "kHat4Color01"}));
    EXPECT_TRUE(ids(items_->getItemsForBetweenUnlockLevels(23, 39)).empty());
}

// The range lookup returns its items in a drawn order, and the draw comes from the runtime's
// random generator, so the same seed gives the same order.
TEST_F(ShippedItemsTest, LevelRangeOrderFollowsTheSeededGenerator) {
    auto first = ids(items_->getItemsForBetweenUnlockLevels(1, 6));
    std::vector<std::vector<std::string>> orders{first};
    // Five further draws instead of one, since two shuffles may agree by chance. The first entry
    // is compared with itself and never differs; one different order among the rest is enough.
    for (int i = 0; i < 5; ++i) orders.push_back(ids(items_->getItemsForBetweenUnlockLevels(1, 6)));
    EXPECT_TRUE(std::any_of(orders.begin(), orders.end(), [&](const auto& o) { return o != first; }));

    rt().random().seed(12345);
    auto again = ids(items_->getItemsForBetweenUnlockLevels(1, 6));
    // Seeded again because the call above has moved the generator on; without this the second
    // order would come from later numbers.
    rt().random().seed(12345);
    EXPECT_EQ(ids(items_->getItemsForBetweenUnlockLevels(1, 6)), again);
}

// The lists are compared unsorted, because the order is part of the result here. "kHat9Color02"
// after "kHat26Color6" shows that it is not sorted by name.
TEST_F(ShippedItemsTest, IconsOfACategory) {
    // One icon item a group, the remove cell's group included, in the documents' order.
    EXPECT_EQ(ids(items_->getIconsForCategory("kSkinCategoryHat")),
              (std::vector<std::string>{"kHat1Color01", "kHat2Color01", "kHat3Color01", "kHat4Color01",
                                        "kHat5Color01", "kHat6Color01", "kHat7Color01", "kHat8Color01",
                                        "kHat11Color01", "kHat18Color28", "kHat21Color2", "kHat22Color6",
                                        "kHat26Color6", "kHat9Color02", "kHatUnequip"}));
    EXPECT_EQ(ids(items_->getIconsForCategory("kSkinCategoryWall")),
              (std::vector<std::string>{"kWall1Color01", "kWall2Color01", "kWall3Color01", "kWall4Color01",
                                        "kWall5Color01"}));
    EXPECT_TRUE(ids(items_->getIconsForCategory("kSkinCategoryNoSuch")).empty());
}

TEST_F(ShippedItemsTest, PlainTableHoldsThe13AttributesButThePrimaryKey) {
    auto hat = items_->getItemForID("kHat1Color02");
    ASSERT_NE(hat, nullptr);
    EXPECT_TRUE(hat->persistentId().isNumber());
    auto plain = hat->toPlainTable();
    EXPECT_FALSE(plain->has("persistentId"));
    // The item class stores 14 attributes; leaving out persistentId makes 13, and an attribute
    // without a value gets no entry, which makes 12.
    EXPECT_EQ(plain->size(), 12u);  // iconElementInfo is absent for this item
    EXPECT_EQ(plain->get("iconAvatar"), Value("kIconAvatarHead"));
    EXPECT_EQ(plain->get("isIcon"), Value(false));
    EXPECT_EQ(plain->get("insertPaths"), hat->get("insertPaths"));
    EXPECT_TRUE(plain->get("insertPaths").asTable()->isPureList());

    // Every declared attribute other than the key has a place in it.
    std::set<std::string> names;
    // Collected into a set, so the count below is of distinct names, with persistentId among them.
    for (const auto& a : Item::itemClass()->storedAttributes()) names.insert(a);
    EXPECT_EQ(names.size(), 14u);
    plain->forEach(
        [&](const Value& k, const Value&) { EXPECT_TRUE(names.count(k.asString())) << k.toString(); });
}

// After the exit event a lookup throws instead of opening the database again. The manager itself
// outlives the connection, and load() still returns the same object.
TEST_F(ShippedItemsTest, TheExitEventClosesTheSharedConnection) {
    ASSERT_NE(Item::itemClass()->connection(), nullptr);
    rt().dispatchSystemEvent(platform::kApplicationExit);
    EXPECT_EQ(Item::itemClass()->connection(), nullptr);
    EXPECT_EQ(errorOf([&] { (void)items_->getItemForID("kHat1Color01"); }), "No connection for class Item");
    EXPECT_EQ(ItemDBManager::load(), items_);  // loaded once per runtime
}

// An empty data.db, filled row by row with the values under test.
class ItemRowsTest : public test::RuntimeFixture {
  protected:
    // No database is copied, so load() creates data.db with an empty table. db_ is the connection
    // the lookups use too, which makes a row visible to them as soon as it is inserted.
    void SetUp() override {
        RuntimeFixture::SetUp();
        items_ = ItemDBManager::load();
        db_ = Item::itemClass()->connection();
    }
    // Binds each value as it is given, so tests can store text where a number is expected. A price
    // or level left out is stored as NULL. "group" is quoted because it is an SQL keyword, and
    // persistentId is left for the database to fill.
    void row(const std::string& id, const std::string& group, const std::string& category,
             const Value& isIcon, const Value& price = Value(), const Value& unlockLevel = Value()) {
        (void)db_->run(
            "INSERT INTO items (id, \"group\", category, isIcon, price, unlockLevel, insertPaths) VALUES (?, "
            "?, ?, ?, "
            "?, ?, ?)",
            {id, group, category, isIcon, price, unlockLevel, "[\"Hat\"]"});
    }
    std::shared_ptr<ItemDBManager> items_;
    std::shared_ptr<platform::Database> db_;
};

TEST_F(ItemRowsTest, LoadingCreatesTheTableInAnEmptyDatabase) {
    EXPECT_TRUE(platform::Files::exists(vxlibrary::VXDB::path()));
    auto st = db_->prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.row()->get("name"), Value("items"));
    // find() gives an iterator and the second pair of parentheses takes its first item, which is
    // null for an empty table.
    EXPECT_EQ(Item::itemClass()->find()(), nullptr);
    EXPECT_EQ(items_->getItemForID("anything"), nullptr);
}

// The two readings of isIcon differ. The category lookup compares the stored text with "true"
// exactly, whereas isIcon() also accepts "True", so the row "capital" calls itself an icon but is
// not listed as one.
TEST_F(ItemRowsTest, OnlyTheExactLowerCaseTrueMakesAnIcon) {
    row("lower", "g", "kSkinCategoryHat", "true");
    row("capital", "g", "kSkinCategoryHat", "True");
    row("no", "g", "kSkinCategoryHat", "false");
    EXPECT_EQ(ids(items_->getIconsForCategory("kSkinCategoryHat")), (std::vector<std::string>{"lower"}));
    EXPECT_TRUE(items_->getItemForID("capital")->isIcon());
    EXPECT_FALSE(items_->getItemForID("no")->isIcon());
}

TEST_F(ItemRowsTest, PricesAreReadFromText) {
    row("twelve", "g", "c", "false", "12");
    row("word", "g", "c", "false", "a dozen");
    row("spaced", "g", "c", "false", " 7.5 ");
    row("none", "g", "c", "false");
    EXPECT_EQ(items_->getItemForID("twelve")->get("price"), Value(12));
    EXPECT_EQ(items_->getItemForID("word")->get("price"), Value(0));
    EXPECT_EQ(items_->getItemForID("spaced")->get("price"), Value(7.5));
    EXPECT_TRUE(items_->getItemForID("none")->get("price").isNil());
}

TEST_F(ItemRowsTest, NamesWithQuotesMatchLikeAnyOther) {
    // Holds both kinds of quote. Pasted into the statement, the apostrophe would end the string
    // and OR 1=1 would match the other row as well; bound as a value, it matches only itself.
    const std::string category = "kSkin\"Category' OR 1=1 --";
    const std::string group = "it's \"the\" group";
    row("a", group, category, "true", Value(), 3);
    // Shares level and icon flag with the first row, so a lookup that ignored the category or
    // group would return it and fail the test.
    row("b", "plain", "plain", "true", Value(), 3);
    EXPECT_EQ(ids(items_->getIconsForCategory(category)), (std::vector<std::string>{"a"}));
    EXPECT_EQ(ids(items_->getItemsForGroup(group)), (std::vector<std::string>{"a"}));
    EXPECT_EQ(ids(items_->getItemsForBetweenUnlockLevels(1, 5, {category})), (std::vector<std::string>{"a"}));
    // A beginning of the group's name finds nothing: names are compared whole.
    EXPECT_TRUE(ids(items_->getItemsForGroup("it's")).empty());
}

// The insert accepts both values; the error comes when the item is read, and its message names the
// column in quotes. One case is text in a number column, the other is text that is not valid JSON.
TEST_F(ItemRowsTest, AValueOfTheWrongTypeFailsTheLookup) {
    row("level", "g", "c", "true", Value(), "three");
    std::string error = errorOf([&] { (void)items_->getItemForID("level"); });
    EXPECT_NE(error.find("'unlockLevel'"), std::string::npos) << error;
    (void)db_->run("INSERT INTO items (id, elementInfo) VALUES (?, ?)", {"element", "{broken"});
    error = errorOf([&] { (void)items_->getItemForID("element"); });
    EXPECT_NE(error.find("'elementInfo'"), std::string::npos) << error;
}

// createDB reads the skins documents of the resource folder; here the source tree's.
class CreateItemsTest : public test::RuntimeFixture {
  protected:
    void customise(platform::RuntimeOptions& o) override { o.resourceFolder = ZUU_SOURCE_DIR; }
};

TEST_F(CreateItemsTest, CreateDBFillsTheTableAsTheShippedDatabaseHasIt) {
    auto items = ItemDBManager::load();
    // The table starts empty, as no database was copied into this runtime's documents folder.
    items->createDB();
    auto shipped =
        platform::Database::open(std::filesystem::path(ZUU_TEST_RESOURCE_DIR) / "assets" / "productsDB.db");
    auto built = dumpItems(*Item::itemClass()->connection());
    // Two empty dumps would be equal too, so this makes sure that there is something to compare.
    EXPECT_FALSE(built.empty());
    EXPECT_EQ(built, dumpItems(*shipped));
}

// Body and Hat can be read and Clothes cannot, yet the table stays empty. createDB therefore has
// to read its documents before it inserts the first row, so that a failure leaves no half-filled
// table.
TEST_F(CreateItemsTest, AMissingDocumentStopsCreateDBBeforeAnyRow) {
    auto resources = test::freshFolder("resources");
    std::filesystem::create_directories(resources / "assets" / "Data");
    for (const char* name : {"assets/Data/SkinsBody.json", "assets/Data/SkinsHat.json"})
        std::filesystem::copy_file(std::filesystem::path(ZUU_SOURCE_DIR) / name, resources / name);
    // Ends the old runtime before the new one is built. The assignment below would otherwise
    // construct the second while the first still exists.
    runtime_.reset();
    platform::RuntimeOptions o;
    // Keeps the test's own data folder; only the resources change.
    o.documentsFolder = dataDir();
    o.resourceFolder = resources;
    runtime_ = std::make_unique<platform::Runtime>(o);

    auto items = ItemDBManager::load();
    EXPECT_EQ(errorOf([&] { items->createDB(); }),
              "ERROR : ItemDBManager : createDB - cannot read assets/Data/SkinsClothes.json");
    EXPECT_TRUE(dumpItems(*Item::itemClass()->connection()).empty());
}

class DamagedDatabaseTest : public test::RuntimeFixture {};

// An unusable file is moved to data.db.corrupt with its bytes unchanged, exactly one warning is
// logged, and the shipped database takes its place.
TEST_F(DamagedDatabaseTest, AFileThatIsNoDatabaseIsKeptAsideAndCopiedAfreshFromTheShippedOne) {
    const std::string junk(4096, 'x');
    ASSERT_TRUE(platform::Files::writeAtomic(vxlibrary::VXDB::path(), junk));
    // Must exist before load(), which is where the warning is logged.
    platform::log::Capture capture;
    auto items = ItemDBManager::load();
    ASSERT_EQ(capture.lines().size(), 1u) << capture.text();
    // rfind with position 0 matches only at the start, so this checks the beginning of the line
    // and leaves the reason in the parentheses open.
    EXPECT_EQ(capture.lines()[0].rfind("WARNING : VXDB : ensureUsable - data.db is unusable (", 0), 0u);
    EXPECT_EQ(platform::Files::read(dataDir() / "data.db.corrupt"), junk);
    // Tells a fresh copy from a newly created empty table, where this item would be missing.
    EXPECT_NE(items->getItemForID("kHat1Color01"), nullptr);
}
