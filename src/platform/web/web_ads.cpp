/*
 * Passes ad requests to the page's JavaScript bridge and turns its answers into state changes and
 * callbacks. Requests go out at once through callBridge; answers enter by quorrin_ad_event, wait
 * in a queue and take effect in update(), so callbacks run at that point of the game's frame. The
 * per-format loaded and showing flags are what the game can ask about in between.
 */
#include "platform/web/web_ads.h"

#include "platform/log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace platform::web {
namespace {

// The client that receives page events: the latest one constructed. A destructor clears it only if
// it still points to itself, so destroying an older client leaves a newer one connected.
WebAdClient* live = nullptr;

void callBridge(const char* method, AdFormat format, const std::string& unitId) {
#if defined(__EMSCRIPTEN__)
    // A page without the bridge, or without this method on it, ignores the request, and no event
    // answers it.
    EM_ASM(
        {
            const bridge = Module.quorrinAds;
            const method = UTF8ToString($0);
            if (bridge && bridge[method]) bridge[method](UTF8ToString($1), UTF8ToString($2));
        },
        method, adFormatName(format), unitId.c_str());
#else
    (void)method, (void)format, (void)unitId;
#endif
}

#if defined(__EMSCRIPTEN__)
bool formatNamed(const std::string& name, AdFormat& out) {
    for (AdFormat f : {AdFormat::Banner, AdFormat::MediumRectangle, AdFormat::Interstitial, AdFormat::Rewarded})
        if (name == adFormatName(f)) {
            out = f;
            return true;
        }
    return false;
}
#endif

}  // namespace

WebAdClient::WebAdClient() { live = this; }
WebAdClient::~WebAdClient() {
    if (live == this) live = nullptr;
}

void WebAdClient::initialize(std::function<void()> onReady) {
    onReady_ = std::move(onReady);
    callBridge("initialize", AdFormat::Banner, "");
}

void WebAdClient::load(AdFormat format, const std::string& unitId) {
    states_[int(format)].loaded = false;
    callBridge("load", format, unitId);
}

bool WebAdClient::isLoaded(AdFormat format) const { return states_[int(format)].loaded; }

void WebAdClient::show(AdFormat format) {
    // The showing flag stays as it is here; it turns true when the bridge's "opened" event is
    // delivered.
    if (!states_[int(format)].loaded) return;
    callBridge("show", format, "");
}

void WebAdClient::hide(AdFormat format) {
    states_[int(format)].showing = false;
    callBridge("hide", format, "");
}

void WebAdClient::destroy(AdFormat format) {
    states_[int(format)] = State{};
    callBridge("destroy", format, "");
}

bool WebAdClient::isShowing(AdFormat format) const { return states_[int(format)].showing; }

void WebAdClient::bridgeEvent(const std::string& kind, AdFormat format, const std::string& detail) {
    events_.push_back({kind, format, detail});
}

// With events waiting, the time of the last update is returned, so they count as already due; -1
// means nothing is queued.
double WebAdClient::nextEventTime() const { return events_.empty() ? -1 : now_; }

void WebAdClient::update(double gameTimeSeconds) {
    now_ = gameTimeSeconds;
    std::vector<Event> due;
    // A callback may call load() and the bridge may answer at once; that event lands in the
    // emptied events_ and waits for the next update, leaving this loop's vector untouched.
    due.swap(events_);
    for (const Event& e : due) {
        State& s = states_[int(e.format)];
        if (e.kind == "ready") {
            if (onReady_) onReady_();
        } else if (e.kind == "loaded") {
            s.loaded = true;
            // A banner counts as showing once loaded, with no "opened" needed.
            if (isBannerFormat(e.format)) s.showing = true;
            if (onLoaded) onLoaded(e.format);
        } else if (e.kind == "failed") {
            s.loaded = false;
            if (onFailedToLoad) onFailedToLoad(e.format, e.detail);
        } else if (e.kind == "opened") {
            s.showing = true;
            if (!isBannerFormat(e.format)) s.loaded = false;  // a full-screen ad is used up by its showing
            if (onOpened) onOpened(e.format);
        } else if (e.kind == "reward") {
            if (onRewardEarned) onRewardEarned(e.detail, 1);
        } else if (e.kind == "closed") {
            s.showing = false;
            if (onClosed) onClosed(e.format);
        }
    }
}

void WebReviewService::requestReview() { log::debug("review requested: the browser has no store review prompt"); }

}  // namespace platform::web

#if defined(__EMSCRIPTEN__)
extern "C" EMSCRIPTEN_KEEPALIVE void quorrin_ad_event(const char* kind, const char* format, const char* detail) {
    platform::AdFormat f = platform::AdFormat::Banner;
    // An event is dropped when no client exists or the format name is unknown, even for "ready",
    // which makes no use of the format.
    if (platform::web::live && platform::web::formatNamed(format, f)) platform::web::live->bridgeEvent(kind, f, detail);
}
#endif
