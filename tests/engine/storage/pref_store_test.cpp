/*
 * Exercises a key-value store kept in SQLite: values and batches, files it must refuse, failing
 * writes, and the installed store shared by the whole process. File tests work in temporary
 * folders or scratch mounts and often reopen the store, so that they check what reached the disk
 * and not what an open object remembers. A second raw SQLite connection plays the other process:
 * it plants triggers, holds locks, builds foreign schemas and reads rows back. A wrapper around
 * SQLite's default file layer counts syncs and has to be in place before the store opens its file.
 * Failing to open is expected as an exception naming the file, a failed write as a false return
 * with a logged error.
 */
#include "engine/storage/PrefStore.h"

#include "engine/core/Log.h"
#include "tests/support/ScratchMount.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using engine::StorageError;

// A fresh folder per test, removed afterwards.
class PrefStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the path is copied into a mutable string
        // first. If it fails, the assertion returns before dir_ is assigned and dir_ stays empty.
        std::string pattern = (fs::temp_directory_path() / "orvo-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // Gives the owner's bits back to the top folder only, not to anything below it. The
        // error_code overloads keep a cleanup problem from throwing out of TearDown.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
};

// Reads the whole file without newline translation. A file that cannot be opened comes back as an
// empty string, not as an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The parent folder must already exist, since ofstream creates none.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second connection to the same file, as another process would hold it.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        // sqlite3_open creates a missing file, which lets tests build a database before the store
        // sees it. A fatal ASSERT cannot be used here, because it returns from the function and a
        // constructor does not allow that.
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // A statement that meets a lock retries for up to one second before it reports busy.
        sqlite3_busy_timeout(db_, 1000);
    }
    // Closing the last connection to a WAL database folds the log into the main file and removes
    // it. Tests that compare file bytes therefore close their RawDb in an inner block first.
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // The text may hold several statements separated by semicolons; they run in order and stop at
    // the first error. On success the error pointer stays null, which sqlite3_free accepts.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // Gives the first column of the first row, converted to text by SQLite. A query without rows
    // gives an empty string.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
        std::string out;
        if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Counts the syncs SQLite asks of the files it opens, by wrapping the default VFS while it lives.
class SyncCounter {
public:
    // Copying the default VFS keeps all its other functions, such as delete and access, working
    // unchanged; only opening a file is redirected. real_ is declared before vfs_, so it is
    // already set when the copy is made.
    SyncCounter() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
        Self() = this;
        // SQLite allocates szOsFile bytes for each file it opens. The block has to hold this
        // wrapper's File followed by the real layer's own object: with a 16-byte File, the real
        // object starts at offset 16.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.zName = "orvo-test-sync-counter";
        vfs_.pNext = nullptr;
        vfs_.xOpen = &OpenFile;
        // The second argument makes this the default, so connections opened from now on pass
        // through it. Connections that are already open keep the layer they were opened with.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Puts the real layer back as the default. Files opened through the wrapper still call into
    // this object, so they must be closed before it is destroyed.
    ~SyncCounter() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        Self() = nullptr;
    }
    // SQLite holds the address of vfs_ and Self() holds the address of this object, so a copy
    // would not be the registered one.
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;

    // Reading also resets, so each call gives the syncs since the previous call.
    int TakeSyncs() { return std::exchange(syncs_, 0); }

