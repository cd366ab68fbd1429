/*
 * Plays the part of an ad service on the game's clock, without any network. Load and show requests
 * only change the state of their format's slot and queue timed events; update fires those that are
 * due, so callbacks arrive from there and not from inside the request itself. Each queued load,
 * opening or close remembers its slot's generation counter and does nothing if the counter has
 * moved on, which is how replaced or destroyed ads fall silent.
 */
#include "platform/ads.h"

#include <algorithm>

namespace platform {

const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::MediumRectangle: return "rectangle";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "?";
}

bool isBannerFormat(AdFormat format) {
    return format == AdFormat::Banner || format == AdFormat::MediumRectangle;
}

AdSize adSize(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return {320, 50};
        case AdFormat::MediumRectangle: return {300, 250};
        // Full-screen formats have no fixed size and report 0 by 0.
        default: return {0, 0};
    }
}

AdClient::~AdClient() = default;
ReviewService::~ReviewService() = default;

SimulatedAdClient::SimulatedAdClient(Timing timing) : timing_(timing) {}

void SimulatedAdClient::queue(double dueTime, std::function<void()> fire) {
    pending_.push_back({dueTime, std::move(fire)});
}

void SimulatedAdClient::initialize(std::function<void()> onReady) {
    // Due at once, yet delivered only by the next update, after the caller has finished its own
    // work.
    queue(now_, [ready = std::move(onReady)] {
        if (ready) ready();
    });
}

void SimulatedAdClient::load(AdFormat format, const std::string& unitId) {
    loadRequests_.push_back({format, unitId});
    Slot& s = slot(format);
    // Only the first load makes a banner visible; reloading one that was hidden leaves it hidden.
    if (isBannerFormat(format) && !s.created) s.visible = true;
    s.created = true;
    s.unitId = unitId;
    s.loading = true;
    s.loaded = false;
    const std::uint64_t generation = ++s.loadGeneration;
    queue(now_ + timing_.loadSeconds, [this, format, generation] {
        Slot& now = slot(format);
        // If a second load raises the counter from 5 to 6 before the first is answered, the event
        // holding 5 stops here and only the newer load reports.
        if (now.loadGeneration != generation) return;
        now.loading = false;
        if (now.loadSucceeds) {
            now.loaded = true;
            if (onLoaded) onLoaded(format);
        } else if (onFailedToLoad) {
            onFailedToLoad(format, "No fill.");
        }
    });
}

bool SimulatedAdClient::isLoaded(AdFormat format) const { return slot(format).loaded; }

void SimulatedAdClient::show(AdFormat format) {
    Slot& s = slot(format);
    if (isBannerFormat(format)) {
        // A created banner may be shown before it has loaded; isShowing stays false until it has.
        if (!s.created) return;
        s.visible = true;
        shows_.push_back(format);
        return;
    }
    if (!s.loaded) return;
    // Only one full-screen ad can be open at a time, whichever its format. A refused show keeps
    // its loaded ad for later.
    if (slot(AdFormat::Interstitial).open || slot(AdFormat::Rewarded).open) return;
    // Showing uses the ad up: the next show needs a new load.
    s.loaded = false;
    s.open = true;
    s.announced = false;
    s.closesAt = now_ + (format == AdFormat::Rewarded ? timing_.rewardedSeconds : timing_.interstitialSeconds);
    shows_.push_back(format);
    const std::uint64_t generation = ++s.showGeneration;
    queue(now_, [this, format, generation] {
        if (slot(format).showGeneration != generation) return;
        slot(format).announced = true;
        if (onOpened) onOpened(format);
        // Queued only now, the close always comes at least one frame after
        // the opening.
        queue(slot(format).closesAt, [this, format, generation] {
            // rewardPaid_ is read when the ad closes, not when it was shown.
            if (slot(format).showGeneration == generation) finishShow(format, rewardPaid_);
        });
    });
}

void SimulatedAdClient::finishShow(AdFormat format, bool rewarded) {
    Slot& s = slot(format);
    if (!s.open) return;
    s.open = false;
    // Makes any close still queued for this show stale. The slot is already closed when the
    // handlers run, and the reward is reported before the closing.
    ++s.showGeneration;
    if (format == AdFormat::Rewarded && rewarded && onRewardEarned) onRewardEarned("Reward", 1.0);
    if (onClosed) onClosed(format);
}

void SimulatedAdClient::closeEarly() {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        Slot& s = slot(format);
        if (!s.open) continue;
        // Cancels both the queued opening and the timed close, so only the event below can end
        // this show.
        const std::uint64_t generation = ++s.showGeneration;
        s.closesAt = now_;
        queue(now_, [this, format, generation] {
            const Slot& now = slot(format);
            if (now.showGeneration != generation) return;
            // If the opening had not been announced yet, it is sent now, so listeners still get
            // opened before closed.
            if (!now.announced && onOpened) onOpened(format);
            finishShow(format, false);
        });
    }
}

void SimulatedAdClient::hide(AdFormat format) {
    if (isBannerFormat(format)) slot(format).visible = false;
}

// The counters carry on instead of starting afresh, or an old event could match a new ad.
// Destroying an open ad therefore raises no onClosed. loadSucceeds survives the reset.
void SimulatedAdClient::destroy(AdFormat format) {
    Slot& s = slot(format);
    Slot fresh;
    fresh.loadSucceeds = s.loadSucceeds;
    fresh.loadGeneration = s.loadGeneration + 1;
    fresh.showGeneration = s.showGeneration + 1;
    s = std::move(fresh);
}

bool SimulatedAdClient::isShowing(AdFormat format) const {
    const Slot& s = slot(format);
    return isBannerFormat(format) ? s.created && s.visible && s.loaded : s.open;
}

double SimulatedAdClient::remainingSeconds(AdFormat format) const {
    const Slot& s = slot(format);
    return s.open ? std::max(0.0, s.closesAt - now_) : 0.0;
}

void SimulatedAdClient::update(double gameTimeSeconds) {
    now_ = gameTimeSeconds;
    // The due events are taken out before any is delivered: whatever the
    // handlers queue (a reload after a close) waits for a later frame.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : pending_) (p.dueTime <= now_ ? due : later).push_back(std::move(p));
    pending_ = std::move(later);
    // The sort is stable, so events due at the same time fire in the order they were queued.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.dueTime < b.dueTime; });
    for (auto& p : due) p.fire();
}

double SimulatedAdClient::nextEventTime() const {
    // -1 stands for an empty queue.
    double earliest = -1;
    for (const Pending& p : pending_)
        if (earliest < 0 || p.dueTime < earliest) earliest = p.dueTime;
    return earliest;
}

}  // namespace platform
