/*
 * Implements the four bathroom rooms: each shows and hides its own nodes and reports taps as
 * numbers through a static event that Stage02Scene listens to. The rooms know nothing of the
 * inventory; where an item is needed, the scene checks it and calls back, as with
 * Stage02_04::Unlock. Node visibility doubles as state, so a hidden button means the bath is
 * filled and a hidden key area means the door is unlocked. The washbasin adds a five-turn code,
 * driven by a chain of steps scheduled by name.
 */
#include "stages/stage02/stage02_rooms.h"

#include "audio/sound_control.h"
#include "platform/node.h"

platform::Event<int> Stage02_01::SelectSt02_01;
platform::Event<int> Stage02_02::SelectSt02_02;
platform::Event<int> Stage02_03::SelectSt02_03;
platform::Event<int> Stage02_04::SelectSt02_04;

namespace {
const char* turnText(int turn) {
    return turn == Stage02_02::LEFT_VALUE ? "蛇口を左へ回した。" : "蛇口を右へ回した。";
}
}  // namespace

// --- Room 0: the bath --------------------------------------------------------

void Stage02_01::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("switchobj", switchobj);
    b.field("water", water);
    b.field("yuge", yuge);
    b.field("lightobj", lightobj);
    b.op("SwitchAction", &Stage02_01::SwitchAction);
    b.op("TapSwitch", &Stage02_01::TapSwitch);
    b.op("TapWindow", &Stage02_01::TapWindow);
    b.op("TapHole", &Stage02_01::TapHole);
}

void Stage02_01::SwitchAction() {
    if (isRunning(animation_)) return;  // a second press while the bath fills changes nothing
    animation_ = startRoutine(SwitchAnimation());
}

platform::Routine Stage02_01::SwitchAnimation() {
    // Event 3 makes the scene hide its parts for the whole sequence, and event 4 below brings them
    // back. In between lie 0.3 + 1.5 + 2.0 = 3.8 seconds, so an early exit would have to raise 4
    // as well.
    SelectSt02_01(3);
    playSE("shower");
    co_await platform::waitSeconds(0.3);
    hide(switchobj);
    show(lightobj);
    co_await platform::waitSeconds(1.5);
    for (platform::Node* n : {water, yuge}) {
        // Alpha is set to 0 before the node is shown, otherwise it would appear at full strength
        // ahead of the fade.
        n->setColor({1, 1, 1, 0});
        show(n);
    }
    platform::Node* w = water;
    platform::Node* y = yuge;
    tween(0, 1, 2.0, [w, y](float a) {
        w->setColor({1, 1, 1, a});
        y->setColor({1, 1, 1, a});
    });
    // Must match the length of the tween above, which runs alongside this routine; a shorter wait
    // would restore the controls in the middle of the fade.
    co_await platform::waitSeconds(2.0);
    SelectSt02_01(4);
    SoundControl::Instance()->StopSE();
}

// Jumps to the same end state as SwitchAnimation, without sound, fade or events. The guard makes a
// repeated call do nothing.
void Stage02_01::TapSwitch() {
    if (!shown(switchobj)) return;
    hide(switchobj);
    show(water);
    show(yuge);
    show(lightobj);
}

// --- Room 1: the washbasin -----------------------------------------------------

void Stage02_02::bind(platform::Binder& b) {
    bindRoom(b);
    // The first entry is spelled std::pair because the element type of the list is deduced from it
    // alone; the bare braces after it convert to that type. The pairs hold addresses, so *ref
    // binds the real field and not a copy.
    for (auto [name, ref] : {std::pair{"message", &message}, {"inputPop", &inputPop}, {"inputPop_Txt01", &inputPop_Txt01},
                             {"inputPop_Txt02", &inputPop_Txt02}, {"inputPop_Left", &inputPop_Left},
                             {"inputPop_Right", &inputPop_Right}, {"inputPop_Close", &inputPop_Close},
                             {"chest_open", &chest_open}, {"key", &key}})
        b.field(name, *ref);
    b.op("TapJaguchi", &Stage02_02::TapJaguchi);
    b.op("ShowInputPop", &Stage02_02::ShowInputPop);
    b.op("SelectLeft", &Stage02_02::SelectLeft);
    b.op("SelectRight", &Stage02_02::SelectRight);
    b.op("CloseInputPop", &Stage02_02::CloseInputPop);
    b.op("TapKey", &Stage02_02::TapKey);
    b.op("GetKey", &Stage02_02::GetKey);
    b.op("ShowInputOK", &Stage02_02::ShowInputOK);
}

