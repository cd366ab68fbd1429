// The build's configuration file: every key present, the ad set selector.
#include "core/config.h"

#include <gtest/gtest.h>

#include "platform/log.h"

// Checks the two ways into GameConfig: get(), which supplies the values shipped with the build,
// and parse(), which is fed short JSON literals. The tests read plain fields off the result, and
// the second also goes through selectedAdUnits(), where isAmazon decides which set is returned.
// Bad values are reported through the recorded log, so the log is cleared before the case that
// inspects it.
TEST(CoreConfig, TheShippedFileHasEveryAddressAndBothAdSets) {
    platform::log::clearRecorded();
    const GameConfig& c = GameConfig::get();
    for (const std::string* url : {&c.store.ios, &c.store.android, &c.webSite, &c.supportPage, &c.shortLink.ios,
                                   &c.shortLink.android, &c.otherGame.ios, &c.otherGame.android, &c.twitterEndpoint,
                                   &c.lineEndpoint})
        EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
    // The share endpoints take their query directly after the "?".
    EXPECT_EQ(c.twitterEndpoint.back(), '?');
    EXPECT_EQ(c.lineEndpoint.back(), '?');
    for (const AdUnitSet* set : {&c.adUnits, &c.amazonAdUnits})
        for (const std::string* id : {&set->banner, &set->interstitial, &set->rewarded, &set->rectangle})
            EXPECT_FALSE(id->empty());
    EXPECT_NE(c.adUnits.banner, c.amazonAdUnits.banner);
    EXPECT_FALSE(c.isAmazon);
}

TEST(CoreConfig, IsAmazonPicksTheSecondSetAndBrokenValuesAreLogged) {
    const char* text = R"({"ads": {"isAmazon": true, "units": {
        "default": {"banner": "b1", "interstitial": "i1", "rewarded": "r1", "rectangle": "m1"},
        "amazon": {"banner": "b2", "interstitial": "i2", "rewarded": "r2", "rectangle": "m2"}}}})";
    GameConfig c = GameConfig::parse(text);
    EXPECT_TRUE(c.isAmazon);
    EXPECT_EQ(c.selectedAdUnits().banner, "b2");
    EXPECT_EQ(c.selectedAdUnits().rectangle, "m2");
    EXPECT_TRUE(c.store.ios.empty());  // absent: empty, with an error line

    platform::log::clearRecorded();
    // Both values have the wrong JSON type, a string for a flag and a number for an address.
    // Neither is converted: the fields stay false and empty.
    GameConfig odd = GameConfig::parse(R"({"ads": {"isAmazon": "yes"}, "store": {"ios": 3}})");
    EXPECT_FALSE(odd.isAmazon);
    EXPECT_TRUE(odd.store.ios.empty());
    EXPECT_FALSE(platform::log::recorded().empty());
    // Text that does not parse still yields a config holding defaults, not an exception.
    EXPECT_FALSE(GameConfig::parse("{broken").isAmazon);
}
