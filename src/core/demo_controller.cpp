// A small scene that exercises the engine end to end (button, label,
// picture, timer, a cover) until the real title screen exists.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace {

// Keeps two counts: taps, stored under DEMO_TAPS and restored in awake(), and seconds, which
// starts from 0 with each new object. The names given in bind() matter inside the class too, since
// invoke() asks for "Tick" by name.
class DemoController : public platform::Component {
public:
    void bind(platform::Binder& b) override {
        b.field("counter", counter);
        b.field("clock", clock);
        b.field("cover", cover);
        b.op("CountUp", &DemoController::CountUp);
        b.op("ShowCover", &DemoController::ShowCover);
        b.op("HideCover", &DemoController::HideCover);
        b.op("Tick", &DemoController::Tick);
    }
    void awake() override {
        taps = KeyValueStore::GetInt("DEMO_TAPS", 0);
        refresh();
        invoke("Tick", 1.0);
    }

private:
    void CountUp() {
        ++taps;
        // Stored at each tap, not when the scene ends; awake() reads the same key back.
        KeyValueStore::SetInt("DEMO_TAPS", taps);
        refresh();
    }
    void ShowCover() { cover->setActive(true); }
    void HideCover() { cover->setActive(false); }
    void Tick() {
        ++seconds;
        clock->setText(std::to_string(seconds) + " 秒経過");
        // Each tick books the next, so the chain ends by itself: the fifth tick sets seconds to 5,
        // books nothing and leaves that text standing.
        if (seconds < 5) invoke("Tick", 1.0);
    }
    void refresh() { counter->setText("タップ回数：" + std::to_string(taps)); }

    platform::Node* counter = nullptr;
    platform::Node* clock = nullptr;
    platform::Node* cover = nullptr;
    int taps = 0;
    int seconds = 0;
};

}  // namespace

QUORRIN_COMPONENT(DemoController)
