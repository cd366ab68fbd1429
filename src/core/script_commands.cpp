// Automation commands for what a tester switches outside the game: the
// debug log (the splash switches it off outside development mode), the
// network, and the outcomes of the headless ad client.
//
//   debug-log on|off
//   network on|off
//   ad-load banner|rectangle|interstitial|rewarded ok|fail   (loads requested from now on)
//   ad-reward earned|none                                    (rewarded shows from now on)
//   disk-full                                                (the disk fills up now)
#include "platform/ads.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/headless/ads_headless.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

using platform::automation::Result;
using platform::automation::Runner;
using Args = std::vector<std::string>;

bool onOff(const std::string& s, bool& out) {
    if (s == "on") out = true;
    else if (s == "off") out = false;
    else return false;
    return true;
}

platform::HeadlessAdClient* headlessAds(Runner& r) {
    return dynamic_cast<platform::HeadlessAdClient*>(&r.engine().ads());
}

const bool registered = [] {
    platform::automation::registerCommand("debug-log", [](Runner&, const Args& a) {
        bool on;
        if (a.size() != 1 || !onOff(a[0], on)) return Result::fail("debug-log on|off");
        platform::log::setEnabled(on);
        return Result::pass();
    });
    platform::automation::registerCommand("network", [](Runner& r, const Args& a) {
        bool on;
        if (a.size() != 1 || !onOff(a[0], on)) return Result::fail("network on|off");
        r.engine().setNetworkReachable(on);
        return Result::pass();
    });
    platform::automation::registerCommand("ad-load", [](Runner& r, const Args& a) {
        using platform::AdFormat;
        if (a.size() != 2 || (a[1] != "ok" && a[1] != "fail"))
            return Result::fail("ad-load banner|rectangle|interstitial|rewarded ok|fail");
        AdFormat f;
        if (a[0] == "banner") f = AdFormat::Banner;
        else if (a[0] == "rectangle") f = AdFormat::MediumRectangle;
        else if (a[0] == "interstitial") f = AdFormat::Interstitial;
        else if (a[0] == "rewarded") f = AdFormat::Rewarded;
        else return Result::fail("unknown ad format " + a[0]);
        auto* ads = headlessAds(r);
        if (!ads) return Result::fail("no recording ad client");
        ads->setLoadsSucceed(f, a[1] == "ok");
        return Result::pass();
    });
    platform::automation::registerCommand("ad-reward", [](Runner& r, const Args& a) {
        if (a.size() != 1 || (a[0] != "earned" && a[0] != "none")) return Result::fail("ad-reward earned|none");
        auto* ads = headlessAds(r);
        if (!ads) return Result::fail("no recording ad client");
        ads->setRewardEarned(a[0] == "earned");
        return Result::pass();
    });
    platform::automation::registerCommand("disk-full", [](Runner&, const Args& a) {
        if (!a.empty()) return Result::fail("disk-full takes no arguments");
        if (!KeyValueStore::IsOpen()) return Result::fail("no store is open");
        // The file may take no more pages; the room left in its last page is
        // then used up, as other apps would fill a nearly full disk.
        KeyValueStore::LimitGrowth(0);
        for (int i = 0; i < 10000 && KeyValueStore::CurrentTrouble() == KeyValueStore::Trouble::None; ++i)
            KeyValueStore::SetInt("DISK_FILLER_" + std::to_string(i) + std::string(40, '_'), 1);
        if (KeyValueStore::CurrentTrouble() != KeyValueStore::Trouble::DiskFull)
            return Result::fail("the store did not report a full disk");
        return Result::pass();
    });
    return true;
}();

}  // namespace
