#pragma once
// The preference store: text and integer values by key, in an SQLite database.
//
// One file (prefs.db in the data directory) with a table `prefs` (key TEXT PRIMARY KEY, value). The
// database runs in WAL mode with full sync, so every write has reached the disk when it returns, and a
// batch of writes commits in one transaction: after a crash the store holds either all of a batch or
// none of it. Values keep their kind: GetString does not read an integer value, nor GetInt a text.
// Each write is folded back into the database file once it is durable, and the write-ahead log is
// kept to kJournalSizeLimit, so the files stay the size of what they hold.
//
// A file that is not this store's (not a database, damaged, or a database of other tables) is refused
// before anything is written to it: it stays byte for byte as it was.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Opening failed: the file is not a database, is damaged, belongs to another program, is locked by
// another process, or its folder cannot be written. The message names the file, says what is wrong and
// what to do; the file is left as it was.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why a write failed, in the words a player needs.
enum class WriteFault {
    DiskFull,  // no space left on the disk (or the quota is used up)
    ReadOnly,  // the file or its folder cannot be written
    Locked,    // another process holds the database
    Other,     // an input/output error or anything else; the message says what
};

struct WriteError {
    WriteFault fault = WriteFault::Other;
    std::string message;  // the store's file, the action and SQLite's words
};

// The plain words for a fault: "the disk is full", "the data folder is read-only", ...
std::string_view Describe(WriteFault fault);

class PrefStore {
    struct Connection;  // the SQLite handle and its prepared statements, reused by every call
    struct Token {};    // keeps construction to Open and OpenInMemory

public:
    // The write-ahead log is cut back to this size whenever it restarts.
    static constexpr std::int64_t kJournalSizeLimit = 256 * 1024;

    using Value = std::variant<std::string, std::int64_t>;
    struct Write {
        std::string key;
        Value value;
    };

    // Opens or creates the database, creating missing folders. Throws StorageError, leaving a file it
    // refuses unchanged. Waits a few hundred milliseconds at most for a lock held by another process.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file);
    // A store that lives in memory only (tests, tools).
    static std::unique_ptr<PrefStore> OpenInMemory();
    PrefStore(Token, std::unique_ptr<Connection> connection, std::filesystem::path file);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Reads. A key that is absent or holds the other kind of value reads as none (or the fallback).
    std::optional<std::string> GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    std::optional<std::int64_t> GetInt(std::string_view key) const;
    std::int64_t GetInt(std::string_view key, std::int64_t fallback) const;
    bool HasKey(std::string_view key) const;

    // Writes. Each returns true once the value is durable; false (after logging the SQLite error)
    // otherwise, never throwing. A write replaces the key's value whatever its kind.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, std::int64_t value);
    bool DeleteKey(std::string_view key);
    // All of the writes in one transaction, in order (a later write of the same key wins).
    bool SetBatch(std::span<const Write> writes);
    // Copies the value of `from` to `to` as it is stored, whatever its kind (a text, an integer, a blob,
    // a real); false when `from` is absent or the write fails.
    bool CopyValue(std::string_view from, std::string_view to);
    // Both keys are present and hold the same value of the same kind.
    bool SameValue(std::string_view a, std::string_view b) const;

    // Why the last write that returned false failed.
    const WriteError& LastWriteError() const { return lastError_; }

    // Empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }

private:
    bool Failed(std::string_view action, std::string_view key);
    void AfterCommit();

    std::unique_ptr<Connection> connection_;
    std::filesystem::path file_;
    WriteError lastError_;
    bool checkpointFailing_ = false;  // logged once per run of failures
};

// The store the game reads and writes, installed once at start-up. Until one is installed, an
// in-memory store serves, so code and tests that never install one still work.
class Prefs {
public:
    static void Install(std::unique_ptr<PrefStore> store);
    // Drops the installed store (closing its file); an in-memory one replaces it.
    static void Reset();
    static PrefStore& Store();
};

}  // namespace engine
