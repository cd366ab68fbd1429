// The persistent integer preference store behind every progress flag.
//
// One process-wide SQLite database file holds key -> integer. A write is
// committed before SetInt returns, synced to the disk itself (see Sync);
// writes made while a Group
// lives are one transaction, so the flags of one action (a pick-up, a
// combination, a clear) land together or not at all. There is no cache: each
// read asks the database.
//
// The store never fails loudly. A file that SQLite reports as not a database
// or damaged is renamed to "<name>.corrupt-<n>" and replaced by an empty one.
// Any other trouble (a full disk, no permission, a folder in the way) leaves
// the file untouched: the store carries on in memory with what it could read,
// so the game plays on consistently, reports why (Trouble) and raises
// SavingStopped once; progress is saved again from the next start.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/event.h"

class KeyValueStore {
public:
    enum class Trouble { None, DiskFull, NoPermission, Unavailable };

    // Writes that belong to one action. Nested groups join the outermost,
    // which commits when it ends; reads inside see the group's writes.
    class Group {
    public:
        Group();
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
    };

    // How far a commit goes before it returns: to the disk itself, safe from
    // a power cut (the game), or to the system, safe from the process's own
    // end but not the machine's (headless runs, which never wait on a disk).
    enum class Sync { ToDisk, ToSystem };

    // Opens (creating the file and its folders) the store; a store already
    // open is closed first. False when no usable store could be opened.
    static bool Open(const std::filesystem::path& file, Sync sync = Sync::ToDisk);
    static void Close();
    static bool IsOpen();

    static int GetInt(const std::string& key, int defaultValue);
    static void SetInt(const std::string& key, int value);
    static void DeleteAll();

    // Every key with its value, sorted by key (the developer overlay's view).
    static std::vector<std::pair<std::string, int>> All();

    // Why progress is not being saved now (None while it is).
    static Trouble CurrentTrouble();
    // Raised once when saving stops, at open or during play.
    static inline platform::Event<Trouble> SavingStopped;

    // Fault injection for tests. Counting from this call, from commit point
    // `n` on (1 = the next; 0 = never) nothing more reaches the file, as if
    // the process had been killed just before it; CommitsSoFar() counts the
    // commit points passed since the call.
    static void HaltAtCommit(int n);
    static int CommitsSoFar();
    // Lets the file grow by at most `pages` more pages: past that SQLite
    // reports the disk full, as a nearly full disk would.
    static void LimitGrowth(int pages);
};
