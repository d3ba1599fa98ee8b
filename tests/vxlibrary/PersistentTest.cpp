/*
 * Runs persistent classes against a database and checks both directions of the mapping: what a
 * save leaves in the columns and what a finder makes of a row. The base fixture declares Record,
 * connects it and creates its table by hand, so attributes and columns have to be kept in step;
 * the relation fixture adds Author and Book on the same connection. A typical test builds an
 * object in memory, saves it, reads the raw column with plain SQL, then loads the row again.
 * Finders hand back a callable that gives one object per call and null at the end.
 */
#include "vxlibrary/Persistent.hpp"

#include <gtest/gtest.h>

#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXTable.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::PersistentClass;
using vxlibrary::PersistentObject;

namespace {

// A class over every stored type, on a private in-memory database.
class PersistentTest : public test::RuntimeFixture {
  protected:
    // The steps build on each other: the class has to be connected before db_ can run SQL, and the
    // table has to exist before a test saves a record.
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXDB::load();
        cls_ = PersistentClass::persistent("Record");
        // Only flag and data coerce. name and count take a value of their own type or fail, which
        // the wrong-type test relies on when it gives count the text "12".
        cls_->has_p("name", {.isa = "string"})
            .has_p("flag", {.isa = "bool", .coerce = true})
            .has_p("data", {.isa = "serializable", .coerce = true})
            .has_p("count", {.isa = "number"});
        db_ = cls_->establish_connection();
        // flag has no column type, so SQLite applies no conversion to it: the text "false" stays
        // text and the number 5 stays a number. With TEXT, the 5 written by the wrong-type test
        // would come back as "5". The extra column is left out of the class declaration on
        // purpose.
        db_->exec(
            "CREATE TABLE record (id INTEGER PRIMARY KEY, name TEXT, flag, data TEXT, count INTEGER, "
            "extra "
            "TEXT)");
    }

    // The raw column as the database holds it.
    Value column(double id, const char* name) {
        // A missing row gives an empty Value, and a NULL column reads as nil too, so a nil result
        // alone does not prove that the row exists.
        auto st = db_->prepare("SELECT * FROM record WHERE id = ?", {id});
        return st.step() ? st.row()->get(name) : Value();
    }
    // An empty table counts as 0, while -1 means that the query itself gave no row, so the two
    // cannot be mixed up.
    std::int64_t rowCount() {
        auto st = db_->prepare("SELECT count(*) AS n FROM record");
        return st.step() ? st.row()->get("n").asInteger() : -1;
    }

    std::shared_ptr<PersistentClass> cls_;
    // The connection that cls_ itself uses, so raw statements here see what the class has just
    // written, and the class sees raw changes.
    std::shared_ptr<platform::Database> db_;
};

// Turns a failure into its message so that a test can compare the text. Only exceptions derived
// from std::exception are caught; another type would leave the helper and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Table names are the class name in lower case with dots turned into underscores. A table name
// given in the options is lowered too, so MyItems becomes myitems, but a given primary key keeps
// its case and is declared as a number attribute.
TEST_F(PersistentTest, TableNamesAndPrimaryKeys) {
    EXPECT_EQ(cls_->tableName(), "record");
    EXPECT_EQ(cls_->primaryKeyName(), "id");
    EXPECT_EQ(cls_->storedAttributes().front(), "id");
    EXPECT_EQ(PersistentClass::persistent("Shop.Special.Offer")->tableName(), "shop_special_offer");
    auto items =
        PersistentClass::persistent("Thing", {.primary_key = "persistentId", .table_name = "MyItems"});
    EXPECT_EQ(items->tableName(), "myitems");
    EXPECT_EQ(items->attribute("persistentId")->options.isa, "number");
    // Looking a class up by name gives the same shared object that the declaration returned, and
    // null rather than an error for an unknown name.
    EXPECT_EQ(PersistentClass::named("Thing"), items);
    EXPECT_EQ(PersistentClass::named("Nothing"), nullptr);
}

