#include "engine/storage/PrefStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace engine {
namespace {

// Long enough to ride out another process's short write, short enough that a store held open by a
// second copy of the game is reported at once instead of hanging the start-up.
constexpr int kBusyTimeoutMs = 300;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Resets a statement when the call is done with it, so that no statement keeps a read transaction
// open between calls (which would pin the WAL and block checkpoints).
class StatementUse {
public:
    explicit StatementUse(const Statement& stmt) : stmt_(stmt.get()) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

std::string Quoted(const std::filesystem::path& file) {
    return file.empty() ? std::string("(in memory)") : "'" + file.string() + "'";
}

// What an SQLite result code means for the player, in plain words.
std::string_view PlainReason(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return "is not a preference database or is damaged";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "is locked by another process";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return "cannot be written (the file or its folder is read-only)";
        case SQLITE_CANTOPEN: return "cannot be opened or created (check that its folder can be written)";
        case SQLITE_FULL: return "cannot be written: the disk is full";
        case SQLITE_IOERR: return "cannot be read or written (input/output error)";
        case SQLITE_NOMEM: return "cannot be opened: out of memory";
        default: return "cannot be opened";
    }
}

[[noreturn]] void ThrowOpenError(const std::filesystem::path& file, std::string_view reason,
                                 std::string_view detail) {
    throw StorageError(fmt::format("preference store {} {} ({})", Quoted(file), reason, detail));
}

[[noreturn]] void ThrowSqliteError(const std::filesystem::path& file, sqlite3* db, int code) {
    std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    ThrowOpenError(file, PlainReason(code), "SQLite: " + detail);
}

void LogFailure(const std::filesystem::path& file, sqlite3* db, std::string_view action, std::string_view key) {
    Log::Error(fmt::format("preference store {}: {} '{}' failed: {} (SQLite code {})", Quoted(file), action, key,
                           sqlite3_errmsg(db), sqlite3_extended_errcode(db)));
}

// Runs statements that return no rows the caller needs; throws on failure.
void ExecOrThrow(sqlite3* db, const std::filesystem::path& file, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) ThrowSqliteError(file, db, rc);
}

// The first column of the first row of a one-row pragma; throws on failure.
std::string QueryTextOrThrow(sqlite3* db, const std::filesystem::path& file, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) ThrowSqliteError(file, db, rc);
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) ThrowSqliteError(file, db, rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

Statement PrepareOrThrow(sqlite3* db, const std::filesystem::path& file, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) {
        ThrowOpenError(file, "is not a preference database (its table 'prefs' has another shape)",
                       std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    return stmt;
}

bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // The text outlives the step, so SQLite need not copy it before writing the row.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

bool BindValue(sqlite3_stmt* stmt, int index, std::string_view text) { return BindText(stmt, index, text); }
bool BindValue(sqlite3_stmt* stmt, int index, std::int64_t value) {
    return sqlite3_bind_int64(stmt, index, value) == SQLITE_OK;
}

DbHandle OpenHandle(const std::filesystem::path& file, const char* name, int extraFlags) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | extraFlags, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) ThrowSqliteError(file, db.get(), rc);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    return db;
}

// A damaged file is reported before anything is written to it (switching to WAL rewrites its header).
void CheckIntact(sqlite3* db, const std::filesystem::path& file) {
    std::string verdict = QueryTextOrThrow(db, file, "PRAGMA quick_check(1)");
    if (verdict != "ok") ThrowOpenError(file, PlainReason(SQLITE_CORRUPT), "integrity check: " + verdict);
}

void CheckWritable(sqlite3* db, const std::filesystem::path& file) {
    // SQLite quietly falls back to reading when the file cannot be opened for writing.
    if (sqlite3_db_readonly(db, "main") == 1) ThrowOpenError(file, PlainReason(SQLITE_READONLY), "opened read-only");
}

void UseWal(sqlite3* db, const std::filesystem::path& file) {
    std::string mode = QueryTextOrThrow(db, file, "PRAGMA journal_mode=WAL");
    // SQLite keeps the old mode when it cannot create the -wal and -shm files beside the database.
    if (mode != "wal") ThrowOpenError(file, PlainReason(SQLITE_READONLY), "journal mode stays '" + mode + "'");
}

}  // namespace

struct PrefStore::Connection {
    DbHandle db;
    Statement get;
    Statement has;
    Statement put;
    Statement remove;
    Statement begin;
    Statement commit;
    Statement rollback;

