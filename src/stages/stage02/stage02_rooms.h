// The bathroom's four rooms, left to right: the bath with its hot-water
// button, the washbasin with the steamed mirror and the faucet code, the
// towel shelf, and the washing machine by the exit door.
#pragma once

#include <vector>

#include "platform/event.h"
#include "stage/room_controller.h"

class Stage02_01 : public RoomController {
public:
    static platform::Event<int> SelectSt02_01;
    void bind(platform::Binder& b) override;

    void SwitchAction();
    void TapSwitch();
    void TapWindow() { SelectSt02_01(1); }
    void TapHole() { SelectSt02_01(2); }
    // The hidden button is the record that the bath was filled. It turns true 0.3 seconds into the
    // animation, before the water appears, and Stage02Scene::everyVisit reads it.
    bool isOnSwitch() const { return !shown(switchobj); }

    platform::Node *switchobj = nullptr, *water = nullptr, *yuge = nullptr, *lightobj = nullptr;

private:
    platform::Routine SwitchAnimation();
    // Handle of the filling routine; SwitchAction refuses to start a second one while this one
    // runs.
    RoutineId animation_ = 0;
};

class Stage02_02 : public RoomController {
public:
    static platform::Event<int> SelectSt02_02;
    static constexpr int LEFT_VALUE = 1, RIGHT_VALUE = 2;
    // ShowInputMessage checks this turn by turn as a prefix, and its length of 5 is repeated there
    // as a literal, so both must change together.
    static constexpr int kAnswer[5] = {LEFT_VALUE, LEFT_VALUE, RIGHT_VALUE, RIGHT_VALUE, LEFT_VALUE};
    void bind(platform::Binder& b) override;

    void TapJaguchi();
    void ShowInputPop();
    void SelectLeft() { enter(LEFT_VALUE); }
    void SelectRight() { enter(RIGHT_VALUE); }
    void CloseInputPop();
    void Reset() { input_value.clear(); }
    void TapKey();
    void GetKey();
    void ShowYugeMessage();
    void ShowInputMessage();
    void ShowMessagePop();
    void ShowInputOK();

    platform::Node *message = nullptr, *inputPop = nullptr, *inputPop_Txt01 = nullptr, *inputPop_Txt02 = nullptr;
    platform::Node *inputPop_Left = nullptr, *inputPop_Right = nullptr, *inputPop_Close = nullptr;
    platform::Node *chest_open = nullptr, *key = nullptr;
    // Turns entered so far. It is a correct start of kAnswer between calls, because a wrong turn
    // empties it at once.
    std::vector<int> input_value;
    bool isLoading = false;
    // Once true it is not set back here: Reset clears only the turns, and TapJaguchi then raises
    // event 1 and no longer opens the panel.
    bool isInputOk = false;

private:
    void enter(int turn);
    void showPanel(bool withButtons);
};

class Stage02_03 : public RoomController {
public:
    static platform::Event<int> SelectSt02_03;
    void bind(platform::Binder& b) override;
    void TapPaper();
    void GetPaper() { hide(paper); }

    platform::Node* paper = nullptr;
};

class Stage02_04 : public RoomController {
public:
    static platform::Event<int> SelectSt02_04;
    void bind(platform::Binder& b) override;
    void TapNewsPaper();
    void GetNewsPaper() { hide(newspaper); }
    void KeyArea() { SelectSt02_04(2); }
    void Unlock();
    void TapDoor();

    platform::Node *newspaper = nullptr, *keyarea = nullptr, *door_open = nullptr;
};
