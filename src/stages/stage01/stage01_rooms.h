// The storeroom's four rooms, left to right. Each raises its own room event;
// Stage01Scene decides what the event means.
#pragma once

#include <vector>

#include "platform/event.h"
#include "stage/room_controller.h"

// Room 0: the door with the gap (the body and the wallet behind it), the
// red door of the late game and the pedestal.
class Stage01_01 : public RoomController {
public:
    static platform::Event<int> SelectSt01_01;
    void bind(platform::Binder& b) override;

    void SelectDoor() { SelectSt01_01(1); }
    void SelectSaihu() { SelectSt01_01(2); }
    void GetMenkyo();
    void SelectDuro() { SelectSt01_01(4); }
    void SelectCloseDoor00() { SelectSt01_01(5); }
    void SelectUnlockDoor() { SelectSt01_01(6); }
    void SelectDaiza() { SelectSt01_01(7); }
    void ClosePop();
    void ShowPop02() { show(popView02); }
    void ClosePop02();
    void TapSaihu01();
    void ShowPop();
    void ShowPopFirst();
    void UnlockDoor();
    void SelectCloseDoor();
    void moveSaihu();
    void DropZou();
    void DropZou02();
    void GetMenkyo2();

    platform::Node *popView = nullptr, *popView_Back = nullptr, *popView02 = nullptr;
    platform::Node *door_close = nullptr, *door_open = nullptr, *door_open2 = nullptr;
    platform::Node *zou = nullptr, *zou2 = nullptr, *saihu = nullptr, *saihu2 = nullptr;
    platform::Node *popView_Obj01 = nullptr, *popView_Obj02 = nullptr, *popView_Obj03 = nullptr;
};

// Room 1: the broom over the key, the locked drawer, the handleless drawer
// and the painting.
class Stage01_02 : public RoomController {
public:
    static platform::Event<int> SelectSt01_02;
    void bind(platform::Binder& b) override;

    void SelectHouki();
    void TapKey();
    void TapChest();
    void TapDriverParts();
    void SelectDropArea();
    void TapChest02();
    void TapCerohan();
    void RedItem_Drop();
    void ChestOpen();
    void DropChestItem();
    void RedItem_Show();
    void GetHouki() { hide(houki); }
    void GetKey() { hide(key); }
    void GetDriverParts() { hide(chest01_item); }
    void GetCerohan() { hide(chest02_item); }

    platform::Node *houki = nullptr, *key = nullptr;
    platform::Node *chest01_close = nullptr, *chest01_open = nullptr, *chest01_item = nullptr;
    platform::Node *chest02_drop = nullptr, *chest02_set = nullptr, *chest02_open = nullptr, *chest02_item = nullptr;
    platform::Node *reditem_drop = nullptr, *reditem_show = nullptr;
};

// Room 2: the screwed-shut duct (the way out) and the memoir page.
class Stage01_03 : public RoomController {
public:
    static platform::Event<int> SelectSt01_03;
    void bind(platform::Binder& b) override;

    void TapDuct();
    void TapGoal() { SelectSt01_03(2); }
    void TapPaper();
    void DuctOpen();
    void GetPaper() { hide(obj03); }

    platform::Node *obj01 = nullptr, *obj02 = nullptr, *obj03 = nullptr;
};

// Room 3: the waste bin with the drawer handle and the four-digit locker.
class Stage01_04 : public RoomController {
public:
    static platform::Event<int> SelectSt01_04;
    static constexpr int kCode[4] = {0, 1, 4, 1};
    void bind(platform::Binder& b) override;

    void TapTrashBox();
    void TapPullItem();
    void TapLockerInput();
    void LockerInputUp(int id);
    void LockerInputDown(int id);
    bool CheckInput() const;
    void CloseLockerInput();
    void Locker_Open();
    void TapDriverItem();
    void GetPullItem() { hide(item); }
    void GetDriverItem();

    platform::Node *obj01_01 = nullptr, *obj01_02 = nullptr, *item = nullptr;
    platform::Node *locker_pop = nullptr, *locker_open = nullptr, *locker_item = nullptr;
    std::vector<platform::Node*> input_txt;
    bool isLockerOK = false;
    std::vector<int> input_values = std::vector<int>(4, 0);

private:
    void changeDigit(int id, int delta);
};
