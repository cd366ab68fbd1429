// The hidden room behind the red door, left to right: the computer whose
// screen holds the poem (and, in one case, the wallet with the licence), the
// red door back to the storeroom, the shutter in front of the way out, and
// the chests with the bomb, the pliers and the chained elephant.
// These rooms have no dark overlay: the remote control changes nothing here.
#pragma once

#include <string>
#include <vector>

#include "platform/event.h"
#include "stage/room_controller.h"

// Room 0: the computer with its login screen and the wallet.
class Stage10_01 : public RoomController {
public:
    static platform::Event<int> SelectSt10_01;
    static constexpr int kMaxDigits = 15;
    static constexpr const char* kUserName = "Rodo Dudi";
    void bind(platform::Binder& b) override;
    void start() override;

    void ShowPop();
    void InputValue(int v);
    void SelectEnter();
    void ClosePop();
    void Reset() { pc_input.clear(); }
    void CheckClear();
    void ShowSaihu() { show(saihu); }
    void ShowPop02();
    void TapSaihu01();
    void GetMenkyo();
    void GetMenkyo2();
    void ClosePop02();

    platform::Node *pop = nullptr, *pc01 = nullptr, *pc02 = nullptr, *pc_input01 = nullptr, *pc_input02 = nullptr;
    platform::Node *saihu = nullptr, *popView02 = nullptr;
    platform::Node *popView_Obj01 = nullptr, *popView_Obj02 = nullptr, *popView_Obj03 = nullptr;
    bool CheckOK = false;
    std::vector<int> pc_input;

private:
    void showEntry();
};

// Room 1: the red door back to the storeroom.
class Stage10_02 : public RoomController {
public:
    static platform::Event<int> SelectSt10_02;
    void bind(platform::Binder& b) override;

    void TapDoor() { SelectSt10_02(1); }
};

// Room 2: the shutter; once open, the lit passage out.
class Stage10_03 : public RoomController {
public:
    static platform::Event<int> SelectSt10_03;
    void bind(platform::Binder& b) override;

    void TapDoor() { SelectSt10_03(1); }
    void OpenShutter();

    platform::Node *obj_open = nullptr, *obj_lighton = nullptr;
};

// Room 3: the chest with the bomb and the key under it, the pliers, and the
// locked chest on the shelf with the elephant on its chain.
class Stage10_04 : public RoomController {
public:
    static platform::Event<int> SelectSt10_04;
    static constexpr int kCords = 5;
    void bind(platform::Binder& b) override;
    void start() override;

    void TapArea();
    void TapPench();
    void GetPench() { hide(pench); }
    void ShowPop();
    void ClosePop();
    void TapCord(int id);
    void CutCord(int id);
    void BombKaijo();
    void BombKaijo2();
    void BombKaijo3();
    void BombKaijo02();
    void TapKey();
    void GetKey() { hide(key); }
    void TapArea2() { SelectSt10_04(13); }
    void AreaOpen();
    void TapKusari();
    void GetZou() { hide(zou); }

    platform::Node *taparea = nullptr, *chest_obj = nullptr, *bomb = nullptr, *key = nullptr, *pench = nullptr;
    platform::Node *taparea2 = nullptr, *chest_obj2 = nullptr, *zou = nullptr, *pop = nullptr;
    std::vector<platform::Node*> cord_before, cord_after;
    platform::Node *bomb_red = nullptr, *bomb_green = nullptr, *bomb_before = nullptr, *bomb_after = nullptr;
    bool CheckOK = false;
    std::vector<int> cord_input;

    // The cords in the order they must be cut: red, blue, white, green, black.
    static constexpr int kOrder[kCords] = {1, 0, 3, 4, 2};
    static constexpr double kStepSeconds = 2.0;
};
