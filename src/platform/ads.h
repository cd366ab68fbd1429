// The mobile ad network and the store's review prompt, as seen by the game.
//
// AdClient mirrors what a phone ad SDK offers: start-up, bottom banner views
// (the standard banner and the medium rectangle), full-screen interstitial
// and rewarded ads with load / show / is-loaded, and their events. Like a
// real SDK, events never arrive from inside the call that caused them: they
// are queued and delivered on the game thread by update(), at the earliest on
// the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded };

// "banner", "rectangle", "interstitial", "rewarded" (logs, overlay).
const char* adFormatName(AdFormat format);
bool isBannerFormat(AdFormat format);

// Size class of the two bottom-anchored views in density-independent pixels
// (320 x 50 and 300 x 250); {0, 0} for the full-screen formats.
struct AdSize {
    int width, height;
};
AdSize adSize(AdFormat format);

class AdClient {
public:
    virtual ~AdClient();

    virtual void initialize(std::function<void()> onReady) = 0;
    // Banners: creates the view if needed (a new view is shown as soon as
    // its ad arrives, unless hidden) and loads it. Full-screen: loads the
    // next ad.
    virtual void load(AdFormat format, const std::string& unitId) = 0;
    virtual bool isLoaded(AdFormat format) const = 0;
    // Banners: un-hide the view. Full-screen: show the loaded ad (which is
    // used up by it); nothing when none is loaded or another is open.
    virtual void show(AdFormat format) = 0;
    virtual void hide(AdFormat format) = 0;  // banners only
    virtual void destroy(AdFormat format) = 0;
    // Banners: created, not hidden and loaded. Full-screen: open on screen.
    virtual bool isShowing(AdFormat format) const = 0;

    // Delivers the events that are due; call once per frame with game time.
    virtual void update(double /*gameTimeSeconds*/) {}
    // Game time of the earliest event update() will deliver, or -1 when none waits.
    virtual double nextEventTime() const { return -1; }

    std::function<void(AdFormat)> onLoaded;
    std::function<void(AdFormat, std::string error)> onFailedToLoad;
    std::function<void(AdFormat)> onOpened;
    std::function<void(AdFormat)> onClosed;
    std::function<void(std::string type, double amount)> onRewardEarned;
};

// The behaviour both stand-in clients share (the desktop build and the
// headless runner have no ad network): loads complete after a delay,
// full-screen ads stay open for a while, a rewarded ad pays before closing.
class SimulatedAdClient : public AdClient {
public:
    struct LoadRequest {
        AdFormat format;
        std::string unitId;
    };

    void initialize(std::function<void()> onReady) override;
    void load(AdFormat format, const std::string& unitId) override;
    bool isLoaded(AdFormat format) const override;
    void show(AdFormat format) override;
    void hide(AdFormat format) override;
    void destroy(AdFormat format) override;
    bool isShowing(AdFormat format) const override;
    void update(double gameTimeSeconds) override;
    double nextEventTime() const override;

    // Every format that was actually put on screen (banner show calls on an
    // existing view, full-screen shows of a loaded ad), oldest first.
    const std::vector<AdFormat>& shows() const { return shows_; }
    void clearShows() { shows_.clear(); }
    const std::vector<LoadRequest>& loadRequests() const { return loadRequests_; }

protected:
    struct Timing {
        double loadSeconds;          // load to loaded / failed
        double interstitialSeconds;  // open to closed
        double rewardedSeconds;      // open to reward and closed
    };
    explicit SimulatedAdClient(Timing timing);

    void setLoadSucceeds(AdFormat format, bool succeed) { slot(format).loadSucceeds = succeed; }
    void setRewardPaid(bool paid) { rewardPaid_ = paid; }
    // Closes an open full-screen ad before its time, without a reward.
    void closeEarly();
    // Seconds until the open full-screen ad closes by itself; 0 when none.
    double remainingSeconds(AdFormat format) const;
    const std::string& unitId(AdFormat format) const { return slot(format).unitId; }
    double now() const { return now_; }

private:
    struct Slot {
        bool created = false;  // banners: the view exists
        bool loading = false;
        bool loaded = false;
        bool visible = false;  // banners: not hidden
        bool open = false;     // full-screen: on screen
        bool announced = false;  // its opening event was delivered
        bool loadSucceeds = true;
        double closesAt = 0;
        std::string unitId;
        std::uint64_t loadGeneration = 0;  // stale completions are dropped
        std::uint64_t showGeneration = 0;
    };
    struct Pending {
        double dueTime;
        std::function<void()> fire;
    };

    Slot& slot(AdFormat format) { return slots_[static_cast<int>(format)]; }
    const Slot& slot(AdFormat format) const { return slots_[static_cast<int>(format)]; }
    void queue(double dueTime, std::function<void()> fire);
    void finishShow(AdFormat format, bool rewarded);

    Timing timing_;
    Slot slots_[4];
    bool rewardPaid_ = true;
    double now_ = 0;
    std::vector<Pending> pending_;
    std::vector<AdFormat> shows_;
    std::vector<LoadRequest> loadRequests_;
};

// The store's in-app review prompt; the platform decides whether it shows.
class ReviewService {
public:
    virtual ~ReviewService();
    virtual void requestReview() = 0;
};

}  // namespace platform