void Stage02_02::TapJaguchi() {
    if (isInputOk) SelectSt02_02(1);
    else ShowInputPop();
}

void Stage02_02::showPanel(bool withButtons) {
    show(inputPop);
    // Buttons and result text exclude each other: while a message is up there is nothing to press,
    // which keeps turns from piling up during the 1.5 wait.
    for (platform::Node* n : {inputPop_Txt01, inputPop_Left, inputPop_Right, inputPop_Close}) n->setActive(withButtons);
    inputPop_Txt02->setActive(!withButtons);
}

void Stage02_02::ShowInputPop() {
    showPanel(true);
    SelectSt02_02(3);
}

void Stage02_02::enter(int turn) {
    // isLoading is set and cleared within this one call chain, so it only blocks a turn that
    // arrives while another is being processed.
    if (isLoading) return;
    playSE("tap");
    isLoading = true;
    input_value.push_back(turn);
    ShowInputMessage();
}

void Stage02_02::ShowInputMessage() {
    const std::size_t n = input_value.size();
    if (n > 0) {
        // Compares the turns so far with the start of kAnswer; the limit of 5 also keeps the index
        // inside the array. Left, left, right passes with n = 3 and waits for more, while left,
        // right fails at index 1 and clears everything, so the player begins again from the first
        // turn.
        bool matches = n <= 5;
        for (std::size_t i = 0; matches && i < n; ++i) matches = input_value[i] == kAnswer[i];
        inputPop_Txt02->setText(turnText(input_value.back()));
        if (matches) {
            // Set before ShowMessagePop, which reads it to choose between the success step and a
            // return to the buttons.
            if (n == 5) isInputOk = true;
            ShowMessagePop();
        } else {
            ShowMessagePop();
            // Clearing must come after the text is set, since turnText reads input_value.back().
            Reset();
            playSE("ng");
        }
    }
    isLoading = false;
}

void Stage02_02::ShowMessagePop() {
    showPanel(false);
    if (isInputOk) {
        playSE("ok");
        scheduleStep("ShowInputOK", 1.5, inputPop);
    } else {
        scheduleStep("ShowInputPop", 1.5, inputPop);
    }
}

void Stage02_02::ShowInputOK() {
    playSE("door_unlock");
    show(chest_open);
    inputPop_Txt02->setText("どこかの鍵が開いた音がした。");
    showPanel(false);
    scheduleStep("CloseInputPop", 1.5, inputPop);
}

void Stage02_02::CloseInputPop() {
    playSE("tap");
    // Closing drops a half-entered code, so the next opening starts from an empty list.
    Reset();
    hide(inputPop);
    SelectSt02_02(4);
}

void Stage02_02::TapKey() {
    hide(key);
    SelectSt02_02(2);
}

// Sets the finished state without raising an event. isInputOk has to be set along with the nodes,
// or TapJaguchi would open the code panel again.
void Stage02_02::GetKey() {
    isInputOk = true;
    hide(key);
    show(chest_open);
}

void Stage02_02::ShowYugeMessage() {
    if (!shown(message)) show(message);
}

// --- Room 2: the towel shelf ------------------------------------------------------

void Stage02_03::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("paper", paper);
    b.op("TapPaper", &Stage02_03::TapPaper);
    b.op("GetPaper", &Stage02_03::GetPaper);
}

void Stage02_03::TapPaper() {
    GetPaper();
    SelectSt02_03(1);
}

// --- Room 3: the washing machine and the exit ----------------------------------------

void Stage02_04::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("newspaper", newspaper);
    b.field("keyarea", keyarea);
    b.field("door_open", door_open);
    b.op("TapNewsPaper", &Stage02_04::TapNewsPaper);
    b.op("GetNewsPaper", &Stage02_04::GetNewsPaper);
    b.op("KeyArea", &Stage02_04::KeyArea);
    b.op("Unlock", &Stage02_04::Unlock);
    b.op("TapDoor", &Stage02_04::TapDoor);
}

void Stage02_04::TapNewsPaper() {
    GetNewsPaper();
    SelectSt02_04(1);
}

void Stage02_04::Unlock() {
    hide(keyarea);
    show(door_open);
}

void Stage02_04::TapDoor() {
    // keyarea covers the lock until Unlock hides it, so taps on the door are ignored before that.
    if (!shown(keyarea)) SelectSt02_04(3);
}

QUORRIN_COMPONENT(Stage02_01)
QUORRIN_COMPONENT(Stage02_02)
QUORRIN_COMPONENT(Stage02_03)
QUORRIN_COMPONENT(Stage02_04)
