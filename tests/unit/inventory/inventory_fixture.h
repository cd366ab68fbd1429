// A headless session on the inventory test scene: the bar, the item overlay
// and a tiny controller standing in for a stage scene (it opens and closes
// the overlay and records what the bar raises).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "inventory/item_list_obj.h"
#include "inventory/item_manager.h"
#include "inventory/item_view.h"
#include "platform/app.h"
#include "platform/automation.h"
#include "platform/component.h"
#include "platform/engine.h"

class InventoryTestController : public platform::Component {
public:
    void bind(platform::Binder& b) override {
        b.field("overlay", overlay);
        b.op("TapRoom", &InventoryTestController::TapRoom);
        b.op("OpenItemView", &InventoryTestController::OpenItemView);
    }
    void awake() override {
        closeToken = ItemView::ItemView_Select.add([this](int id) {
            closes.push_back(id);
            if (id == 999) overlay->setActive(false);
        });
        actionToken = ItemManager::SelectItemAction.add([this](const std::string& item) { actions.push_back(item); });
    }
    void onDestroy() override {
        ItemView::ItemView_Select.remove(closeToken);
        ItemManager::SelectItemAction.remove(actionToken);
    }
    void TapRoom() { ++roomTaps; }
    void OpenItemView() {
        overlay->setActive(true);
        overlay->getComponent<ItemView>()->Show();
    }

    platform::Node* overlay = nullptr;
    int roomTaps = 0;
    std::vector<std::string> actions;
    std::vector<int> closes;

private:
    int closeToken = 0, actionToken = 0;
};

class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // (Re)loads the test scene, as entering a stage does.
    void load();
    // Runs one automation line; a failure fails the test with its message.
    void run(const std::string& line);
    platform::automation::Result attempt(const std::string& line) { return runner->run(line); }

    void hold(const std::vector<std::string>& ids);  // held and obtained, as picked up earlier
    std::vector<std::string> filledSlots() const;
    std::vector<std::string> shownPictures() const;  // the visible slot pictures, left to right
    bool popupShown() const { return bar->itemPopPanel->activeInHierarchy(); }

    platform::Engine& engine() { return session->engine(); }

    std::filesystem::path dataDir;
    std::vector<std::filesystem::path> savedRoots;
    bool savedLog = false;
    std::unique_ptr<platform::HeadlessSession> session;
    std::unique_ptr<platform::automation::Runner> runner;
    ItemManager* bar = nullptr;
    ItemView* view = nullptr;
    InventoryTestController* controller = nullptr;
};