private:
    struct File {
        // Must stay the first member: SQLite passes a sqlite3_file pointer, and the callbacks cast
        // it back to File.
        sqlite3_file base;
        sqlite3_file* real;
    };
    // The file callbacks receive no pointer to the counter, so the living instance is found
    // through this static. It has room for one, so two counters must not live at the same time.
    static SyncCounter*& Self() {
        static SyncCounter* self = nullptr;
        return self;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int OpenFile(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        // file + 1 is the first byte after the wrapper, in the extra room that szOsFile reserved
        // for the real layer.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        sqlite3_vfs* real = Self()->real_;
        int rc = real->xOpen(real, name, file->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. Copying the real
        // file's choice means Close is forwarded only if the real file has methods to receive it.
        file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
        return rc;
    }
    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
    static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xWrite(Real(f), p, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); }
    // Counts every file opened through the wrapper, database and log alike, and counts before
    // forwarding, so a sync that fails is included.
    static int Sync(sqlite3_file* f, int flags) {
        ++Self()->syncs_;
        return Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
    static int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
    static int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
    static int CheckReservedLock(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
    static int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
    static int ShmMap(sqlite3_file* f, int i, int sz, int ext, void volatile** p) {
        return Real(f)->pMethods->xShmMap(Real(f), i, sz, ext, p);
    }
    static int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
    static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

    // The entries are positional and must follow the order of sqlite3_io_methods. Interface
    // version 3 covers the shared-memory calls, which WAL needs for ordinary locking, and the
    // Fetch and Unfetch pair for memory mapping. The forwarders call straight through, so the
    // wrapped file must offer the same set.
    static constexpr sqlite3_io_methods kMethods = {
        3,     &Close,  &Read,     &Write,      &Truncate,  &Sync,  &FileSize, &Lock, &Unlock,
        &CheckReservedLock, &FileControl, &SectorSize, &DeviceCharacteristics, &ShmMap, &ShmLock,
        &ShmBarrier, &ShmUnmap, &Fetch, &Unfetch};

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    int syncs_ = 0;
};

// ---- values and kinds ---------------------------------------------------------------------------

TEST_F(PrefStoreFile, ValuesSurviveCloseAndReopenWithTheirKinds) {
    // None of these three folders exists yet, so opening has to create the whole chain.
    const fs::path file = dir_ / "not" / "yet" / "there" / "prefs.db";
    const std::string big(10000, 'x');
    // The explicit length keeps all three characters; built from the bare literal the string would
    // end at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = PrefStore::Open(file);
        EXPECT_EQ(store->File(), file);
        EXPECT_TRUE(store->SetString("PlayerData", R"({"starCount":3,"dramaName":"Tessaron"})"));
        EXPECT_TRUE(store->SetString("名字", "猫咪"));
        EXPECT_TRUE(store->SetString("empty", ""));
        EXPECT_TRUE(store->SetString("big", big));
        EXPECT_TRUE(store->SetString("nul", withNul));
        EXPECT_TRUE(store->SetInt("min", std::numeric_limits<std::int64_t>::min()));
        EXPECT_TRUE(store->SetInt("max", std::numeric_limits<std::int64_t>::max()));
        EXPECT_TRUE(store->SetInt("zero", 0));
        EXPECT_TRUE(store->SetString("gone", "soon"));
        EXPECT_TRUE(store->DeleteKey("gone"));
        // Deleting a key that was never stored counts as success.
        EXPECT_TRUE(store->DeleteKey("never-there"));
        EXPECT_TRUE(store->SetString("switched", "text first"));
        // Writing the other kind replaces the value and its kind. After reopening, GetInt gives 7
        // and GetString finds nothing, so the old text does not linger beside the number.
        EXPECT_TRUE(store->SetInt("switched", 7));
    }
    auto store = PrefStore::Open(file);
    EXPECT_EQ(store->GetString("PlayerData"), R"({"starCount":3,"dramaName":"Tessaron"})");
    EXPECT_EQ(store->GetString("名字"), "猫咪");
    EXPECT_EQ(store->GetString("empty"), "");
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(store->GetInt("zero"), 0);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("switched"), 7);
    EXPECT_EQ(store->GetString("switched"), std::nullopt);

    // The database really is in WAL mode for every later connection.
    RawDb raw(file);
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

TEST(PrefStore, KindsAreKeptAndFallbacksServeTheOtherKind) {
    // The same checks run on a memory store and on a file store, so the two must behave alike. A
    // failing ASSERT in here leaves only the lambda, not the test.
    auto check = [](PrefStore& store) {
        // The text "12" and the number 12 would convert into each other without loss, which makes
        // any silent conversion show up below.
        ASSERT_TRUE(store.SetString("text", "12"));
        ASSERT_TRUE(store.SetInt("number", 12));
        ASSERT_TRUE(store.SetString("emptyText", ""));
        EXPECT_EQ(store.GetString("text"), "12");
        EXPECT_EQ(store.GetInt("text"), std::nullopt);
        EXPECT_EQ(store.GetInt("text", -1), -1);
        EXPECT_EQ(store.GetInt("number"), 12);
        EXPECT_EQ(store.GetString("number"), std::nullopt);
        EXPECT_EQ(store.GetString("number", "fallback"), "fallback");
        // An empty text is a stored value, so the fallback is not used.
        EXPECT_EQ(store.GetString("emptyText", "fallback"), "");
        EXPECT_EQ(store.GetInt("emptyText"), std::nullopt);
        EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
        EXPECT_EQ(store.GetInt("absent", 5), 5);
        EXPECT_TRUE(store.HasKey("text"));
        EXPECT_TRUE(store.HasKey("number"));
        EXPECT_FALSE(store.HasKey("absent"));
    };
    auto memory = PrefStore::OpenInMemory();
    EXPECT_TRUE(memory->File().empty());
    check(*memory);

    std::string pattern = (fs::temp_directory_path() / "orvo-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    {
        auto onDisk = PrefStore::Open(fs::path(pattern) / "prefs.db");
        check(*onDisk);
    }
    fs::remove_all(pattern);
}

// ---- batches --------------------------------------------------------------------------------------

TEST_F(PrefStoreFile, BatchWritesInOrderLaterWriteWins) {
    const fs::path file = dir_ / "prefs.db";
    {
        auto store = PrefStore::Open(file);
        // GameData appears twice with different kinds: first the number 1, then a text. After
        // reopening, the text must be what is left.
        const std::vector<PrefStore::Write> batch = {
            {"AdData", std::string("{}")}, {"GameData", std::int64_t{1}}, {"GameData", std::string("{\"isAudible\":false}")}};
        EXPECT_TRUE(store->SetBatch(batch));
        // An empty batch has nothing to write and succeeds.
        EXPECT_TRUE(store->SetBatch({}));
    }
    auto store = PrefStore::Open(file);
    EXPECT_EQ(store->GetString("AdData"), "{}");
    EXPECT_EQ(store->GetString("GameData"), "{\"isAudible\":false}");
}

// A trigger rejects one key of the batch, the way a full disk or an I/O error would stop it halfway.
// RAISE(ABORT) leaves the transaction open for the store to roll back; RAISE(ROLLBACK) ends it inside
// SQLite. Either way none of the batch may remain, and the store must stay usable.
TEST_F(PrefStoreFile, FailedBatchLeavesNoneOfItsWritesAndTheStoreUsable) {
    const fs::path file = dir_ / "prefs.db";
    // Opened before the triggers are planted: they need the prefs table to exist, and a prefs
    // table that already carries a trigger is refused at opening.
    auto store = PrefStore::Open(file);
    ASSERT_TRUE(store->SetString("PlayerData", "old player"));
    {
        RawDb raw(file);
        for (const char* mode : {"ABORT", "ROLLBACK"}) {
            for (const char* when : {"INSERT", "UPDATE"}) {
                // Covers INSERT and UPDATE for each mode, so the rejection does not depend on
                // which statement the store uses. For example, reject_ABORT_INSERT fires only for
                // the key poison-ABORT.
                raw.Exec(std::string("CREATE TRIGGER reject_") + mode + "_" + when + " BEFORE " + when +
                         " ON prefs WHEN NEW.key = 'poison-" + mode + "' BEGIN SELECT RAISE(" + mode +
                         ", 'rejected by test'); END");
            }
        }
    }
    for (const char* poison : {"poison-ABORT", "poison-ROLLBACK"}) {
        SCOPED_TRACE(poison);
        engine::LogCapture capture;
        // The rejected key comes third: by then one new key and one overwrite have already gone
        // through, and one write is still to come. Undoing the batch must remove AdData and bring
        // back "old player".
        const std::vector<PrefStore::Write> batch = {{"AdData", std::string("new ad")},
                                                     {"PlayerData", std::string("new player")},
                                                     {poison, std::int64_t{1}},
                                                     {"GameData", std::string("new game")}};
        EXPECT_FALSE(store->SetBatch(batch));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, poison));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "rejected by test"));
        EXPECT_FALSE(store->HasKey("AdData"));
        EXPECT_FALSE(store->HasKey("GameData"));
        EXPECT_EQ(store->GetString("PlayerData"), "old player");

        // A single write of the rejected key fails the same way, without throwing.
        EXPECT_FALSE(store->SetString(poison, "x"));

        // No transaction was left open: later writes and batches commit and are seen by others.
        EXPECT_TRUE(store->SetString("after", poison));
        const std::vector<PrefStore::Write> good = {{"batch", std::string(poison)}};
        EXPECT_TRUE(store->SetBatch(good));
        // A separate connection sees only committed data, so finding both rows proves that the
        // store's transactions really ended.
        RawDb other(file);
        EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'after'"), poison);
        EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'batch'"), poison);
    }
}