TEST_F(PersistentTest, SavingANewObjectInsertsThenUpdatesTheSameRow) {
    std::vector<std::string> statements;
    // The trace is set before the first save, so the two statements counted at the end are
    // everything both saves sent. The checks through db_ in between are not traced.
    vxlibrary::setPersistentTrace([&](std::string_view mark, std::string_view sql) {
        EXPECT_EQ(mark, "#");
        statements.emplace_back(sql);
    });
    auto o = cls_->newObject(Table::record({{"name", "first"}}));
    EXPECT_FALSE(o->isStored());
    // The first save inserts, returns the new key and also stores it in the object. From then on
    // the object counts as stored, which is what turns the next save into an update.
    Value id = cls_->save(*o);
    EXPECT_EQ(id, Value(1));
    EXPECT_EQ(o->primaryKey(), Value(1));
    EXPECT_TRUE(o->isStored());

    o->set("name", "second");
    EXPECT_EQ(cls_->save(*o), Value(1));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(column(1, "name"), Value("second"));

    // Values travel as parameters only; names are quoted identifiers.
    ASSERT_EQ(statements.size(), 2u);
    // Only attributes that hold a value are listed. The object has just a name, so the key is left
    // for the database to assign, and flag, data and count do not appear.
    EXPECT_EQ(statements[0], "INSERT INTO \"record\" (\"name\") VALUES (?)");
    // The key is both written and used to pick the row, so this statement takes three parameters:
    // 1, "second" and 1 again.
    EXPECT_EQ(statements[1], "UPDATE \"record\" SET \"id\" = ?, \"name\" = ? WHERE \"id\" = ?");
}

// A boolean is written as the word, not as 0 or 1, so code that reads the table directly has to
// compare text.
TEST_F(PersistentTest, BooleansAreStoredAsTextAndReadCaseBlind) {
    auto o = cls_->create(Table::record({{"flag", false}}));
    EXPECT_EQ(column(1, "flag"), Value("false"));
    // The first call builds the finder and the second fetches a row. A number given to find is
    // taken as the primary key, whereas a string is taken as a condition.
    EXPECT_EQ(cls_->find(1.0)()->get("flag"), Value(false));
    (void)cls_->create(Table::record({{"flag", true}}));
    EXPECT_EQ(column(2, "flag"), Value("true"));

    struct Case {
        const char* text;
        bool expected;
    };
    // Only the word "true", in whatever case, reads as true. Other text such as "yes" or "1" reads
    // as false and raises no error.
    for (const Case& c : {Case{"true", true}, Case{"TRUE", true}, Case{"tRuE", true}, Case{"false", false},
                          Case{"yes", false}, Case{"1", false}, Case{"", false}}) {
        (void)db_->run("UPDATE record SET flag = ? WHERE id = 1", {c.text});
        // The row was changed behind the class's back, so this also shows that find builds its
        // object from the table and not from the one created earlier.
        EXPECT_EQ(cls_->find(1.0)()->get("flag"), Value(c.expected)) << c.text;
    }
}

TEST_F(PersistentTest, ListsMapsQuotesAndBackslashesSurviveARoundTrip) {
    auto data =
        platform::json::decode(R"([{"name":"kCreditCoins","quantity":50},{"name":"it's \"x\"","q":[1,2.5]}])")
            .value.asTable();
    // Mixes single and double quotes, backslashes and an SQL comment mark. Pasted into a
    // statement, it would end the literal early; as a bound parameter it comes back character for
    // character.
    const std::string name = "O'Brien \\ \"the\" \\\\ second; --";
    auto saved = cls_->create(Table::record({{"name", name}, {"data", data}, {"count", 73.2}}));
    // A serializable attribute lies in its column as the JSON text of the table, so the column
    // equals what encode gives for the same data.
    EXPECT_EQ(column(1, "data"), Value(platform::json::encode(data)));

    auto back = cls_->find_by("name", name)();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isStored());
    EXPECT_EQ(back->get("name"), Value(name));
    // The count column is declared INTEGER, but SQLite keeps a number with a fraction as a real
    // there, so 73.2 is not rounded.
    EXPECT_EQ(back->get("count"), Value(73.2));
    ASSERT_TRUE(back->get("data").isTable());
    // The loaded table was decoded from text, so the two are compared by content.
    EXPECT_TRUE(vxlibrary::VXTable::compare(back->get("data").asTable(), data));
}

