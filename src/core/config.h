// The build's addresses and ad units, read once from assets/config.json
// (docs/config.md describes every key). A missing or broken file logs an
// error and leaves every value empty; nothing crashes on it.
#pragma once

#include <string>

struct AdUnitSet {
    std::string banner, interstitial, rewarded, rectangle;
};

struct PlatformLinks {
    std::string ios, android;
};

struct GameConfig {
    PlatformLinks store;       // this game's store pages
    std::string webSite;       // the maker's web site
    std::string supportPage;   // the maker's support page
    PlatformLinks shortLink;   // the option screen's further page
    PlatformLinks otherGame;   // the maker's other game
    std::string twitterEndpoint;  // post composer, ends in "?"
    std::string lineEndpoint;     // text share, ends in "?"
    bool isAmazon = false;     // selects the second set of ad units
    AdUnitSet adUnits;         // default set
    AdUnitSet amazonAdUnits;   // the set used when isAmazon

    const AdUnitSet& selectedAdUnits() const { return isAmazon ? amazonAdUnits : adUnits; }

    static const GameConfig& get();
    // Parses a config text (tests); problems are logged.
    static GameConfig parse(const std::string& jsonText);
};
