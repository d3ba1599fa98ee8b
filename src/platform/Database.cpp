/*
 * Runs SQL over one SQLite connection, shared by reference count between a Database and its
 * unfinished Statements. prepare takes an idle statement with the same text or compiles a new one,
 * then binds the parameters; step runs it row by row, and row copies the current row into a table.
 * When a statement ends, fails or is dropped, finish puts it back among the idle ones or finalises
 * it, then lets go of the connection. exec and each newly compiled writing statement empty the
 * idle store before they run.
 */
#include "platform/Database.hpp"

#include <sqlite3.h>

#include <cmath>
#include <string>
#include <unordered_map>

namespace platform {

// Owns the connection. Statements share it, so the connection is closed only after the last of
// them has been finalised (sqlite3_close then never meets an open statement).
struct Database::Handle {
    sqlite3* db = nullptr;
    // Statements that ran their course, reset, by their text: the same query asked again (an item
    // by id, row after row) is not compiled again. One a text; a second user of it prepares its own.
    std::unordered_map<std::string, sqlite3_stmt*> idle;
    static constexpr std::size_t kIdleMost = 32;
    explicit Handle(sqlite3* d) : db(d) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // The idle statements go first: sqlite3_close refuses to close a connection that still has one
    // open.
    ~Handle() {
        forgetIdle();
        sqlite3_close(db);
    }
    // Taking removes the entry, so a statement has one user at a time and its bindings and
    // position are never shared.
    sqlite3_stmt* take(const std::string& sql) {
        auto it = idle.find(sql);
        if (it == idle.end()) return nullptr;
        sqlite3_stmt* stmt = it->second;
        idle.erase(it);
        return stmt;
    }
    // A statement kept over a change of the schema could fail at its first step rather than where a
    // new one would, at its preparing: a change of the schema drops them all.
    void forgetIdle() {
        for (auto& [sql, stmt] : idle) sqlite3_finalize(stmt);
        idle.clear();
    }
    // Keeps a reading statement for its text when it can be run again; false when the caller finalises it.
    bool keep(std::string sql, sqlite3_stmt* stmt) {
        // A full store turns newcomers away rather than dropping an older entry. A text already
        // present means a second user compiled its own copy, and that copy is the one to finalise.
        if (!sqlite3_stmt_readonly(stmt) || idle.size() >= kIdleMost || idle.contains(sql)) return false;
        // The reset ends the read, so an idle statement holds no lock on the file; clearing the
        // bindings frees the copied parameter texts.
        if (sqlite3_reset(stmt) != SQLITE_OK || sqlite3_clear_bindings(stmt) != SQLITE_OK) return false;
        idle.emplace(std::move(sql), stmt);
        return true;
    }
};

struct Database::Statement::Impl {
    std::shared_ptr<Handle> handle;
    sqlite3_stmt* stmt = nullptr;
    std::string sql;  // set once the text is known to be one statement: then it may be kept
    bool failed = false;
    bool hasRow = false;
    bool done = false;
    ~Impl() { finish(); }
    // The statement must be dealt with before handle.reset(), which may release the last share and
    // close the connection. If it does, a statement just kept is finalised by the Handle's
    // destructor. A second call, as from ~Impl after step reached the end, finds stmt null and
    // changes nothing.
    void finish() {
        if (stmt && (failed || sql.empty() || !handle->keep(std::move(sql), stmt))) sqlite3_finalize(stmt);
        stmt = nullptr;
        hasRow = false;
        done = true;
        handle.reset();
    }
};

namespace {

[[noreturn]] void fail(sqlite3* db, int code, std::string_view what) {
    std::string message(what);
    message += ": ";
    // sqlite3_errmsg describes the latest call on the connection, so fail has to come before any
    // other call on it.
    message += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    message += " (code " + std::to_string(code) + ")";
    throw DatabaseError(std::move(message), code);
}

void bindValue(sqlite3* db, sqlite3_stmt* stmt, int position, const Value& v) {
    int rc = SQLITE_OK;
    switch (v.type()) {
        case Value::Type::Nil:
            rc = sqlite3_bind_null(stmt, position);
            break;
        case Value::Type::Boolean:
            rc = sqlite3_bind_int(stmt, position, v.asBool() ? 1 : 0);
            break;
        case Value::Type::Number: {
            // The limit lies below 2^63 (about 9.22e18), so the cast to a 64-bit integer cannot
            // overflow: 12.0 binds as the integer 12, while 0.5 and 1e19 bind as reals.
            double d = v.asNumber();
            // Integral numbers bind as integers, so a text column stores 12 as "12", not "12.0".
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
                rc = sqlite3_bind_int64(stmt, position, static_cast<sqlite3_int64>(d));
            else
                rc = sqlite3_bind_double(stmt, position, d);
            break;
        }
        case Value::Type::String: {
            const std::string& s = v.asString();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since the caller's params may be gone
            // by the time the statement is stepped. The explicit length keeps zero bytes inside
            // the string.
            rc = sqlite3_bind_text64(stmt, position, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        default:
            throw DatabaseError(
                "cannot bind a " + std::string(v.typeName()) + " to parameter " + std::to_string(position),
                SQLITE_MISMATCH);
    }
    if (rc != SQLITE_OK) fail(db, rc, "cannot bind parameter " + std::to_string(position));
}

Value columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return Value(static_cast<double>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(stmt, i));
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The pointer is fetched before the length, the order SQLite advises, as fetching may
            // convert the value. An empty blob gives a null pointer, hence the test below.
            const void* p = sqlite3_column_blob(stmt, i);
            int n = sqlite3_column_bytes(stmt, i);
            return Value(std::string(p ? static_cast<const char*>(p) : "", static_cast<std::size_t>(n)));
        }
        default:
            return Value();
    }
}

}  // namespace

