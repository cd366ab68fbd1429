#include "platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace platform::log {
namespace {

struct State {
    bool enabled = true;
    std::vector<std::string> lines;
    std::shared_ptr<spdlog::logger> logger;
};

State& state() {
    static State s = [] {
        State st;
        st.logger = spdlog::stderr_color_st("quorrin");
        st.logger->set_pattern("[%l] %v");
        st.logger->set_level(spdlog::level::debug);  // our own switch decides
        return st;
    }();
    return s;
}

}  // namespace

void setEnabled(bool on) { state().enabled = on; }
bool enabled() { return state().enabled; }

void debug(std::string_view line) {
    auto& s = state();
    if (!s.enabled) return;
    s.lines.emplace_back(line);
    s.logger->debug("{}", line);
}

void error(std::string_view line) {
    auto& s = state();
    s.lines.emplace_back(line);
    s.logger->error("{}", line);
}

const std::vector<std::string>& recorded() { return state().lines; }
void clearRecorded() { state().lines.clear(); }

}  // namespace platform::log
