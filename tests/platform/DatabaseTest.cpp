/*
 * Exercises the SQLite wrapper: values bound to placeholders, rows read back as tables, and errors
 * thrown as DatabaseError. Most tests start from memoryWithTable(), prepare a statement and step
 * it until step() returns false. The later ones ask the same query text again, where a statement
 * kept from an earlier use must show neither its old position, its old values nor a table that has
 * since been dropped.
 */
#include "platform/Database.hpp"

#include <gtest/gtest.h>

#include "support/TestRuntime.hpp"

using platform::Database;
using platform::DatabaseError;
using platform::Table;
using platform::Value;

namespace {

// Opened without a path, so each test has its own empty table. Inserts leave k out and SQLite
// numbers it 1, 2, 3 in order, which the tests rely on for their ORDER BY k and k >= ? queries.
std::shared_ptr<Database> memoryWithTable() {
    auto db = Database::open({});
    db->exec("CREATE TABLE t (k INTEGER PRIMARY KEY, a TEXT, n INTEGER, r REAL, u UNIQUE)");
    return db;
}

}  // namespace

TEST(Database, BoundValuesComeBackWithTheirKinds) {
    auto db = memoryWithTable();
    // Spliced into the SQL, these quotes and the semicolon would end the literal early; bound as a
    // value, the text must come back unchanged.
    const std::string tricky = "it's a \"quote\" \\ back\\slash; DROP TABLE t; --";
    EXPECT_EQ(db->run("INSERT INTO t (a, n, r, u) VALUES (?, ?, ?, ?)", {tricky, 12, 73.2, Value()}), 1);
    EXPECT_EQ(db->lastInsertId(), 1);
    // An integral number is bound as an integer: a text column holds "7", not "7.0".
    (void)db->run("INSERT INTO t (a, n) VALUES (?, ?)", {7, true});

    auto st = db->prepare("SELECT * FROM t ORDER BY k");
    ASSERT_TRUE(st.step());
    auto row = st.row();
    EXPECT_EQ(row->get("k"), Value(1));
    EXPECT_EQ(row->get("a"), Value(tricky));
    EXPECT_EQ(row->get("n"), Value(12));
    EXPECT_EQ(row->get("r"), Value(73.2));
    EXPECT_FALSE(row->has("u"));  // SQL null is absent
    ASSERT_TRUE(st.step());
    // The number 7 went into a TEXT column, which turns it into text; bound as a real it would
    // have read "7.0".
    EXPECT_EQ(st.row()->get("a"), Value("7"));
    // SQLite has no boolean type: true is stored, and read back, as 1.
    EXPECT_EQ(st.row()->get("n"), Value(1));
    EXPECT_FALSE(st.step());
    EXPECT_TRUE(st.finished());
    // SQLite by itself may start a finished statement over when it is stepped again, so the end
    // has to be remembered for this to stay false.
    EXPECT_FALSE(st.step());
}

TEST(Database, RefusalsCarryTheDatabaseResultCode) {
    auto db = memoryWithTable();
    (void)db->run("INSERT INTO t (u) VALUES (?)", {"x"});
    try {
        (void)db->run("INSERT INTO t (u) VALUES (?)", {"x"});
        FAIL() << "a duplicate was accepted";
    } catch (const DatabaseError& e) {
        // The code may be an extended one, which keeps the basic code in its low byte: a UNIQUE
        // violation is 2067, and 2067 & 0xff is 19.
        EXPECT_EQ(e.code() & 0xff, 19);  // SQLITE_CONSTRAINT
        EXPECT_NE(std::string(e.what()).find("UNIQUE"), std::string::npos);
    }
    // Bad SQL is refused while preparing, before any step.
    EXPECT_THROW((void)db->prepare("SELEKT * FROM t"), DatabaseError);
    EXPECT_THROW(db->exec("INSERT INTO nowhere VALUES (1)"), DatabaseError);
}

TEST(Database, MisuseIsRefusedBeforeAnythingRuns) {
    auto db = memoryWithTable();
    // Wrong number of values, a second statement after the first, a table as a value.
    EXPECT_THROW((void)db->prepare("SELECT * FROM t WHERE k = ?", {}), DatabaseError);
    // SQLite compiles only the first statement of a text and hands back the rest, so without this
    // refusal the DELETE would be dropped silently.
    EXPECT_THROW((void)db->prepare("SELECT 1; DELETE FROM t", {}), DatabaseError);
    EXPECT_THROW((void)db->prepare("SELECT ?", {Table::make()}), DatabaseError);
    // A closing semicolon and blanks are no second statement.
    EXPECT_NO_THROW((void)db->prepare("SELECT 1;  ", {}));
}