TEST_F(PersistentTest, AbsentValuesAreNotWrittenAndUndeclaredColumnsAreIgnored) {
    (void)cls_->create(Table::record({{"name", "n"}, {"unknown", "ignored"}}));
    // Attributes without a value stay out of the INSERT, and their columns take the database
    // default, here NULL, which reads back as nil.
    EXPECT_TRUE(column(1, "flag").isNil());
    EXPECT_TRUE(column(1, "data").isNil());
    (void)db_->run("UPDATE record SET extra = ? WHERE id = 1", {"not declared"});
    auto o = cls_->find(1.0)();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->get("flag").isNil());
    EXPECT_TRUE(o->get("extra").isNil());
    // The three paths differ: creation drops an undeclared key silently, get gives nil for an
    // undeclared column, but set throws and names the attribute.
    EXPECT_NE(errorOf([&] { o->set("extra", "x"); }).find("no attribute 'extra'"), std::string::npos);
}

TEST_F(PersistentTest, FindersYieldEveryMatchThenNothing) {
    // Creating from a list returns the objects in the order given, so the third one carries key 3.
    auto made = cls_->create({Table::record({{"name", "a"}, {"count", 1}}),
                              Table::record({{"name", "b"}, {"count", 2}}),
                              Table::record({{"name", "c"}, {"count", 2}})});
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[2]->primaryKey(), Value(3));

    EXPECT_EQ(cls_->find().all().size(), 3u);
    EXPECT_EQ(cls_->find(2.0)()->get("name"), Value("b"));
    // The finder keeps its place between calls. Rows 2 and 3 have count 2, so the calls give b,
    // then c, then null, and a further call gives null again instead of starting over.
    auto twos = cls_->find_by("count", 2);
    EXPECT_EQ(twos()->get("name"), Value("b"));
    EXPECT_EQ(twos()->get("name"), Value("c"));
    EXPECT_EQ(twos(), nullptr);
    EXPECT_EQ(twos(), nullptr);
    // The condition is SQL text with its own placeholders and may carry an ORDER BY. A count above
    // 1 leaves b and c, and descending order puts c first.
    EXPECT_EQ(cls_->find("\"count\" > ? ORDER BY \"name\" DESC", {1})()->get("name"), Value("c"));
    EXPECT_EQ(cls_->find_by_sql("SELECT * FROM record WHERE name IN (?, ?)", {"a", "c"}).all().size(), 2u);

    EXPECT_EQ(cls_->find_by("name", "zzz")(), nullptr);
    // A value that looks like SQL is only ever a value.
    EXPECT_EQ(cls_->find_by("name", "a' OR '1'='1")(), nullptr);
    // A nil value is refused by find_by itself, before a row is fetched. In SQL a comparison with
    // NULL matches nothing, so the mistake would otherwise look like an empty result.
    EXPECT_EQ(errorOf([&] { (void)cls_->find_by("name", Value()); }), "Cannot find without a value");
    EXPECT_EQ(rowCount(), 3);
}

TEST_F(PersistentTest, DeleteRemovesTheRowAndASaveWritesItAgain) {
    auto o = cls_->create(Table::record({{"name", "gone"}}));
    cls_->deleteObject(*o);
    EXPECT_EQ(rowCount(), 0);
    // Deleting clears the stored mark but leaves the values in the object. Without that change the
    // next save would be an UPDATE that matches no row.
    EXPECT_FALSE(o->isStored());
    (void)cls_->save(*o);
    EXPECT_EQ(rowCount(), 1);
    // The table is empty, so SQLite numbers from 1 again. The row gets id 1 whether or not the
    // object still carried its old key.
    EXPECT_EQ(column(1, "name"), Value("gone"));
}

TEST_F(PersistentTest, ValuesOfTheWrongTypeFailNamingTheAttribute) {
    // No conversion from text into number is registered here, and count does not coerce anyway.
    EXPECT_NE(errorOf([&] {
                  (void)cls_->newObject(Table::record({{"count", "12"}}));
              }).find("'count'"),
              std::string::npos);

    (void)cls_->create(Table::record({{"name", "ok"}}));
    (void)cls_->create(Table::record({{"name", "bad json"}}));
    (void)cls_->create(Table::record({{"name", "after"}}));
    (void)db_->run("UPDATE record SET data = ? WHERE id = 2", {"{not json"});
    // No row is converted yet. Each call turns one row into an object, so the good first row is
    // delivered before the broken second one raises its error.
    auto all = cls_->find();
    EXPECT_EQ(all()->get("name"), Value("ok"));
    std::string error = errorOf([&] { (void)all(); });
    EXPECT_NE(error.find("'data'"), std::string::npos) << error;
    // The third row, "after", is never delivered: an error ends the finder for good, and a caller
    // that wants the remaining rows has to start a new query.
    EXPECT_EQ(all(), nullptr);  // the query stopped at the bad row

    (void)db_->run("UPDATE record SET data = NULL, flag = ? WHERE id = 2", {5});
    // The broken data was cleared in the same update, so flag is the only attribute left that can
    // fail. Its 5 is a number, not the text that a boolean is read from.
    error = errorOf([&] { (void)cls_->find(2.0)(); });
    EXPECT_NE(error.find("'flag'"), std::string::npos) << error;
}

