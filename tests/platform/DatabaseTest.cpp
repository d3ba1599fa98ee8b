#include "platform/Database.hpp"

#include <gtest/gtest.h>

#include "support/TestRuntime.hpp"

using platform::Database;
using platform::DatabaseError;
using platform::Table;
using platform::Value;

namespace {

std::shared_ptr<Database> memoryWithTable() {
    auto db = Database::open({});
    db->exec("CREATE TABLE t (k INTEGER PRIMARY KEY, a TEXT, n INTEGER, r REAL, u UNIQUE)");
    return db;
}

}  // namespace

TEST(Database, BoundValuesComeBackWithTheirKinds) {
    auto db = memoryWithTable();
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
    EXPECT_EQ(st.row()->get("a"), Value("7"));
    EXPECT_EQ(st.row()->get("n"), Value(1));
    EXPECT_FALSE(st.step());
    EXPECT_TRUE(st.finished());
    EXPECT_FALSE(st.step());
}

TEST(Database, RefusalsCarryTheDatabaseResultCode) {
    auto db = memoryWithTable();
    (void)db->run("INSERT INTO t (u) VALUES (?)", {"x"});
    try {
        (void)db->run("INSERT INTO t (u) VALUES (?)", {"x"});
        FAIL() << "a duplicate was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code() & 0xff, 19);  // SQLITE_CONSTRAINT
        EXPECT_NE(std::string(e.what()).find("UNIQUE"), std::string::npos);
    }
    EXPECT_THROW((void)db->prepare("SELEKT * FROM t"), DatabaseError);
    EXPECT_THROW(db->exec("INSERT INTO nowhere VALUES (1)"), DatabaseError);
}

TEST(Database, MisuseIsRefusedBeforeAnythingRuns) {
    auto db = memoryWithTable();
    // Wrong number of values, a second statement after the first, a table as a value.
    EXPECT_THROW((void)db->prepare("SELECT * FROM t WHERE k = ?", {}), DatabaseError);
    EXPECT_THROW((void)db->prepare("SELECT 1; DELETE FROM t", {}), DatabaseError);
    EXPECT_THROW((void)db->prepare("SELECT ?", {Table::make()}), DatabaseError);
    EXPECT_NO_THROW((void)db->prepare("SELECT 1;  ", {}));
}

TEST(Database, QuotedIdentifiersNameKeywordColumns) {
    auto db = Database::open({});
    EXPECT_EQ(Database::quoteIdentifier("group"), "\"group\"");
    EXPECT_EQ(Database::quoteIdentifier("a\"b"), "\"a\"\"b\"");
    db->exec("CREATE TABLE " + Database::quoteIdentifier("items") + " (" +
             Database::quoteIdentifier("group") + " CHAR, " + Database::quoteIdentifier("a\"b") + " CHAR)");
    (void)db->run("INSERT INTO items (\"group\", \"a\"\"b\") VALUES (?, ?)", {"g", "q"});
    auto st = db->prepare("SELECT * FROM items");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.row()->get("group"), Value("g"));
    EXPECT_EQ(st.row()->get("a\"b"), Value("q"));
}

TEST(Database, AStatementOutlivesTheCloseOfItsDatabase) {
    auto db = memoryWithTable();
    (void)db->run("INSERT INTO t (a) VALUES (?)", {"one"});
    (void)db->run("INSERT INTO t (a) VALUES (?)", {"two"});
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
