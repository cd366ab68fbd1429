#include "platform/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <system_error>

#include "platform/log.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/web_storage.h"
#endif

namespace fs = std::filesystem;

namespace {

// SQLite keeps these beside the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return rc_ == SQLITE_OK; }
    int prepareResult() const { return rc_; }
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, int value) { sqlite3_bind_int(stmt_, index, value); }
    int step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* get() { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string columnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

bool isCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

using Trouble = KeyValueStore::Trouble;

// Why SQLite could not use the file, in the player's terms.
Trouble troubleFor(int rc, int sysErrno) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || sysErrno == ENOSPC || sysErrno == EDQUOT) return Trouble::DiskFull;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH || sysErrno == EACCES ||
        sysErrno == EPERM || sysErrno == EROFS)
        return Trouble::NoPermission;
    return Trouble::Unavailable;
}

// Only a file SQLite calls damaged or not a database is moved aside; any
// other failure leaves the file as it is.
enum class Verdict { Ok, Unreadable, Unavailable };

struct OpenResult {
    sqlite3* db = nullptr;
    Verdict verdict = Verdict::Ok;
    std::string why;
    Trouble trouble = Trouble::None;
};

OpenResult failed(sqlite3* db, int rc, std::string why) {
    const int sysErrno = db ? sqlite3_system_errno(db) : 0;
    sqlite3_close_v2(db);
    if (isCorruption(rc)) return {nullptr, Verdict::Unreadable, std::move(why), Trouble::None};
    return {nullptr, Verdict::Unavailable, std::move(why), troubleFor(rc, sysErrno)};
}

OpenResult unreadable(sqlite3* db, std::string why) {
    sqlite3_close_v2(db);
    return {nullptr, Verdict::Unreadable, std::move(why), Trouble::None};
}

bool columnsMatch(sqlite3* db) {
    Statement info(db, "PRAGMA table_info(prefs)");
    if (!info.prepared()) return false;
    int rows = 0;
    bool keyOk = false, valueOk = false;
    while (info.step() == SQLITE_ROW) {
        ++rows;
        const std::string name = columnText(info.get(), 1);
        const std::string type = columnText(info.get(), 2);
        const int pk = sqlite3_column_int(info.get(), 5);
        if (name == "key" && sqlite3_stricmp(type.c_str(), "TEXT") == 0 && pk == 1) keyOk = true;
        if (name == "value" && sqlite3_stricmp(type.c_str(), "INTEGER") == 0 && pk == 0) valueOk = true;
    }
    return rows == 2 && keyOk && valueOk;
}

constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

// SQLite's defaults suit real databases: each connection carves 120 KB of
// small-allocation slots and 20 cache pages up front. The progress table is
// a few pages, so its connections allocate as they go.
void configureForASmallStore() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)configured;
}

OpenResult openAndCheck(const fs::path& file, KeyValueStore::Sync sync) {
    configureForASmallStore();
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    if (existed && !fs::is_regular_file(file, ec))
        return {nullptr, Verdict::Unavailable, "not a regular file", Trouble::Unavailable};

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(db, rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        return {nullptr, Verdict::Unavailable, "the file is read-only", Trouble::NoPermission};
    }

    // Nothing is written before the file has proved to be ours, so a file
    // moved aside is exactly what was found. The first read fails on a file
    // that is not SQLite at all; the check catches a valid header in front of
    // damaged or missing pages.
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check.prepared()) return failed(db, check.prepareResult(), sqlite3_errmsg(db));
        rc = check.step();
        if (rc != SQLITE_ROW) return failed(db, rc, sqlite3_errmsg(db));
        std::string first = columnText(check.get(), 0);
        if (first != "ok") {
            std::replace(first.begin(), first.end(), '\n', ' ');  // keep the log line one line
            if (first.size() > 160) first = first.substr(0, 160) + "...";
            return unreadable(db, "integrity check: " + first);
        }
    }

    int objects = 0;
    {
        Statement count(db, "SELECT count(*) FROM sqlite_master");
        if (!count.prepared()) return failed(db, count.prepareResult(), sqlite3_errmsg(db));
        rc = count.step();
        if (rc != SQLITE_ROW) return failed(db, rc, sqlite3_errmsg(db));
        objects = sqlite3_column_int(count.get(), 0);
    }
    if (objects == 0) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(db, rc, sqlite3_errmsg(db));
    } else if (!columnsMatch(db)) {
        return unreadable(db, "no preference table of the expected shape");
    }

    // WAL makes a commit one synced append; a file system without shared
    // memory support stays on the rollback journal, just as safe with a full
    // sync.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(db, rc, sqlite3_errmsg(db));
    const bool toDisk = sync == KeyValueStore::Sync::ToDisk;
    rc = sqlite3_exec(db, toDisk ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(db, rc, sqlite3_errmsg(db));
    return {db, Verdict::Ok, {}, Trouble::None};
}

