#include "platform/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <system_error>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace {

// SQLite keeps these beside the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

struct State {
    sqlite3* db = nullptr;
    fs::path file;
};

State& state() {
    static State s;
    return s;
}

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

// Unreadable files are moved aside; an unavailable one is left alone.
enum class Verdict { Ok, Unreadable, Unavailable };

struct OpenResult {
    sqlite3* db = nullptr;
    Verdict verdict = Verdict::Ok;
    std::string why;
};

OpenResult failed(sqlite3* db, Verdict v, std::string why) {
    sqlite3_close_v2(db);
    return {nullptr, v, std::move(why)};
}

// Busy or locked means another process holds the file right now: that is no
// reason to throw its data aside.
Verdict verdictFor(int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM)
        return Verdict::Unavailable;
    return Verdict::Unreadable;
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

OpenResult openAndCheck(const fs::path& file) {
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    if (existed && !fs::is_regular_file(file, ec)) return {nullptr, Verdict::Unreadable, "not a regular file"};

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return failed(db, existed ? verdictFor(rc) : Verdict::Unavailable, why);
    }
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") == 1) return failed(db, Verdict::Unreadable, "file is read-only");

    // Nothing is written before the file has proved to be ours, so a file
    // moved aside is exactly what was found. The first read fails on a file
    // that is not SQLite at all; the check catches a valid header in front of
    // damaged or missing pages.
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check.prepared()) return failed(db, verdictFor(check.prepareResult()), sqlite3_errmsg(db));
        rc = check.step();
        if (rc != SQLITE_ROW) return failed(db, verdictFor(rc), sqlite3_errmsg(db));
        std::string first = columnText(check.get(), 0);
        if (first != "ok") {
            std::replace(first.begin(), first.end(), '\n', ' ');  // keep the log line one line
            if (first.size() > 160) first = first.substr(0, 160) + "...";
            return failed(db, Verdict::Unreadable, "integrity check: " + first);
        }
    }

    int objects = 0;
    {
        Statement count(db, "SELECT count(*) FROM sqlite_master");
        if (!count.prepared()) return failed(db, verdictFor(count.prepareResult()), sqlite3_errmsg(db));
        rc = count.step();
        if (rc != SQLITE_ROW) return failed(db, verdictFor(rc), sqlite3_errmsg(db));
        objects = sqlite3_column_int(count.get(), 0);
    }
    if (objects == 0) {
        rc = sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(db, verdictFor(rc), sqlite3_errmsg(db));
    } else if (!columnsMatch(db)) {
        return failed(db, Verdict::Unreadable, "no preference table of the expected shape");
    }

    // WAL makes a commit one synced append; a file system without shared
    // memory support stays on the rollback journal, just as safe with a full
    // sync.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(db, verdictFor(rc), sqlite3_errmsg(db));
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(db, verdictFor(rc), sqlite3_errmsg(db));
    return {db, Verdict::Ok, {}};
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

void closeDb() {
    auto& s = state();
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

// Opens `file`; an unreadable one is moved aside once and replaced.
bool openStore(const fs::path& file) {
    OpenResult r = openAndCheck(file);
    if (r.verdict == Verdict::Unreadable) {
        auto aside = moveAside(file);
        if (!aside) {
            platform::log::error("preference store " + file.string() + " is unreadable (" + r.why +
                                 ") and could not be moved aside; progress will not be saved");
            return false;
        }
        platform::log::error("preference store " + file.string() + " is unreadable (" + r.why + "); moved it to " +
                             aside->string() + " and started an empty store");
        r = openAndCheck(file);
    }
    if (r.verdict != Verdict::Ok) {
        platform::log::error("cannot open preference store " + file.string() + ": " + r.why);
        return false;
    }
    state().db = r.db;
    state().file = file;
    return true;
}

// Runs one statement against the open store. A store found damaged while in
// use is replaced like at open, and the operation is tried once more on the
// fresh file.
template <class Op>
int run(const std::string& what, Op op) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = state().db;
        const int rc = op(db);
        if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return rc;
        const std::string message = sqlite3_errmsg(db);
        if (attempt == 0 && isCorruption(rc)) {
            const fs::path file = state().file;
            closeDb();
            if (openStore(file)) continue;
            return rc;
        }
        platform::log::error("preference store " + what + " failed: " + message);
        return rc;
    }
    return SQLITE_ERROR;
}

}  // namespace

bool KeyValueStore::Open(const fs::path& file) {
    Close();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        platform::log::error("cannot create the folder of preference store " + file.string() + ": " + ec.message());
        return false;
    }
    return openStore(file);
}

void KeyValueStore::Close() {
    closeDb();
    state().file.clear();
}

bool KeyValueStore::IsOpen() { return state().db != nullptr; }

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
    });
    return result;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    if (!IsOpen()) {
        platform::log::error("preference store not open: write of \"" + key + "\" dropped");
        return;
    }
    run("write of \"" + key + "\"", [&](sqlite3* db) {
        Statement st(db,
                     "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        if (!st.prepared()) return st.prepareResult();
        st.bind(1, key);
        st.bind(2, value);
        return st.step();
    });
}

void KeyValueStore::DeleteAll() {
    if (!IsOpen()) {
        platform::log::error("preference store not open: delete-all dropped");
        return;
    }
    run("delete-all", [](sqlite3* db) { return sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr); });
}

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
    });
    return out;
}
