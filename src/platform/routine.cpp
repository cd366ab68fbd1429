/*
 * Drives coroutines by polling: an await records a wake time, a wake frame or a child in the
 * promise, and step resumes the coroutine once that wait is over. While a child is awaited, the
 * live wait is in the innermost one, so the idle queries follow the chain down to it.
 */
#include "platform/routine.h"

#include <exception>

#include "platform/engine.h"
#include "platform/log.h"

namespace platform {

// The exception stops here and the routine counts as done, so a parent awaiting it carries on as
// after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("routine failed: ") + e.what());
    } catch (...) {
        log::error("routine failed");
    }
}

void Routine::reset() {
    if (!handle_) return;
    // An awaited child is owned by its parent's frame (a temporary there).
    handle_.destroy();
    handle_ = {};
}

bool Routine::step(double now, std::uint64_t frame) {
    if (done()) return true;
    auto& p = handle_.promise();
    if (p.child) {
        Routine child(p.child);
        bool childDone = child.step(now, frame);
        child.release();  // the parent's frame still owns the child object
        if (!childDone) return false;
        p.child = {};
    } else if (now + 1e-9 < p.wakeAt || frame < p.wakeFrame) {
        return false;
    }
    // Cleared before resuming, because the resumed code may record its next wait here before
    // resume returns.
    p.wakeAt = 0;
    p.wakeFrame = 0;
    handle_.resume();
    return handle_.done();
}

namespace {
Routine::Handle innermost(Routine::Handle h) {
    while (h && h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

bool Routine::waitsFrames() const {
    auto h = innermost(handle_);
    return h && !h.done() && h.promise().wakeFrame != 0;
}

double Routine::wakeTime() const {
    auto h = innermost(handle_);
    return h && !h.done() ? h.promise().wakeAt : 0;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    // At time 2.0, waiting 1.5 gives 3.5: a step at 3.4 returns false, one at 3.5 resumes.
    h.promise().wakeAt = Engine::current().time() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeFrame = Engine::current().frame() + 1;
}

}  // namespace platform