std::optional<fs::path> moveAside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, ec) || fs::exists(fs::path(aside) += "-wal", ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) return std::nullopt;
        for (const char* suffix : kCompanionSuffixes) {
            fs::path companion = file;
            companion += suffix;
            if (!fs::exists(companion, ec)) continue;
            fs::path to = aside;
            to += suffix;
            fs::rename(companion, to, ec);
            if (ec) fs::remove(companion, ec);  // a stale journal must not meet the new file
        }
        return aside;
    }
    return std::nullopt;
}

using Rows = std::vector<std::pair<std::string, int>>;

// The rows of a store that can still be read, for carrying on in memory.
Rows readRows(sqlite3* db) {
    Rows out;
    Statement st(db, "SELECT key, value FROM prefs ORDER BY key");
    if (!st.prepared()) return out;
    while (st.step() == SQLITE_ROW)
        out.emplace_back(columnText(st.get(), 0), static_cast<int>(sqlite3_column_int64(st.get(), 1)));
    return out;
}

Rows readRowsOf(const fs::path& file) {
    // A WAL file in a folder we may not write opens only as immutable.
    for (const std::string& name : {file.string(), "file:" + file.string() + "?immutable=1"}) {
        sqlite3* db = nullptr;
        Rows out;
        const bool ok = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
                        columnsMatch(db);
        if (ok) out = readRows(db);
        sqlite3_close_v2(db);
        if (ok) return out;
    }
    return {};
}

struct Write {
    bool deleteAll = false;
    std::string key;
    int value = 0;
};

struct State {
    sqlite3* db = nullptr;
    fs::path file;
    Trouble trouble = Trouble::None;  // not None: db is a memory store
    int groupDepth = 0;
    bool groupOpen = false;           // a transaction is open for the group
    std::vector<Write> groupWrites;   // replayed if the group must move to memory
    int commits = 0;
    int haltAt = 0;
    bool halted = false;
    KeyValueStore::Sync sync = KeyValueStore::Sync::ToDisk;
};

State& state() {
    static State s;
    return s;
}

