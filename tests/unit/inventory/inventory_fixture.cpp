/*
 * Gives each inventory test its own headless session over a private data directory, driven by
 * automation lines. SetUp puts the test data ahead of the usual asset roots, then builds the
 * session and its runner. load has to follow before bar, view or controller is used, and again
 * when changed flags should show. TearDown restores the roots and the log setting, which are
 * shared by the whole process.
 */
#include "unit/inventory/inventory_fixture.h"

#include <unistd.h>

#include "content/item_catalogue.h"
#include "core/progress.h"
#include "platform/assets.h"
#include "platform/log.h"

QUORRIN_COMPONENT(InventoryTestController)

void InventoryTest::SetUp() {
    savedRoots = platform::assets::roots();
    auto roots = savedRoots;
    roots.insert(roots.begin(), QUORRIN_TEST_DATA);
    platform::assets::setRoots(roots);
    savedLog = platform::log::enabled();
    platform::log::setEnabled(true);

    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have slashes in their names, which would turn the directory name into a
    // nested path.
    for (char& c : name)
        if (c == '/') c = '_';
    dataDir = std::filesystem::temp_directory_path() / ("quorrin-inventory-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dataDir);
    session = std::make_unique<platform::HeadlessSession>(dataDir.string());
    runner = std::make_unique<platform::automation::Runner>(session->engine());
}

void InventoryTest::TearDown() {
    // The runner was built on the session's engine, so it has to go first.
    runner.reset();
    session.reset();
    platform::assets::setRoots(savedRoots);
    platform::log::setEnabled(savedLog);
    std::filesystem::remove_all(dataDir);
}

void InventoryTest::load() {
    run("load InventoryTestScene");
    bar = engine().findComponent<ItemManager>();
    view = engine().findComponent<ItemView>();
    controller = engine().findComponent<InventoryTestController>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(controller, nullptr);
    run("wait 0.05");
}

void InventoryTest::run(const std::string& line) {
    auto r = runner->run(line);
    EXPECT_TRUE(r.ok) << line << ": " << r.message;
}

void InventoryTest::hold(const std::vector<std::string>& ids) {
    for (const auto& id : ids) {
        Util::saveGetItem(id);
        Util::saveHavingItem(id);
    }
}

std::vector<std::string> InventoryTest::filledSlots() const {
    std::vector<std::string> out;
    // An empty slot holds ITEM_NONE, so gaps in the bar do not show in the result.
    for (const auto& id : bar->items())
        if (id != Const::ITEM_NONE) out.push_back(id);
    return out;
}

std::vector<std::string> InventoryTest::shownPictures() const {
    std::vector<std::string> out;
    for (platform::Node* slot : bar->itemList)
        if (slot->activeInHierarchy()) out.push_back(slot->picture().path);
    return out;
}
