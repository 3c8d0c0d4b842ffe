#include "engine/storage/PrefStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Long enough to ride out another process's short write (a tool reading the file), short enough that
// a database held by another program is reported at once instead of hanging the start-up. A second copy
// of the game never gets this far: it stops at the data folder's lock (DataFolderLock) before it opens
// the store.
constexpr int kBusyTimeoutMs = 300;

// What a refused file's message ends with: the player's way forward.
constexpr std::string_view kLeftUnchanged =
    "; the file was left unchanged: move it aside (or choose another data folder) to start a new game";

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

// Why the last statement failed. The system error is asked only for input/output errors, where it is
// the one that caused them (a write or sync that met a full disk or a read-only mount).
WriteFault FaultOf(sqlite3* db) {
    switch (sqlite3_errcode(db) & 0xff) {
        case SQLITE_FULL: return WriteFault::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return WriteFault::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return WriteFault::Locked;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            switch (sqlite3_system_errno(db)) {
                case ENOSPC:
                case EDQUOT: return WriteFault::DiskFull;
                case EROFS:
                case EACCES:
                case EPERM: return WriteFault::ReadOnly;
                default: return WriteFault::Other;
            }
        default: return WriteFault::Other;
    }
}

// A file that is not this store's, refused with the way forward.
[[noreturn]] void ThrowNotOurs(const std::filesystem::path& file, std::string_view reason, std::string_view detail) {
    throw StorageError(fmt::format("preference store {} {} ({}){}", Quoted(file), reason, detail, kLeftUnchanged));
}

[[noreturn]] void ThrowSqliteError(const std::filesystem::path& file, sqlite3* db, int code) {
    std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ThrowNotOurs(file, PlainReason(code), "SQLite: " + detail);
    // An input/output error that a full disk caused is told as one.
    if (db != nullptr && primary == SQLITE_IOERR && FaultOf(db) == WriteFault::DiskFull) code = SQLITE_FULL;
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

// Only a database that holds nothing yet, or this store's one table, is taken: another program's
// database is refused before its journal mode is switched or a table is added to it.
void CheckOurs(sqlite3* db, const std::filesystem::path& file) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master ORDER BY rowid", -1, &raw, nullptr);
    Statement objects(raw);
    if (rc != SQLITE_OK) ThrowSqliteError(file, db, rc);
    std::vector<std::string> foreign;
    bool hasPrefs = false;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        auto column = [&](int i) {
            const unsigned char* t = sqlite3_column_text(objects.get(), i);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        const std::string type = column(0), name = column(1);
        if (type == "table" && name == "prefs") {
            hasPrefs = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1")) {
            foreign.push_back(type + " '" + name + "'");
        }
    }
    if (rc != SQLITE_DONE) ThrowSqliteError(file, db, rc);
    if (!foreign.empty()) {
        ThrowNotOurs(file, "is not this game's preference database",
                     fmt::format("it holds {}", fmt::join(foreign, ", ")));
    }
    if (!hasPrefs) return;

    rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &raw, nullptr);
    Statement columns(raw);
    if (rc != SQLITE_OK) ThrowSqliteError(file, db, rc);
    std::string shape;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(columns.get(), 0);
        const unsigned char* type = sqlite3_column_text(columns.get(), 1);
        shape += fmt::format("{} {} {};", name ? reinterpret_cast<const char*>(name) : "",
                             type ? reinterpret_cast<const char*>(type) : "", sqlite3_column_int(columns.get(), 2));
    }
    if (rc != SQLITE_DONE) ThrowSqliteError(file, db, rc);
    if (shape != "key TEXT 1;value  0;") {
        ThrowNotOurs(file, "is not this game's preference database", "its table 'prefs' has another shape");
    }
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
    Statement copy;
    Statement same;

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
        copy = PrepareOrThrow(h, file,
                              "INSERT INTO prefs (key, value) SELECT ?2, value FROM prefs WHERE key = ?1 "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        same = PrepareOrThrow(h, file,
                              "SELECT 1 FROM prefs a, prefs b WHERE a.key = ?1 AND b.key = ?2 "
                              "AND typeof(a.value) = typeof(b.value) AND a.value IS b.value");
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
    CheckOurs(db.get(), file);
    UseWal(db.get(), file);
    // FULL: in WAL mode every commit syncs the log, so a write has reached the disk when it returns.
    ExecOrThrow(db.get(), file, "PRAGMA synchronous=FULL");
    // Each write is checkpointed (AfterCommit), so the log restarts at every write and is cut back to
    // this size; without it the log kept the size of a thousand pages, far beyond the records.
    ExecOrThrow(db.get(), file, fmt::format("PRAGMA journal_size_limit={}", kJournalSizeLimit).c_str());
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

bool PrefStore::Failed(std::string_view action, std::string_view key) {
    sqlite3* db = connection_->db.get();
    lastError_.fault = FaultOf(db);
    lastError_.message = fmt::format("preference store {}: {} '{}' failed: {} (SQLite code {})", Quoted(file_),
                                     action, key, sqlite3_errmsg(db), sqlite3_extended_errcode(db));
    Log::Error(lastError_.message);
    return false;
}

// The write is durable in the log; folding it into the database file now lets the next write restart
// the log from its beginning. A checkpoint that cannot finish (a full disk while the file grows) loses
// nothing: the log still holds the write, and the next checkpoint tries again.
void PrefStore::AfterCommit() {
    sqlite3* db = connection_->db.get();
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        checkpointFailing_ = false;
        return;
    }
    if (!checkpointFailing_) {
        Log::Warning(fmt::format("preference store {}: folding the log into the database failed: {} (SQLite code "
                                 "{}); the write is kept in the log",
                                 Quoted(file_), sqlite3_errmsg(db), sqlite3_extended_errcode(db)));
    }
    checkpointFailing_ = true;
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    if (!connection_->Put(key, value)) return Failed("writing", key);
    AfterCommit();
    return true;
}