void closeDb() {
    auto& s = state();
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

int apply(sqlite3* db, const Write& w) {
    if (w.deleteAll) return sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    Statement st(db,
                 "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    if (!st.prepared()) return st.prepareResult();
    st.bind(1, w.key);
    st.bind(2, w.value);
    return st.step();
}

const char* troubleText(Trouble t) {
    switch (t) {
    case Trouble::DiskFull: return "the disk is full";
    case Trouble::NoPermission: return "no permission to write it";
    default: return "it cannot be used";
    }
}

// Carries on in memory with `rows` (and the open group's writes): the game
// stays consistent, nothing more is saved until the next start.
void continueInMemory(Rows rows, Trouble why, const std::string& detail) {
    auto& s = state();
    closeDb();
    sqlite3* mem = nullptr;
    sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(mem, kCreateTable, nullptr, nullptr, nullptr);
    sqlite3_exec(mem, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [key, value] : rows) apply(mem, Write{false, key, value});
    sqlite3_exec(mem, "COMMIT", nullptr, nullptr, nullptr);
    if (s.groupDepth > 0) {
        sqlite3_exec(mem, "BEGIN", nullptr, nullptr, nullptr);
        s.groupOpen = true;
        for (const Write& w : s.groupWrites) apply(mem, w);
    }
    s.db = mem;
    const bool first = s.trouble == Trouble::None;
    s.trouble = why;
    platform::log::error("preference store " + s.file.string() + ": progress cannot be saved (" + troubleText(why) +
                         ": " + detail + "); playing on without saving until the next start");
    if (first) KeyValueStore::SavingStopped(why);
}

// Opens `file`; an unreadable one is moved aside once and replaced, an
// unavailable one is left alone and read into memory if it can be.
bool openStore(const fs::path& file) {
    state().file = file;
    OpenResult r = openAndCheck(file, state().sync);
    if (r.verdict == Verdict::Unreadable) {
        auto aside = moveAside(file);
        if (!aside) {
            continueInMemory({}, Trouble::NoPermission, "unreadable (" + r.why + ") and could not be moved aside");
            return true;
        }
        platform::log::error("preference store " + file.string() + " is unreadable (" + r.why + "); moved it to " +
                             aside->string() + " and started an empty store");
        r = openAndCheck(file, state().sync);
    }
    if (r.verdict != Verdict::Ok) {
        std::error_code ec;
        continueInMemory(fs::is_regular_file(file, ec) ? readRowsOf(file) : Rows{}, r.trouble, r.why);
        return true;
    }
    state().db = r.db;
    return true;
}

// Runs one statement against the open store. A store found damaged while in
// use is replaced like at open, and the operation is tried once more on the
// fresh file; any other failure of a write moves the game into memory.
template <class Op>
int run(const std::string& what, Op op, bool isWrite) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = state().db;
        const int rc = op(db);
        if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return rc;
        const std::string message = sqlite3_errmsg(db);
        if (attempt == 0 && isCorruption(rc) && state().trouble == Trouble::None && state().groupDepth == 0) {
            const fs::path file = state().file;
            closeDb();
            openStore(file);
            continue;
        }
        if (isWrite && state().trouble == Trouble::None && attempt == 0) {
            const int sysErrno = sqlite3_system_errno(db);
            if (state().groupOpen) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            state().groupOpen = false;
            continueInMemory(readRows(db), troubleFor(rc, sysErrno), what + " failed: " + message);
            continue;
        }
        platform::log::error("preference store " + what + " failed: " + message);
        return rc;
    }
    return SQLITE_ERROR;
}

// A commit reached the file. In the browser the file lives in memory until
// the page copies it to its persistent storage.
void committed() {
#if defined(__EMSCRIPTEN__)
    if (state().trouble == Trouble::None) platform::web::persistSoon();
#endif
}

// A commit point: false once the fault hook has "killed" the process here.
bool passCommitPoint() {
    auto& s = state();
    ++s.commits;
    if (s.haltAt > 0 && s.commits >= s.haltAt) s.halted = true;
    return !s.halted;
}

void write(const std::string& what, const Write& w) {
    auto& s = state();
    if (!s.db) {
        platform::log::error("preference store not open: " + what + " dropped");
        return;
    }
    if (s.halted) return;
    if (s.groupDepth > 0) {
        s.groupWrites.push_back(w);
        if (!s.groupOpen) {
            run("start of a grouped write", [](sqlite3* db) { return sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }, true);
            s.groupOpen = true;
        }
        run(what, [&](sqlite3* db) { return apply(db, w); }, true);
        return;
    }
    if (s.trouble == Trouble::None && !passCommitPoint()) return;
    s.groupWrites = {w};  // replayed by a move to memory
    run(what, [&](sqlite3* db) { return apply(db, w); }, true);
    s.groupWrites.clear();
    committed();
}

}  // namespace

