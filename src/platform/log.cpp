/*
 * Prints log lines to stderr and keeps a copy of each in one process-wide state, which also holds
 * the on/off switch; the switch gates debug lines only.
 */
#include "platform/log.h"

#include <cstdio>

namespace platform::log {
namespace {

struct State {
    bool enabled = true;
    std::vector<std::string> lines;
};

State& state() {
    static State s;
    return s;
}

void write(const char* level, std::string_view line) {
    // A string_view need not end in a null, so its length is passed as the precision of %s.
    std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(line.size()), line.data());
}

}  // namespace

void setEnabled(bool on) { state().enabled = on; }
bool enabled() { return state().enabled; }

void debug(std::string_view line) {
    auto& s = state();
    if (!s.enabled) return;
    s.lines.emplace_back(line);
    write("debug", line);
}

void error(std::string_view line) {
    auto& s = state();
    s.lines.emplace_back(line);
    write("error", line);
}

const std::vector<std::string>& recorded() { return state().lines; }
void clearRecorded() { state().lines.clear(); }

}  // namespace platform::log