bool PrefStore::SetInt(std::string_view key, std::int64_t value) {
    if (!connection_->Put(key, value)) return Failed("writing", key);
    AfterCommit();
    return true;
}

bool PrefStore::DeleteKey(std::string_view key) {
    {
        StatementUse use(connection_->remove);
        if (!BindText(use.get(), 1, key) || sqlite3_step(use.get()) != SQLITE_DONE) return Failed("deleting", key);
    }
    AfterCommit();
    return true;
}

bool PrefStore::CopyValue(std::string_view from, std::string_view to) {
    if (!HasKey(from)) return false;
    {
        StatementUse use(connection_->copy);
        if (!BindText(use.get(), 1, from) || !BindText(use.get(), 2, to) || sqlite3_step(use.get()) != SQLITE_DONE)
            return Failed("copying to", to);
    }
    AfterCommit();
    return true;
}

bool PrefStore::SameValue(std::string_view a, std::string_view b) const {
    StatementUse use(connection_->same);
    if (!BindText(use.get(), 1, a) || !BindText(use.get(), 2, b)) return false;
    const int rc = sqlite3_step(use.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure(file_, connection_->db.get(), "comparing", a);
    return rc == SQLITE_ROW;
}

bool PrefStore::SetBatch(std::span<const Write> writes) {
    if (writes.empty()) return true;
    Connection& c = *connection_;
    if (!c.Run(c.begin)) return Failed("starting the batch with", writes.front().key);
    for (const Write& w : writes) {
        bool ok = std::visit([&](const auto& value) { return c.Put(w.key, value); }, w.value);
        if (!ok) {
            Failed("writing", w.key);
            c.RollbackIfOpen();
            return false;
        }
    }
    if (!c.Run(c.commit)) {
        Failed("committing the batch with", writes.front().key);
        c.RollbackIfOpen();
        return false;
    }
    AfterCommit();
    return true;
}

std::string_view Describe(WriteFault fault) {
    switch (fault) {
        case WriteFault::DiskFull: return "the disk is full";
        case WriteFault::ReadOnly: return "the data folder is read-only";
        case WriteFault::Locked: return "another program holds the saved game";
        case WriteFault::Other: break;
    }
    return "the saved game cannot be written";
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