TEST_F(PersistentTest, ClassesNamingOneConnectionShareItAndCloseItTogether) {
    auto other = PersistentClass::persistent("Other");
    // Declaring a class does not connect it. Until establish_connection runs, its finders fail at
    // the call with the class name in the message.
    EXPECT_EQ(other->connection(), nullptr);
    EXPECT_EQ(errorOf([&] { (void)other->find(); }), "No connection for class Other");
    // Connections are shared by name. This one is already open through Record, so the path is not
    // used and the same database object comes back.
    EXPECT_EQ(other->establish_connection("sqlite3", "/ignored/because/already/open.db"), db_);

    other->close_connection();
    // Closing through Other also disconnects Record, because both use the one shared connection. A
    // class must not close it while others still need it.
    EXPECT_EQ(cls_->connection(), nullptr);
    EXPECT_EQ(errorOf([&] { (void)cls_->find(); }), "No connection for class Record");
    EXPECT_EQ(errorOf([&] {
                  (void)cls_->create(Table::record({{"name", "x"}}));
              }),
              "No connection for class Record");
    // Closing a connection that is already gone does nothing, so classes sharing one may each
    // close it.
    EXPECT_NO_THROW(cls_->close_connection());
}

TEST_F(PersistentTest, DeclarationsCheckTheirArguments) {
    EXPECT_EQ(errorOf([] { (void)PersistentClass::persistent(""); }),
              "bad argument #1 to 'persistent' (string expected)");
    EXPECT_EQ(errorOf([&] { cls_->has_p("", {.isa = "string"}); }),
              "bad argument #1 to 'has_p' (string expected)");
    EXPECT_NE(errorOf([&] { cls_->has_p("x", {.isa = "colour"}); }).find("Unknown type colour"),
              std::string::npos);
    // The fixture has already declared Record. A second declaration under the same name is an
    // error and does not return the existing class; named is the call for that.
    EXPECT_NE(errorOf([] { (void)PersistentClass::persistent("Record"); }).find("already declared"),
              std::string::npos);
    // The explicit vector type selects the create that takes a list, which refuses an empty one.
    EXPECT_EQ(errorOf([&] { (void)cls_->create(std::vector<TableRef>{}); }),
              "bad argument #1 to 'create' (non-empty list expected)");
}

namespace {

// Authors and their books on the fixture's connection: a book has one author, an author many books.
class PersistentRelationTest : public PersistentTest {
  protected:
    // Both classes have to be declared before the relations that name them, because has_one and
    // has_many look up their target at once and fail on an unknown class.
    void SetUp() override {
        PersistentTest::SetUp();
        author_ = PersistentClass::persistent("Author");
        author_->has_p("name", {.isa = "string"});
        book_ = PersistentClass::persistent("Book");
        book_->has_p("title", {.isa = "string"}).has_one("Author");
        author_->has_many("Book");
        (void)author_->establish_connection();
        (void)book_->establish_connection();
        db_->exec("CREATE TABLE author (id INTEGER PRIMARY KEY, name TEXT)");
        // The author_id column serves the attribute that has_one adds to Book; it is not declared
        // with has_p above.
        db_->exec("CREATE TABLE book (id INTEGER PRIMARY KEY, title TEXT, author_id INTEGER)");
    }
    // The book exists in memory only. It has no row until it is saved, either directly or through
    // its author.
    std::shared_ptr<PersistentObject> book(const char* title) {
        return book_->newObject(Table::record({{"title", title}}));
    }