Database::Statement::Statement(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The moves and the destructor are defaulted here rather than in the header because unique_ptr
// needs the complete Impl to delete it.
Database::Statement::Statement(Statement&&) noexcept = default;
Database::Statement& Database::Statement::operator=(Statement&&) noexcept = default;
Database::Statement::~Statement() = default;

bool Database::Statement::step() {
    if (!impl_ || impl_->done) return false;
    int rc = sqlite3_step(impl_->stmt);
    if (rc == SQLITE_ROW) {
        impl_->hasRow = true;
        return true;
    }
    if (rc == SQLITE_DONE) {
        impl_->finish();
        return false;
    }
    // The message and code are copied before finish(), which finalises the statement and may close
    // the connection they are read from.
    sqlite3* db = impl_->handle->db;
    std::string message = std::string("statement refused: ") + sqlite3_errmsg(db);
    int code = sqlite3_extended_errcode(db);
    // Marks the statement so that finish finalises it instead of keeping it for reuse.
    impl_->failed = true;
    impl_->finish();
    throw DatabaseError(message + " (code " + std::to_string(code) + ")", code);
}

TableRef Database::Statement::row() const {
    auto row = Table::make();
    // Before the first step and after the end there is no row, and the result is an empty table.
    if (!impl_ || !impl_->hasRow) return row;
    int n = sqlite3_column_count(impl_->stmt);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(impl_->stmt, i);
        row->set(Value(name ? name : ""), columnValue(impl_->stmt, i));
    }
    return row;
}

bool Database::Statement::finished() const {
    return !impl_ || impl_->done;
}

