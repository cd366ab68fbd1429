/*
 * Turns the JSON settings text into a GameConfig and keeps one shared copy. get() reads
 * config.json on its first call and passes the text to parse(), which fills the address and ad
 * unit fields through text(), a walk down nested keys that gives an empty string on failure. One
 * bad entry therefore costs only its own field, while text that is not JSON leaves the defaults
 * throughout.
 */
#include "core/config.h"

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/log.h"

namespace {

using json = nlohmann::json;

// A missing key is logged by its whole dotted path, whichever level was absent, for example
// ads.units.amazon.banner.
std::string text(const json& j, std::initializer_list<const char*> path) {
    const json* at = &j;
    for (const char* key : path) {
        if (!at->is_object() || !at->contains(key)) {
            std::string name;
            for (const char* k : path) name += std::string(name.empty() ? "" : ".") + k;
            platform::log::error("config.json: missing " + name);
            return "";
        }
        // The const operator[] must not be given an absent key, so the contains() test has to come
        // first.
        at = &(*at)[key];
    }
    if (!at->is_string()) platform::log::error("config.json: expected an address text");
    return at->is_string() ? at->get<std::string>() : "";
}

AdUnitSet units(const json& j, const char* set) {
    return {text(j, {"ads", "units", set, "banner"}), text(j, {"ads", "units", set, "interstitial"}),
            text(j, {"ads", "units", set, "rewarded"}), text(j, {"ads", "units", set, "rectangle"})};
}

}  // namespace

GameConfig GameConfig::parse(const std::string& jsonText) {
    GameConfig c;
    json j;
    try {
        j = json::parse(jsonText);
    } catch (const json::exception& e) {
        platform::log::error(std::string("config.json: ") + e.what());
        return c;
    }
    c.store = {text(j, {"store", "ios"}), text(j, {"store", "android"})};
    c.webSite = text(j, {"web", "site"});
    c.supportPage = text(j, {"web", "support"});
    c.shortLink = {text(j, {"shortLink", "ios"}), text(j, {"shortLink", "android"})};
    c.otherGame = {text(j, {"otherGame", "ios"}), text(j, {"otherGame", "android"})};
    c.twitterEndpoint = text(j, {"share", "twitter"});
    c.lineEndpoint = text(j, {"share", "line"});
    // Unlike the addresses this is optional: an absent isAmazon stays false with no log line. The
    // contains() tests also keep operator[] from inserting keys into the non-const j.
    if (j.contains("ads") && j["ads"].is_object() && j["ads"].contains("isAmazon")) {
        if (j["ads"]["isAmazon"].is_boolean()) c.isAmazon = j["ads"]["isAmazon"].get<bool>();
        else platform::log::error("config.json: ads.isAmazon must be true or false");
    }
    c.adUnits = units(j, "default");
    c.amazonAdUnits = units(j, "amazon");
    return c;
}

const GameConfig& GameConfig::get() {
    static const GameConfig config = [] {
        auto t = platform::assets::readText("config.json");
        return t ? parse(*t) : GameConfig{};
    }();
    return config;
}