    std::shared_ptr<PersistentClass> author_, book_;
};

// Reads the titles in list order. Entries have to be persistent objects with a title that is set.
std::vector<std::string> titles(const Value& list) {
    std::vector<std::string> out;
    for (const auto& v : list.asTable()->listPart())
        out.push_back(v.asObjectOf<PersistentObject>()->get("title").asString());
    return out;
}

}  // namespace

TEST_F(PersistentRelationTest, HasManySavesItsListAfterTheOwnerAndBothSidesReadBack) {
    // has_one("Author") made both the number attribute author_id and the accessor author. The
    // accessor for has_many("Book") is the plural, books.
    EXPECT_EQ(book_->attribute("author_id")->options.isa, "number");
    EXPECT_EQ(book_->hasOneAccessor(), "author");
    auto ann = author_->newObject(Table::record({{"name", "Ann"}}));
    auto one = book("One"), two = book("Two");
    // Setting the list only queues the books on the author. Nothing is written until the author is
    // saved, since the author has no key yet for them to point at.
    ann->setRelation("books", Value(Table::list({Value(one), Value(two)})));
    EXPECT_FALSE(one->isStored());

    // The owner had no key when the list was set: the books still point at the saved row.
    Value key = author_->save(*ann);
    EXPECT_TRUE(one->isStored());
    EXPECT_TRUE(two->isStored());
    EXPECT_EQ(one->get("author_id"), key);
    EXPECT_EQ(titles(ann->relation("books")), (std::vector<std::string>{"One", "Two"}));
    // The way back goes through author_id: the book holds just the key, and the author is looked
    // up from it.
    auto back = two->relation("author").asObjectOf<PersistentObject>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get("name"), Value("Ann"));

    // The queue is emptied: a second save of the owner writes no book again.
    db_->exec("DELETE FROM book");
    (void)author_->save(*ann);
    // The rows were deleted by plain SQL, so an empty list also shows that the relation reads the
    // table here and does not remember the two books.
    EXPECT_TRUE(ann->relation("books").asTable()->empty());

    auto three = book_->create(Table::record({{"title", "Three"}}));
    EXPECT_TRUE(three->relation("author").isNil());
    // On the has_one side, setting the relation copies the author's key into author_id at once, in
    // memory. Giving nil clears the key again.
    three->setRelation("author", Value(ann));
    EXPECT_EQ(three->get("author_id"), key);
    three->setRelation("author", Value());
    EXPECT_TRUE(three->get("author_id").isNil());
    // An author that was never saved has no key to search by and gets an empty list, not an error.
    EXPECT_TRUE(author_->newObject(Table::make())->relation("books").asTable()->empty());
}

TEST_F(PersistentRelationTest, GivenClassNamesAndKeysNameTheAccessors) {
    auto shelf = PersistentClass::persistent("Shelf", {.table_name = "Shelves"});
    auto thing = PersistentClass::persistent("Thing");
    // The options part three names that normally follow from one: the accessor is home, the target
    // class is Shelf, and the key attribute is shelf instead of shelf_id.
    thing->has_one("home", {.class_name = "Shelf", .foreign_key = "shelf"});
    shelf->has_many("contents", {.class_name = "Thing"});
    ASSERT_TRUE(thing->relation("home"));
    EXPECT_EQ(thing->relation("home")->foreignKey, "shelf");
    EXPECT_EQ(thing->attribute("shelf")->options.isa, "number");
    EXPECT_EQ(thing->hasOneAccessor(), "home");
    ASSERT_TRUE(shelf->relation("contents"));
    EXPECT_EQ(shelf->relation("contents")->target, "Thing");
    // Relations are found by accessor alone. The target's table name is no alias for it, and an
    // unknown accessor gives null.
    EXPECT_EQ(thing->relation("shelves"), nullptr);
}

