#include "core/save_notice.h"

#include "core/objects.h"
#include "core/scene_flow.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {
// Once per process: the store stops saving at most once per run, and a
// second notice would only repeat the first.
bool told = false;
SaveNotice* live = nullptr;
}  // namespace

void SaveNotice::Create() {
    if (live) return;
    auto& engine = platform::Engine::current();
    platform::Node* n = engine.instantiate("ui/save_notice", nullptr);
    if (!n) return;
    engine.keepAcrossScenes(*n);
}

std::string SaveNotice::MessageFor(KeyValueStore::Trouble why) {
    // Broken by phrase: the panel holds about seventeen characters a line.
    const std::string rest = "いまは進み具合を保存できません。\nこのまま遊べますが、\n終了すると今回の分は残りません。";
    switch (why) {
    case KeyValueStore::Trouble::None: return "";
    case KeyValueStore::Trouble::DiskFull: return "端末の空き容量が足りないため、\n" + rest;
    case KeyValueStore::Trouble::NoPermission: return "保存ファイルへの書き込みが\n許されていないため、\n" + rest;
    case KeyValueStore::Trouble::Unavailable: return "保存ファイルが使えないため、\n" + rest;
    }
    return "";
}

void SaveNotice::bind(platform::Binder& b) {
    b.field("panel", panel);
    b.field("message", message);
    b.op("Close", &SaveNotice::Close);
}

void SaveNotice::awake() {
    live = this;
    if (node().isCanvas()) {
        node().canvas().sortOrder = kSortOrder;
        node().canvas().matchWidthOrHeight = Util::UIScalerMatch();
    }
    panel->setActive(false);
    token_ = KeyValueStore::SavingStopped.add([this](KeyValueStore::Trouble why) { Tell(why); });
    // The store may have given up before the first scene was built.
    Tell(KeyValueStore::CurrentTrouble());
}

void SaveNotice::onDestroy() {
    KeyValueStore::SavingStopped.remove(token_);
    if (live == this) live = nullptr;
    panel = message = nullptr;
}

void SaveNotice::Tell(KeyValueStore::Trouble why) {
    if (told || why == KeyValueStore::Trouble::None || !panel) return;
    told = true;
    if (node().isCanvas()) node().canvas().matchWidthOrHeight = Util::UIScalerMatch();
    message->setText(MessageFor(why));
    panel->setActive(true);
    platform::log::debug("save notice shown");
}

void SaveNotice::Close() {
    Util::PlayTap();
    if (panel) panel->setActive(false);
}

QUORRIN_COMPONENT(SaveNotice)
