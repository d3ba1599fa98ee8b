#pragma once

// An SQLite database file: run statements, prepare queries with bound parameters, step through
// result rows as tables from column name to value, read the last inserted row id, close.
// Every value reaches the database as a bound parameter; statement text is always the code's own.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Value.hpp"

namespace platform {

// A refusal of the database, with its result code and message.
class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(std::string message, int code) : std::runtime_error(std::move(message)), code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

class Database {
    struct Handle;

  public:
    // A prepared statement with its parameters bound. It keeps the database file open until it is
    // finished or dropped, even when the database is closed meanwhile.
    class Statement {
      public:
        Statement(Statement&&) noexcept;
        Statement& operator=(Statement&&) noexcept;
        ~Statement();

        // Moves to the next result row; false once the statement has run to its end (then the
        // statement is finished). Throws DatabaseError when the database refuses it.
        bool step();
        // The current row: column name to value; SQL null columns are absent, integers and reals are
        // numbers, texts and blobs are strings.
        TableRef row() const;
        bool finished() const;

      private:
        friend class Database;
        struct Impl;
        explicit Statement(std::unique_ptr<Impl> impl);
        std::unique_ptr<Impl> impl_;
    };

    // Opens (creating it when missing) the database file; an empty path opens a private in-memory
    // database. Throws DatabaseError with the database's message when it cannot be opened.
    [[nodiscard]] static std::shared_ptr<Database> open(const std::filesystem::path& path);
    // Opens an existing file to read only; throws DatabaseError when it cannot be opened.
    [[nodiscard]] static std::shared_ptr<Database> openToRead(const std::filesystem::path& path);

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    bool isOpen() const;
    // Statements still held keep the file open until they are dropped.
    void close();

    // Runs one or more statements of the code's own text, without parameters.
    void exec(std::string_view sql);
    // Prepares one statement and binds params to its placeholders in order. Nil binds SQL null,
    // true and false 1 and 0, an integral number an integer, other numbers a real, a string its
    // text; a table, function or object cannot be bound and throws DatabaseError.
    [[nodiscard]] Statement prepare(std::string_view sql, const Values& params = {});
    // Prepares, binds and steps a statement to its end; returns the number of rows it changed.
    std::int64_t run(std::string_view sql, const Values& params = {});
    std::int64_t lastInsertId() const;
    // Empty when SQLite's quick check finds the file sound, else its first complaint. A file that is
    // no database at all throws DatabaseError.
    std::string quickCheck();

    // An identifier written as a quoted SQL identifier ("group" stays a column name, not a keyword).
    static std::string quoteIdentifier(std::string_view name);

  private:
    explicit Database(std::shared_ptr<Handle> handle);
    const std::shared_ptr<Handle>& handle(std::string_view operation) const;
    std::shared_ptr<Handle> handle_;
};

}  // namespace platform