    Connection(DbHandle handle, const std::filesystem::path& file) : db(std::move(handle)) {
        sqlite3* h = db.get();
        get = PrepareOrThrow(h, file, "SELECT value FROM prefs WHERE key = ?1");
        has = PrepareOrThrow(h, file, "SELECT 1 FROM prefs WHERE key = ?1");
        put = PrepareOrThrow(h, file,
                             "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                             "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        remove = PrepareOrThrow(h, file, "DELETE FROM prefs WHERE key = ?1");
        begin = PrepareOrThrow(h, file, "BEGIN IMMEDIATE");
        commit = PrepareOrThrow(h, file, "COMMIT");
        rollback = PrepareOrThrow(h, file, "ROLLBACK");
    }

    // Steps a statement that returns no rows.
    bool Run(const Statement& stmt) {
        StatementUse use(stmt);
        return sqlite3_step(use.get()) == SQLITE_DONE;
    }

    template <class V>
    bool Put(std::string_view key, const V& value) {
        StatementUse use(put);
        if (!BindText(use.get(), 1, key) || !BindValue(use.get(), 2, value)) return false;
        return sqlite3_step(use.get()) == SQLITE_DONE;
    }

    // Undoes an open transaction; SQLite has already rolled back by itself after some errors.
    void RollbackIfOpen() {
        if (!sqlite3_get_autocommit(db.get())) Run(rollback);
    }
};

std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) ThrowOpenError(file, "is a folder, not a file", "remove or rename it");
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) ThrowOpenError(file, "cannot be created: its folder cannot be made", ec.message());
    }
    DbHandle db = OpenHandle(file, file.c_str(), 0);
    CheckWritable(db.get(), file);
    CheckIntact(db.get(), file);
    UseWal(db.get(), file);
    // FULL: in WAL mode every commit syncs the log, so a write has reached the disk when it returns.
    ExecOrThrow(db.get(), file, "PRAGMA synchronous=FULL");
    ExecOrThrow(db.get(), file, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value)");
    auto connection = std::make_unique<Connection>(std::move(db), file);
    return std::make_unique<PrefStore>(Token{}, std::move(connection), file);
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
    const std::filesystem::path none;
    DbHandle db = OpenHandle(none, ":memory:", SQLITE_OPEN_MEMORY);
    ExecOrThrow(db.get(), none, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
    auto connection = std::make_unique<Connection>(std::move(db), none);
    return std::make_unique<PrefStore>(Token{}, std::move(connection), none);
}

PrefStore::PrefStore(Token, std::unique_ptr<Connection> connection, std::filesystem::path file)
    : connection_(std::move(connection)), file_(std::move(file)) {}

PrefStore::~PrefStore() = default;

std::optional<std::string> PrefStore::GetString(std::string_view key) const {
    StatementUse use(connection_->get);
    if (!BindText(use.get(), 1, key)) return std::nullopt;
    int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(use.get(), 0) != SQLITE_TEXT) return std::nullopt;
        const auto* text = static_cast<const char*>(sqlite3_column_blob(use.get(), 0));
        auto size = static_cast<std::size_t>(sqlite3_column_bytes(use.get(), 0));
        return text ? std::string(text, size) : std::string();
    }
    if (rc != SQLITE_DONE) LogFailure(file_, connection_->db.get(), "reading", key);
    return std::nullopt;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    auto value = GetString(key);
    return value ? std::move(*value) : std::string(fallback);
}

std::optional<std::int64_t> PrefStore::GetInt(std::string_view key) const {
    StatementUse use(connection_->get);
    if (!BindText(use.get(), 1, key)) return std::nullopt;
    int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(use.get(), 0) != SQLITE_INTEGER) return std::nullopt;
        return static_cast<std::int64_t>(sqlite3_column_int64(use.get(), 0));
    }
    if (rc != SQLITE_DONE) LogFailure(file_, connection_->db.get(), "reading", key);
    return std::nullopt;
}

std::int64_t PrefStore::GetInt(std::string_view key, std::int64_t fallback) const {
    return GetInt(key).value_or(fallback);
}

bool PrefStore::HasKey(std::string_view key) const {
    StatementUse use(connection_->has);
    if (!BindText(use.get(), 1, key)) return false;
    int rc = sqlite3_step(use.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure(file_, connection_->db.get(), "reading", key);
    return rc == SQLITE_ROW;
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    if (connection_->Put(key, value)) return true;
    LogFailure(file_, connection_->db.get(), "writing", key);
    return false;
}

bool PrefStore::SetInt(std::string_view key, std::int64_t value) {
    if (connection_->Put(key, value)) return true;
    LogFailure(file_, connection_->db.get(), "writing", key);
    return false;
}

bool PrefStore::DeleteKey(std::string_view key) {
    StatementUse use(connection_->remove);
    if (BindText(use.get(), 1, key) && sqlite3_step(use.get()) == SQLITE_DONE) return true;
    LogFailure(file_, connection_->db.get(), "deleting", key);
    return false;
}

bool PrefStore::SetBatch(std::span<const Write> writes) {
    if (writes.empty()) return true;
    Connection& c = *connection_;
    if (!c.Run(c.begin)) {
        LogFailure(file_, c.db.get(), "starting the batch with", writes.front().key);
        return false;
    }
    for (const Write& w : writes) {
        bool ok = std::visit([&](const auto& value) { return c.Put(w.key, value); }, w.value);
        if (!ok) {
            LogFailure(file_, c.db.get(), "writing", w.key);
            c.RollbackIfOpen();
            return false;
        }
    }
    if (!c.Run(c.commit)) {
        LogFailure(file_, c.db.get(), "committing the batch with", writes.front().key);
        c.RollbackIfOpen();
        return false;
    }
    return true;
}

// ---- Prefs ---------------------------------------------------------------------------------------

namespace {
std::unique_ptr<PrefStore>& InstalledStore() {
    static std::unique_ptr<PrefStore> store;
    return store;
}
}  // namespace

void Prefs::Install(std::unique_ptr<PrefStore> store) { InstalledStore() = std::move(store); }

void Prefs::Reset() { InstalledStore() = PrefStore::OpenInMemory(); }

PrefStore& Prefs::Store() {
    auto& store = InstalledStore();
    if (!store) store = PrefStore::OpenInMemory();
    return *store;
}

}  // namespace engine