KeyValueStore::Group::Group() { ++state().groupDepth; }

KeyValueStore::Group::~Group() {
    auto& s = state();
    if (--s.groupDepth > 0) return;
    const bool open = s.groupOpen;
    s.groupOpen = false;
    if (!open || !s.db) {
        s.groupWrites.clear();
        return;
    }
    if (s.trouble == Trouble::None && !passCommitPoint()) {
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        s.groupDepth = 1;  // a commit that fails moves the whole group to memory
        s.groupOpen = true;
        // Committed on the file, or, when that fails, on the memory store the
        // group moved to.
        run("grouped write", [](sqlite3* db) { return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }, true);
        s.groupDepth = 0;
        s.groupOpen = false;
        committed();
    }
    s.groupWrites.clear();
}

bool KeyValueStore::Open(const fs::path& file, Sync sync) {
    Close();
    state().sync = sync;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        state().file = file;
        continueInMemory({}, troubleFor(SQLITE_CANTOPEN, ec.value()),
                         "cannot create its folder: " + ec.message());
        return true;
    }
    return openStore(file);
}

void KeyValueStore::Close() {
    closeDb();
    auto& s = state();
    s.file.clear();
    s.trouble = Trouble::None;
    s.groupDepth = 0;
    s.groupOpen = false;
    s.groupWrites.clear();
}

bool KeyValueStore::IsOpen() { return state().db != nullptr; }

KeyValueStore::Trouble KeyValueStore::CurrentTrouble() { return state().trouble; }

void KeyValueStore::HaltAtCommit(int n) {
    auto& s = state();
    s.commits = 0;
    s.haltAt = n;
    s.halted = false;
}

int KeyValueStore::CommitsSoFar() { return state().commits; }

void KeyValueStore::LimitGrowth(int pages) {
    sqlite3* db = state().db;
    if (!db) return;
    Statement count(db, "PRAGMA page_count");
    const int now = count.prepared() && count.step() == SQLITE_ROW ? sqlite3_column_int(count.get(), 0) : 0;
    sqlite3_exec(db, ("PRAGMA max_page_count = " + std::to_string(now + pages)).c_str(), nullptr, nullptr, nullptr);
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) {
    if (!IsOpen()) {
        platform::log::error("preference store not open: read of \"" + key + "\" gives the default");
        return defaultValue;
    }
    int result = defaultValue;
    run("read of \"" + key + "\"", [&](sqlite3* db) {
        result = defaultValue;
        Statement st(db, "SELECT value FROM prefs WHERE key = ?1");
        if (!st.prepared()) return st.prepareResult();
        st.bind(1, key);
        const int rc = st.step();
        if (rc == SQLITE_ROW) {
            const sqlite3_int64 v = sqlite3_column_int64(st.get(), 0);
            if (sqlite3_column_type(st.get(), 0) == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX)
                result = static_cast<int>(v);
            else
                platform::log::error("preference store value of \"" + key + "\" is not an integer");
        }
        return rc;
    }, false);
    return result;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    write("write of \"" + key + "\"", Write{false, key, value});
}

void KeyValueStore::DeleteAll() { write("delete-all", Write{true, {}, 0}); }

std::vector<std::pair<std::string, int>> KeyValueStore::All() {
    std::vector<std::pair<std::string, int>> out;
    if (!IsOpen()) return out;
    run("listing", [&](sqlite3* db) {
        out.clear();
        Statement st(db, "SELECT key, value FROM prefs ORDER BY key");
        if (!st.prepared()) return st.prepareResult();
        int rc;
        while ((rc = st.step()) == SQLITE_ROW)
            out.emplace_back(columnText(st.get(), 0), static_cast<int>(sqlite3_column_int64(st.get(), 1)));
        return rc;
    }, false);
    return out;
}
