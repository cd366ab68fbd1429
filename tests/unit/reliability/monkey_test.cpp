// A seeded monkey: random taps across every scene, mostly on what is shown
// and reachable, some anywhere, with short waits between. After every tap
// saved flags are 0 or 1 and the bar holds no item the save does not; after
// every burst, once things have settled, something on the screen still takes
// a tap. For a longer run, QUORRIN_MONKEY_TAPS sets how many taps each scene
// gets and QUORRIN_MONKEY_SEED which random sequence they follow.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/item_catalogue.h"
#include "core/progress.h"
#include "inventory/item_manager.h"
#include "platform/assets.h"
#include "platform/store.h"
#include "story/text_speed.h"
#include "unit/core/spine_session.h"

namespace {

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return end && *end == 0 && n > 0 ? n : fallback;
}

class Monkey : public spine_test::SpineSession {
protected:
    // Shown nodes with a tap whose centre really reaches them.
    std::vector<platform::Vec2> reachable() {
        std::vector<platform::Node*> candidates;
        engine().forEachLive([&](platform::Node& n) {
            if (n.onTap() && n.activeInHierarchy()) candidates.push_back(&n);
        });
        std::vector<platform::Vec2> points;
        for (platform::Node* n : candidates) {
            const platform::Rect r = engine().screenRect(*n);
            const platform::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
            if (engine().hitTest(c).target == n) points.push_back(c);
        }
        return points;
    }

    // Every saved value is a flag (the text speed one of its four settings);
    // the bar shows only what the save holds.
    void checkInvariants(const std::string& where) {
        for (const auto& [key, value] : KeyValueStore::All()) {
            keysSeen.insert(key);
            if (key == TextSpeed::kKey) {
                ASSERT_TRUE(value >= 0 && value <= 3) << where << ": " << key << " = " << value;
                continue;
            }
            ASSERT_TRUE(value == 0 || value == 1) << where << ": " << key << " = " << value;
        }
        ItemManager* bar = engine().findComponent<ItemManager>();
        if (!bar || bar->buttleMode()) return;
        for (const std::string& id : bar->items()) {
            if (id == Const::ITEM_NONE) continue;
            ASSERT_TRUE(Util::isHavingItem(id)) << where << ": the bar shows " << id;
        }
        ASSERT_LE(bar->GetHavingCount(), static_cast<int>(bar->items().size())) << where;
    }

    std::set<std::string> keysSeen;  // every flag some tap wrote
};

TEST_F(Monkey, RandomTapsAcrossEveryScene) {
    const long tapsPerScene = envNumber("QUORRIN_MONKEY_TAPS", 400);
    const unsigned seed = static_cast<unsigned>(envNumber("QUORRIN_MONKEY_SEED", 424242));
    std::mt19937 rng(seed);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    // Every scene the game ships but the splash, which only leads to the title.
    std::vector<std::string> scenes;
    for (const auto& file : platform::assets::list("layouts/scenes"))
        if (file.extension() == ".json" && file.stem() != "SplashScene") scenes.push_back(file.stem().string());
    ASSERT_GE(scenes.size(), 12u);
    launch();
    run({"wait 1"});
    long taps = 0;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        run({"load " + scene, "wait 0.5"});
        for (long i = 0; i < tapsPerScene; ++i) {
            const auto points = reachable();
            platform::Vec2 at;
            if (points.empty() || pick(5) == 0) {
                const platform::Vec2 screen = engine().screenSize();
                at = {static_cast<float>(pick(static_cast<std::size_t>(screen.x))),
                      static_cast<float>(pick(static_cast<std::size_t>(screen.y)))};
            } else {
                at = points[pick(points.size())];
            }
            engine().queueClick(at);
            runner->steps(1 + static_cast<int>(pick(3) == 0 ? pick(40) : 0));
            ++taps;
            checkInvariants(scene + " tap " + std::to_string(i));
            if (HasFatalFailure()) return;
        }
        // Settled, some tap must still be possible: a screen that takes no
        // tap at all is a soft lock.
        run({"wait 8"});
        EXPECT_FALSE(reachable().empty()) << "nothing can be tapped in " << engine().sceneName();
    }
    std::printf("monkey: %ld taps from %zu scenes (seed %u), %zu flags written along the way\n", taps,
                scenes.size(), seed, keysSeen.size());
    // The taps really played: stories, pick-ups and puzzles wrote progress.
    EXPECT_GT(keysSeen.size(), 30u);
}

}  // namespace
