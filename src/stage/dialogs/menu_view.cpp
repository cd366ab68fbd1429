#include "stage/dialogs/menu_view.h"

#include "core/delay_utils.h"
#include "core/game_manager.h"
#include "core/objects.h"
#include "core/scene_names.h"
#include "core/tap_cover.h"
#include "platform/engine.h"
#include "stage/dialogs/check_dialog.h"

platform::Event<int> MenuView::Menu_Select;

namespace {
// The menu's own question.
constexpr int kBackToSelect = 1;
}

void MenuView::bind(platform::Binder& b) {
    b.field("checkDialog", checkDialog);
    b.op("SelectOption", &MenuView::SelectOption);
    b.op("SelecShare", &MenuView::SelecShare);
    b.op("SelectHint", &MenuView::SelectHint);
    b.op("CloseMenu", &MenuView::CloseMenu);
    b.op("SelectStage", &MenuView::SelectStage);
}

// The overlay lives for its scene and is hidden and shown many times; the
// handlers ignore the dialog's events while the menu is hidden, which is
// what being subscribed only while active comes to.
void MenuView::awake() {
    selectToken_ = CheckDialog::Select.add([this](int mid, int v) {
        if (node().activeInHierarchy()) SelectDialog(mid, v);
    });
    closeToken_ = CheckDialog::DialogClose.add([this] {
        if (node().activeInHierarchy()) DialogClose();
    });
}

void MenuView::onDestroy() {
    CheckDialog::Select.remove(selectToken_);
    CheckDialog::DialogClose.remove(closeToken_);
    if (checkDialog) Util::DestroyReferenced(&checkDialog->node());
}

void MenuView::SelectOption() {
    Util::PlayTap();
    Menu_Select(2);
}

void MenuView::SelecShare() {
    Util::PlayTap();
    Menu_Select(3);
}

void MenuView::SelectHint() {
    Util::PlayTap();
    Menu_Select(4);
}

void MenuView::CloseMenu() {
    Util::PlayTap();
    Menu_Select(999);
}

void MenuView::SelectStage() {
    Util::PlayTap();
    if (checkDialog) checkDialog->Show("ステージ選択画面へ\n戻りますか？", kBackToSelect);
}

void MenuView::SelectDialog(int mid, int /*v*/) {
    Util::PlayTap();
    if (mid != kBackToSelect) return;
    // Leaving: nothing else is tapped until the switch, which belongs to
    // this scene.
    Util::ShowTapCover(engine().sceneRoot(), tapCover_, true);
    if (GameManager* gm = GameManager::Instance()) gm->ShowInterstitial(INTR_TYPE::BACK_SELECT);
    DelayUtils::CallWaitForSeconds(&node(), 0.5f, [] { platform::Engine::current().loadScene(Util::STAGE_SELECT_SCENE); });
}

void MenuView::DialogClose() {}

bool MenuView::onBack() { return engine().tapReachable(*this, platform::Engine::boundTo({"CloseMenu"})); }

QUORRIN_COMPONENT(MenuView)