// Each write is synced before it returns, and a batch of three records costs the sync of one write.
TEST_F(PrefStoreFile, EveryWriteIsSyncedAndABatchSyncsOnce) {
    // Declared before the store, so that the store opens its file through the wrapper and closes
    // it before the wrapper goes away.
    SyncCounter counter;
    auto store = PrefStore::Open(dir_ / "prefs.db");
    const std::string record(10000, 'r');
    // Keeps one-time work out of the measurement: the syncs of opening and of this first write are
    // thrown away by the next TakeSyncs.
    ASSERT_TRUE(store->SetString("warm-up", record));
    counter.TakeSyncs();

    ASSERT_TRUE(store->SetString("PlayerData", record));
    const int single = counter.TakeSyncs();
    EXPECT_GE(single, 1);

    const std::vector<PrefStore::Write> batch = {
        {"AdData", record + "a"}, {"GameData", record + "g"}, {"PlayerData", record + "p"}};
    ASSERT_TRUE(store->SetBatch(batch));
    // Three records committed one by one would cost three times the syncs of a single write; in
    // one transaction they cost the same as one.
    EXPECT_EQ(counter.TakeSyncs(), single);

    EXPECT_TRUE(store->GetString("PlayerData"));
    // Reading must not cause a sync.
    EXPECT_EQ(counter.TakeSyncs(), 0);
}

