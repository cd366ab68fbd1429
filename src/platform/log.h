// The debug log: one switch for the whole process (off for players, on in
// development mode). Errors are always written; debug lines only while on.
// Every line is also kept in memory so automation scripts can look for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

void setEnabled(bool on);
bool enabled();

// A plain debug line ("key:STAGE_CLEAR_KEY_01"); dropped while the log is off.
void debug(std::string_view line);
// A problem the player may notice (missing asset, bad data file); always written.
void error(std::string_view line);

// Lines written since the last clearRecorded() (debug lines only while on).
const std::vector<std::string>& recorded();
void clearRecorded();

}  // namespace platform::log