TEST_F(PersistentRelationTest, BadRelationsAndBadListsFailWithTheirTexts) {
    // Plain is registered but not persistent, so it tells the two failures apart: a name nobody
    // registered, and a known class that has no primary key.
    vxlibrary::ClassModel::current().registerClass(std::make_shared<vxlibrary::Class>("Plain"));
    EXPECT_EQ(errorOf([&] { book_->has_one("Nobody"); }), "Unknown class Nobody");
    EXPECT_EQ(errorOf([&] { author_->has_many("Nobody"); }), "Unknown class Nobody");
    EXPECT_EQ(errorOf([&] { book_->has_one("Plain"); }), "The class Plain has not a primary key.");
    EXPECT_EQ(errorOf([&] { author_->has_many("x", {.class_name = "Plain"}); }),
              "The class Plain has not a primary key.");
    EXPECT_EQ(errorOf([&] { book_->has_one(""); }), "bad argument #1 to 'has_one' (string expected)");
    EXPECT_EQ(errorOf([&] { author_->has_many(""); }), "bad argument #1 to 'has_many' (string expected)");

    auto ann = author_->newObject(Table::make());
    auto one = book("One");
    // A table with named keys and a single book are refused as well: even one book has to be
    // wrapped in a list.
    for (Value notAList : {Value(5), Value("One"), Value(Table::record({{"a", 1}})), Value(one)})
        EXPECT_EQ(errorOf([&] { ann->setRelation("books", notAList); }), "Not an array of object");
    EXPECT_EQ(errorOf([&] {
                  // The first entry is a proper book and the second is the author itself, so the
                  // error shows that checking goes beyond the first element.
                  ann->setRelation("books", Value(Table::list({Value(one), Value(ann)})));
              }),
              "Not an object of class Book (got Author)");
    EXPECT_EQ(errorOf([&] { ann->setRelation("books", Value(Table::list({Value(3)}))); }),
              "Not an object of class Book (got number)");
    EXPECT_EQ(errorOf([&] { one->setRelation("author", Value(one)); }),
              "Not an object of class Author (got Book)");
    auto loose = PersistentClass::persistent("Loose");
    // has_many accepts Loose although it has no has_one back to Author. The missing relation is
    // only noticed when a list is set, because that is when the books' counterpart for the key is
    // needed.
    author_->has_many("Loose");
    EXPECT_EQ(errorOf([&] {
                  ann->setRelation("looses", Value(Table::list({Value(loose->newObject(Table::make()))})));
              }),
              "Class Loose has no relation 'author'");
    // A refused list queues nothing: the good element before the bad one is not saved.
    (void)author_->save(*ann);
    EXPECT_FALSE(one->isStored());
    EXPECT_TRUE(one->get("author_id").isNil());
}

TEST_F(PersistentTest, SaveWritesTheAttributesOfTheClassesItExtends) {
    auto root = PersistentClass::persistent("Root");
    root->has_p("shade", {.isa = "string"});
    // Base is an ordinary class placed between two persistent ones. The search for stored
    // attributes has to go through it to reach Root, while its own attribute stays out of the row.
    auto base = std::make_shared<vxlibrary::Class>("Base");
    base->has("unstored", {.isa = "string"});
    base->extends(root);
    auto colour = PersistentClass::persistent("Colour");
    colour->has_p("hue", {.isa = "string"});
    colour->extends(base);
    auto derived = PersistentClass::persistent("Derived");
    derived->has_p("size", {.isa = "number"});
    derived->extends(colour);
    (void)derived->establish_connection();
    // One table holds the inherited attributes too. It has no column for unstored, so a save that
    // tried to write that attribute would fail in SQL.
    db_->exec("CREATE TABLE derived (id INTEGER PRIMARY KEY, size INTEGER, hue TEXT, shade TEXT)");

    // The class's own attributes come first, then those of its parents from nearest to farthest.
    // The parents are persistent too, yet id appears only once.
    EXPECT_EQ(derived->savedAttributes(), (std::vector<std::string>{"id", "size", "hue", "shade"}));
    auto d = derived->newObject(
        Table::record({{"size", 3}, {"hue", "red"}, {"shade", "dark"}, {"unstored", "kept in memory"}}));
    EXPECT_EQ(d->get("unstored"), Value("kept in memory"));
    Value key = derived->save(*d);
    auto back = derived->find(key.asNumber())();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get("hue"), Value("red"));
    EXPECT_EQ(back->get("shade"), Value("dark"));
    EXPECT_EQ(back->get("size"), Value(3));

    // Root is already an ancestor of Derived, so this link would close a circle and a walk up the
    // parents would never end.
    EXPECT_NE(errorOf([&] { root->extends(derived); }).find("would extend itself"), std::string::npos);
    EXPECT_EQ(errorOf([&] { derived->extends(nullptr); }), "bad argument #1 to 'extends' (class expected)");
}