namespace {

sqlite3* openHandle(const std::filesystem::path& path, int flags) {
    sqlite3* db = nullptr;
    std::string name = path.empty() ? std::string(":memory:") : path.string();
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so a database and its
    // statements must not be used by two threads at once.
    int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = "cannot open database " + name + ": " +
                              (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + " (code " +
                              std::to_string(rc) + ")";
        // SQLite can hand back a connection even when opening fails. It is closed only after the
        // message has been read from it; closing null does nothing.
        sqlite3_close(db);
        throw DatabaseError(std::move(message), rc);
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

}  // namespace

std::shared_ptr<Database> Database::open(const std::filesystem::path& path) {
    sqlite3* db = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    return std::shared_ptr<Database>(new Database(std::make_shared<Handle>(db)));
}

std::shared_ptr<Database> Database::openToRead(const std::filesystem::path& path) {
    sqlite3* db = openHandle(path, SQLITE_OPEN_READONLY);
    return std::shared_ptr<Database>(new Database(std::make_shared<Handle>(db)));
}

std::string Database::quickCheck() {
    auto statement = prepare("PRAGMA quick_check");
    std::string first;
    // The loop runs to the end even after a complaint, and each row has a single column, so line
    // holds that row's report.
    while (statement.step()) {
        auto row = statement.row();
        std::string line;
        row->forEach([&](const Value&, const Value& v) { line = v.toString(); });
        if (first.empty() && line != "ok") first = line.empty() ? "unreadable" : line;
    }
    return first;
}

Database::Database(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}
Database::~Database() = default;

bool Database::isOpen() const {
    return static_cast<bool>(handle_);
}

void Database::close() {
    // Gives up only this object's share; the connection closes when the last unfinished statement
    // lets go of its own.
    handle_.reset();
}

const std::shared_ptr<Database::Handle>& Database::handle(std::string_view operation) const {
    if (!handle_) throw DatabaseError(std::string(operation) + ": the database is closed", SQLITE_MISUSE);
    return handle_;
}

void Database::exec(std::string_view sql) {
    const auto& h = handle("exec");
    h->forgetIdle();
    sqlite3* db = h->db;
    // sqlite3_exec needs text ending in a zero byte, which a string_view does not promise.
    std::string text(sql);
    int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(db, sqlite3_extended_errcode(db), "statement refused");
}

Database::Statement Database::prepare(std::string_view sql, const Values& params) {
    const auto& h = handle("prepare");
    std::string text(sql);
    auto impl = std::make_unique<Statement::Impl>();
    impl->handle = h;
    if (sqlite3_stmt* kept = h->take(text)) {
        impl->stmt = kept;
        impl->sql = std::move(text);
    } else {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(h->db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
        if (rc != SQLITE_OK) fail(h->db, sqlite3_extended_errcode(h->db), "cannot prepare statement");
        // From here on impl owns the statement, so every throw below releases it through ~Impl.
        // While impl->sql is still empty, that means finalising it.
        impl->stmt = stmt;
        // Writing statements are never kept, so each one is compiled here and passes this test,
        // schema changes included.
        if (stmt && !sqlite3_stmt_readonly(stmt)) h->forgetIdle();
        if (!stmt) {  // only a comment or white space: nothing to run
            impl->finish();
            return Statement(std::move(impl));
        }
        // One statement at a time: text after the first statement would silently not run.
        for (const char* p = tail; p && p < sql.data() + sql.size(); ++p) {
            // "SELECT 1; " passes, while "SELECT 1; SELECT 2" throws at the second S.
            if (*p != ' ' && *p != '\n' && *p != '\t' && *p != '\r' && *p != ';')
                throw DatabaseError("prepare: more than one statement in the text", SQLITE_MISUSE);
        }
        impl->sql = std::move(text);
    }
    sqlite3_stmt* stmt = impl->stmt;
    int expected = sqlite3_bind_parameter_count(stmt);
    // Both a reused and a new statement are checked. After a mismatch, a reading statement still
    // goes back to the idle store, as its text is sound.
    if (static_cast<std::size_t>(expected) != params.size())
        throw DatabaseError("prepare: the statement has " + std::to_string(expected) + " parameters, " +
                                std::to_string(params.size()) + " given",
                            SQLITE_RANGE);
    // SQLite counts parameters from 1, so params[0] goes to position 1.
    for (std::size_t i = 0; i < params.size(); ++i)
        bindValue(h->db, stmt, static_cast<int>(i + 1), params[i]);
    return Statement(std::move(impl));
}

std::int64_t Database::run(std::string_view sql, const Values& params) {
    auto statement = prepare(sql, params);
    while (statement.step()) {
    }
    return sqlite3_changes64(handle("run")->db);
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(handle("lastInsertId")->db);
}

std::string Database::quoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier
        // early.
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace platform