TEST(Database, QuotedIdentifiersNameKeywordColumns) {
    auto db = Database::open({});
    EXPECT_EQ(Database::quoteIdentifier("group"), "\"group\"");
    // A quote inside the name is doubled, as SQL asks; left single it would end the identifier
    // after a.
    EXPECT_EQ(Database::quoteIdentifier("a\"b"), "\"a\"\"b\"");
    db->exec("CREATE TABLE " + Database::quoteIdentifier("items") + " (" +
             Database::quoteIdentifier("group") + " CHAR, " + Database::quoteIdentifier("a\"b") + " CHAR)");
    (void)db->run("INSERT INTO items (\"group\", \"a\"\"b\") VALUES (?, ?)", {"g", "q"});
    auto st = db->prepare("SELECT * FROM items");
    ASSERT_TRUE(st.step());
    // Rows are keyed by the bare column name, without the quoting used in the SQL.
    EXPECT_EQ(st.row()->get("group"), Value("g"));
    EXPECT_EQ(st.row()->get("a\"b"), Value("q"));
}

TEST(Database, AStatementOutlivesTheCloseOfItsDatabase) {
    auto db = memoryWithTable();
    (void)db->run("INSERT INTO t (a) VALUES (?)", {"one"});
    (void)db->run("INSERT INTO t (a) VALUES (?)", {"two"});
    // Prepared before the close and not stepped until after it: the statement still reads both
    // rows, while the database itself refuses new work at once.
    auto st = db->prepare("SELECT a FROM t ORDER BY k");
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_THROW(db->exec("SELECT 1"), DatabaseError);
    ASSERT_TRUE(st.step());
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.row()->get("a"), Value("two"));
    EXPECT_FALSE(st.step());
}

TEST(Database, FilesPersistAndUnopenableOnesFailWithTheMessage) {
    auto dir = test::freshFolder("db");
    {
        // The inner scope lets go of the first handle, so the second open has to find the row in
        // the file.
        auto db = Database::open(dir / "x.db");
        db->exec("CREATE TABLE t (a)");
        (void)db->run("INSERT INTO t VALUES (?)", {"kept"});
    }
    auto db = Database::open(dir / "x.db");
    auto st = db->prepare("SELECT a FROM t");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.row()->get("a"), Value("kept"));

    try {
        (void)Database::open(dir / "missing" / "folder" / "y.db");
        FAIL() << "opened a file in a missing folder";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("unable to open"), std::string::npos) << e.what();
    }
}

TEST(Database, AQueryAskedAgainRunsAfreshWithItsNewValues) {
    auto db = memoryWithTable();
    for (const char* a : {"one", "two", "three"}) (void)db->run("INSERT INTO t (a) VALUES (?)", {a});
    const std::string byKey = "SELECT a FROM t WHERE k >= ? ORDER BY k";
    {
        // Left after its first row: the next use of the text starts from the first row again.
        auto st = db->prepare(byKey, {1});
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.row()->get("a"), Value("one"));
    }
    // With keys 1 to 3, this one yields "two" and "three" and the next only "three". Sharing one
    // statement between them would overwrite the bound value and the position of whichever began
    // first.
    auto again = db->prepare(byKey, {2});
    // The same text while the other is in use: each runs on its own.
    auto meanwhile = db->prepare(byKey, {3});
    ASSERT_TRUE(again.step());
    ASSERT_TRUE(meanwhile.step());
    EXPECT_EQ(again.row()->get("a"), Value("two"));
    EXPECT_EQ(meanwhile.row()->get("a"), Value("three"));
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.row()->get("a"), Value("three"));
    EXPECT_FALSE(again.step());
    EXPECT_FALSE(meanwhile.step());
    // Values of a use that failed to bind are not left for the next one.
    EXPECT_THROW((void)db->prepare("SELECT ? AS v", {Table::make()}), DatabaseError);
    // One placeholder and no value: it must still be refused, although the same text has just been
    // tried with a value.
    EXPECT_THROW((void)db->prepare("SELECT ? AS v", {}), DatabaseError);
    auto bound = db->prepare("SELECT ? AS v", {5});
    ASSERT_TRUE(bound.step());
    EXPECT_EQ(bound.row()->get("v"), Value(5));
}

TEST(Database, AQueryOfATableThatWentIsRefusedAtItsPreparing) {
    auto db = memoryWithTable();
    (void)db->run("INSERT INTO t (a) VALUES (?)", {"one"});
    // The table is dropped once through exec and once through run, since both have to keep an
    // already used query from being handed out again.
    for (const char* drop : {"exec", "run"}) {
        db->exec("CREATE TABLE IF NOT EXISTS u (a TEXT)");
        (void)db->prepare("SELECT a FROM u").step();
        if (std::string(drop) == "exec")
            db->exec("DROP TABLE u");
        else
            (void)db->run("DROP TABLE u");
        // This text was prepared and stepped before the drop, so a statement kept for it must not
        // be returned, only to fail later at its first step.
        EXPECT_THROW((void)db->prepare("SELECT a FROM u"), DatabaseError) << drop;
    }
    // Writes between reads change what the kept query reads.
    const std::string count = "SELECT count(*) AS n FROM t";
    auto first = db->prepare(count);
    ASSERT_TRUE(first.step());
    EXPECT_EQ(first.row()->get("n"), Value(1));
    // Stepped to its end, so the first read is over before the insert.
    EXPECT_FALSE(first.step());
    (void)db->run("INSERT INTO t (a) VALUES (?)", {"two"});
    auto second = db->prepare(count);
    ASSERT_TRUE(second.step());
    EXPECT_EQ(second.row()->get("n"), Value(2));
}
