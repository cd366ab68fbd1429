// The persistent integer preference store behind every progress flag.
//
// One process-wide SQLite database file holds key -> integer. Every write is
// its own transaction, committed with a full sync before SetInt returns, so a
// crash or power loss never leaves half a write and a write is never lost once
// the call has returned. There is no cache: each read asks the database.
//
// The store never fails loudly: used before Open (or after Close), reads give
// the default and writes are dropped, each with an error line in the log. A
// database file that cannot be read as our store is renamed to
// "<name>.corrupt-<n>" and replaced by an empty one.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class KeyValueStore {
public:
    // Opens (creating the file and its folders) the store; a store already
    // open is closed first. False when no usable store could be opened.
    static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();

    static int GetInt(const std::string& key, int defaultValue);
    static void SetInt(const std::string& key, int value);
    static void DeleteAll();

    // Every key with its value, sorted by key (the developer overlay's view).
    static std::vector<std::pair<std::string, int>> All();
};