// ---- files that cannot be used ------------------------------------------------------------------

// A real database with enough rows to span many pages.
void MakeRealDatabase(const fs::path& file) {
    auto store = PrefStore::Open(file);
    std::vector<PrefStore::Write> rows;
    // 200 values of 1000 bytes are about 200,000 bytes, or some 49 pages of 4096. The letter
    // cycles, so key0 and key26 both hold 'a'. The store closes on return, which leaves the data
    // in the main file for the callers to damage.
    for (int i = 0; i < 200; ++i) rows.push_back({"key" + std::to_string(i), std::string(1000, 'a' + i % 26)});
    ASSERT_TRUE(store->SetBatch(rows));
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

TEST_F(PrefStoreFile, DamagedFileGivesStorageErrorNamingItAndIsLeftAsItWas) {
    const std::vector<DamageCase> cases = {
        {"random bytes",
         [](const fs::path& f) {
             // The fixed seed gives the same bytes in every run, so a failure can be repeated.
             std::mt19937 rng(1234);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             WriteBytes(f, bytes);
         }},
        {"text file", [](const fs::path& f) { WriteBytes(f, "PlayerData={\"starCount\":3}\nGameData={}\n"); }},
        {"database header then garbage",
         [](const fs::path& f) {
             // The length 16 takes in the NUL that ends SQLite's file signature. With 4080 filler
             // bytes the file is 4096 bytes long and passes a check that looks at the signature
             // alone.
             std::string bytes("SQLite format 3\0", 16);
             bytes += std::string(4080, '\x5a');
             WriteBytes(f, bytes);
         }},
        {"truncated database",
         [](const fs::path& f) {
             MakeRealDatabase(f);
             // The header is intact and still describes the full size, while the second half of
             // the pages is gone.
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"database with a scribbled page",
         [](const fs::path& f) {
             MakeRealDatabase(f);
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // Overwrites bytes 8200 to 12287, which is the third 4096-byte page without its first
             // 8 bytes. The header page stays whole, so the damage shows only to a check that
             // reads further. The assertion above keeps the range inside the file.
             for (std::size_t i = 2 * 4096 + 8; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
             WriteBytes(f, bytes);
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / (std::string(c.name) + ".db");
        c.make(file);
        // With no log beside it, the main file is the whole database, so comparing its bytes is
        // enough to show that nothing changed.
        ASSERT_FALSE(fs::exists(fs::path(file.string() + "-wal")));
        const std::string before = ReadBytes(file);
        try {
            PrefStore::Open(file);
            // Records the failure without leaving the loop, so the byte comparison and the
            // remaining cases still run.
            ADD_FAILURE() << "opened a damaged file";
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadBytes(file), before);
    }
}

TEST_F(PrefStoreFile, DatabaseLockedElsewhereGivesStorageErrorRatherThanHanging) {
    struct LockCase {
        const char* name;
        const char* journal;
    };
    for (const LockCase& c : {LockCase{"wal database", "WAL"}, LockCase{"rollback-journal database", "DELETE"}}) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / (std::string(c.journal) + ".db");
        RawDb holder(file);
        holder.Exec(std::string("PRAGMA journal_mode=") + c.journal);
        // The table has the shape the store accepts, so a refusal must come from the lock and not
        // from the schema.
        holder.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
        // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read. Exclusive locking
        // mode shuts them out as well, so both journal modes block the store completely.
        holder.Exec("PRAGMA locking_mode=EXCLUSIVE");
        holder.Exec("BEGIN EXCLUSIVE");
        holder.Exec("INSERT INTO prefs VALUES ('held', 1)");
        try {
            PrefStore::Open(file);
            ADD_FAILURE() << "opened a database locked by another connection";
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("locked by another process"), std::string::npos) << e.what();
        }
        // Exec checks the result, so the holder's own write must still go through after the
        // refused open.
        holder.Exec("COMMIT");
    }
}

// Another process in the middle of a write: the store opens and reads, and a write gives up with a
// logged error instead of blocking the game.
TEST_F(PrefStoreFile, WriterElsewhereMakesWritesFailWithoutThrowing) {
    const fs::path file = dir_ / "prefs.db";
    {
        auto store = PrefStore::Open(file);
        ASSERT_TRUE(store->SetString("GameData", "{}"));
    }
    RawDb writer(file);
    // Takes the write lock at once. In WAL mode readers carry on with the last committed state,
    // which is why the store opened below can still read "{}".
    writer.Exec("BEGIN IMMEDIATE");
    writer.Exec("INSERT INTO prefs VALUES ('elsewhere', 1)");
    auto store = PrefStore::Open(file);
    EXPECT_EQ(store->GetString("GameData"), "{}");
    engine::LogCapture capture;
    EXPECT_FALSE(store->SetString("GameData", "{\"isAudible\":false}"));
    const std::vector<PrefStore::Write> batch = {{"AdData", std::string("{}")}};
    EXPECT_FALSE(store->SetBatch(batch));
    // One error for the single write and one for the batch. The capture starts after opening, so
    // nothing logged earlier is counted.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "locked"), 2u);
    writer.Exec("COMMIT");
    EXPECT_TRUE(store->SetString("GameData", "{\"isAudible\":false}"));
    // Once the other side has committed, the open store sees its row without being reopened, and a
    // plain SQL integer reads back as the number kind.
    EXPECT_EQ(store->GetInt("elsewhere"), 1);
}

TEST_F(PrefStoreFile, UnusablePlaceGivesStorageErrorNamingTheFile) {
    WriteBytes(dir_ / "plain-file", "not a folder");
    fs::create_directories(dir_ / "prefs-is-a-folder.db");
    // In the first path a plain file stands where a folder is needed; in the second the database
    // path itself is a folder.
    for (const fs::path& file : {dir_ / "plain-file" / "prefs.db", dir_ / "prefs-is-a-folder.db"}) {
        SCOPED_TRACE(file.string());
        try {
            PrefStore::Open(file);
            ADD_FAILURE() << "opened " << file;
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

// Root writes through permission bits, so as root the read-only place is a read-only mount; without
// root, the permission bits stop the writes.
TEST_F(PrefStoreFile, ReadOnlyFolderOrFileGivesStorageError) {
    orvo::testing::ScratchMount mount("1m");
    const bool root = geteuid() == 0;
    if (root && !mount.Mounted()) GTEST_SKIP() << "as root a read-only place needs a mount: " << mount.Why();
    const fs::path base = root ? mount.Dir() : dir_;
    const fs::path lockedDir = base / "read-only";
    fs::create_directories(lockedDir);
    const fs::path existing = base / "existing" / "prefs.db";
    // Has to be built before the place turns read-only. Opening the store also creates the
    // "existing" folder.
    MakeRealDatabase(existing);
    const std::string before = ReadBytes(existing);
    if (root) {
        ASSERT_TRUE(mount.SetReadOnly(true));
    } else {
        fs::permissions(existing, fs::perms::owner_read);
        // Read and execute still allow listing and entering the folder, but nothing can be created
        // in it.
        fs::permissions(lockedDir, fs::perms::owner_read | fs::perms::owner_exec);
    }
    // Three ways to need a write: a new file in the folder, a new folder below it, and a database
    // that exists but cannot be changed.
    for (const fs::path& file : {lockedDir / "prefs.db", lockedDir / "deeper" / "prefs.db", existing}) {
        SCOPED_TRACE(file.string());
        try {
            PrefStore::Open(file);
            ADD_FAILURE() << "opened " << file;
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ReadBytes(existing), before);
    // Makes everything writable again so that the cleanup can delete it.
    if (root) {
        mount.SetReadOnly(false);
    } else {
        fs::permissions(existing, fs::perms::owner_all);
        fs::permissions(lockedDir, fs::perms::owner_all);
    }
}

// Another program's database, or a database whose table has another shape, is refused before
// anything is written: its header keeps its journal mode, no table is added, no log file is left.
TEST_F(PrefStoreFile, ForeignDatabaseIsRefusedAndLeftByteForByte) {
    struct ForeignCase {
        const char* name;
        const char* journal;
        const char* schema;
        const char* expected;  // part of the message
    };
    const ForeignCase cases[] = {
        {"unrelated tables", "DELETE", "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'x')",
         "table 'notes'"},
        {"unrelated tables in wal mode", "WAL", "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)", "table 'notes'"},
        {"prefs beside other tables", "DELETE",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); CREATE TABLE other (x); CREATE VIEW v AS SELECT 1",
         "table 'other', view 'v'"},
        {"prefs of another shape", "DELETE", "CREATE TABLE prefs (name TEXT, value INTEGER)", "another shape"},
        {"a trigger on prefs", "DELETE",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); CREATE TRIGGER t AFTER INSERT ON prefs BEGIN SELECT 1; END",
         "trigger 't'"},
    };
    for (const ForeignCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / (std::string(c.name) + ".db");
        {
            // The inner block closes this connection before the bytes are read. A database set to
            // WAL keeps that mode in its header even after the log file is gone, so a change of
            // journal mode by the store would show in the comparison.
            RawDb raw(file);
            raw.Exec(std::string("PRAGMA journal_mode=") + c.journal);
            raw.Exec(c.schema);
        }
        ASSERT_FALSE(fs::exists(file.string() + "-wal"));
        const std::string before = ReadBytes(file);
        try {
            PrefStore::Open(file);
            ADD_FAILURE() << "opened a foreign database";
        } catch (const StorageError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
            EXPECT_NE(what.find("left unchanged"), std::string::npos) << what;
            EXPECT_NE(what.find("move it aside"), std::string::npos) << what;
        }
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
        EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    }
    // An empty database (a store killed before its first table) and this store's own file are taken.
    const fs::path empty = dir_ / "empty.db";
    { RawDb raw(empty); raw.Exec("PRAGMA user_version=0"); }
    // The temporary store is destroyed at the end of the statement, so the next line reads the
    // value back from the file through a new one.
    EXPECT_TRUE(PrefStore::Open(empty)->SetString("a", "b"));
    EXPECT_EQ(PrefStore::Open(empty)->GetString("a"), "b");
}

// The write-ahead log stays about the size of one write however many writes there are (it used to
// grow to a thousand pages, megabytes for a store of a few kilobytes).
TEST_F(PrefStoreFile, WriteAheadLogStaysBoundedOverManySaves) {
    const fs::path file = dir_ / "prefs.db";
    auto store = PrefStore::Open(file);
    std::mt19937 rng(7);
    std::uintmax_t largest = 0;
    for (int i = 0; i < 600; ++i) {
        // Lengths run from 3000 to 11999 bytes, so the log is tried with writes of varying size.
        // The fixed seed repeats the same sequence.
        std::string record(3000 + rng() % 9000, static_cast<char>('a' + i % 26));
        const std::vector<PrefStore::Write> batch = {
            {"AdData", std::string(200, 'a')}, {"GameData", std::string(100, 'g')}, {"PlayerData", record}};
        ASSERT_TRUE(store->SetBatch(batch));
        // Measured after each batch while the store is open, because closing it would remove the
        // log.
        largest = std::max<std::uintmax_t>(largest, fs::file_size(file.string() + "-wal"));
    }
    EXPECT_LE(largest, static_cast<std::uintmax_t>(PrefStore::kJournalSizeLimit));
    // The same three keys are replaced 600 times and hold at most 200 + 100 + 11999 = 12299 bytes
    // at the end. Staying within 64 KiB shows that the space of replaced records is used again.
    EXPECT_LE(fs::file_size(file), 64u * 1024u);
    store.reset();
    EXPECT_EQ(PrefStore::Open(file)->GetString("GameData"), std::string(100, 'g'));
}

// A full disk fails the write, says so, leaves the last stored values, and the store writes again once
// there is room.
TEST_F(PrefStoreFile, FullDiskFailsWritesAsDiskFullAndTheStoreRecovers) {
    orvo::testing::ScratchMount mount("256k");
    if (!mount.Mounted()) GTEST_SKIP() << "a full disk is made with a small tmpfs: " << mount.Why();
    const fs::path file = mount.Dir() / "prefs.db";
    auto store = PrefStore::Open(file);
    ASSERT_TRUE(store->SetString("PlayerData", "saved before"));
    {
        std::ofstream filler(mount.Dir() / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // Writes 4 KiB blocks until the stream fails, which happens when the small mount has no
        // room left.
        while (filler.write(block.data(), block.size())) {
        }
    }
    engine::LogCapture capture;
    bool failed = false;
    // A small write may still fit into space the store's files already own, so each record is 4096
    // bytes longer than the last, from 20000 up to 220704 bytes, until one fails.
    for (int i = 0; i < 50 && !failed; ++i) {
        const std::vector<PrefStore::Write> batch = {{"PlayerData", std::string(20000 + i * 4096, 'n')}};
        failed = !store->SetBatch(batch);
    }
    ASSERT_TRUE(failed) << "the full disk took every write";
    EXPECT_EQ(store->LastWriteError().fault, engine::WriteFault::DiskFull) << store->LastWriteError().message;
    EXPECT_NE(store->LastWriteError().message.find(file.string()), std::string::npos);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "PlayerData"));
    EXPECT_EQ(engine::Describe(engine::WriteFault::DiskFull), "the disk is full");

    fs::remove(mount.Dir() / "filler");
    // The same store object has to recover; it is not reopened after the failure.
    ASSERT_TRUE(store->SetString("PlayerData", "saved after"));
    store.reset();
    EXPECT_EQ(PrefStore::Open(file)->GetString("PlayerData"), "saved after");
}

TEST(PrefStore, CopyValueKeepsTheKindAndSameValueComparesKinds) {
    auto store = PrefStore::OpenInMemory();
    ASSERT_TRUE(store->SetInt("number", 42));
    ASSERT_TRUE(store->SetString("text", "42"));
    EXPECT_TRUE(store->CopyValue("number", "number.copy"));
    EXPECT_TRUE(store->CopyValue("text", "text.copy"));
    // A missing source makes the copy fail and must not create the target key.
    EXPECT_FALSE(store->CopyValue("absent", "absent.copy"));
    EXPECT_FALSE(store->HasKey("absent.copy"));
    EXPECT_EQ(store->GetInt("number.copy"), 42);
    EXPECT_EQ(store->GetString("text.copy"), "42");
    EXPECT_TRUE(store->SameValue("number", "number.copy"));
    EXPECT_TRUE(store->SameValue("text", "text.copy"));
    EXPECT_FALSE(store->SameValue("number", "text"));  // 42 and "42" differ in kind
    EXPECT_FALSE(store->SameValue("number", "absent"));
    // Changing the source leaves the copy at 42, so the two no longer match.
    ASSERT_TRUE(store->SetInt("number", 43));
    EXPECT_FALSE(store->SameValue("number", "number.copy"));
}

// ---- the installed store ------------------------------------------------------------------------

TEST_F(PrefStoreFile, PrefsServesMemoryUntilInstalledAndAfterReset) {
    // The installed store is shared by the whole process, so the test starts by dropping whatever
    // an earlier one left.
    engine::Prefs::Reset();
    EXPECT_TRUE(engine::Prefs::Store().File().empty());
    EXPECT_TRUE(engine::Prefs::Store().SetString("GameData", "in memory"));
    EXPECT_EQ(engine::Prefs::Store().GetString("GameData"), "in memory");

    const fs::path file = dir_ / "prefs.db";
    engine::Prefs::Install(PrefStore::Open(file));
    EXPECT_EQ(engine::Prefs::Store().File(), file);
    // Installing a file store carries nothing over from the memory store it replaces.
    EXPECT_FALSE(engine::Prefs::Store().HasKey("GameData"));
    EXPECT_TRUE(engine::Prefs::Store().SetString("GameData", "on disk"));

    engine::Prefs::Reset();
    EXPECT_TRUE(engine::Prefs::Store().File().empty());
    // The memory store after Reset is a new one: neither "on disk" nor the earlier "in memory"
    // shows through.
    EXPECT_FALSE(engine::Prefs::Store().HasKey("GameData"));
    // Reset closed the file: its values are all there for the next opener.
    EXPECT_FALSE(fs::exists(fs::path(file.string() + "-wal")));
    EXPECT_EQ(PrefStore::Open(file)->GetString("GameData"), "on disk");

    // Installing null leaves a working store behind Store(), so callers need no null check.
    engine::Prefs::Install(nullptr);
    EXPECT_TRUE(engine::Prefs::Store().SetInt("still", 1));
    // Leaves nothing installed for the tests that run after this one.
    engine::Prefs::Reset();
}

}  // namespace
