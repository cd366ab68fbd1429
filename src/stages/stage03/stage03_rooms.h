// The living room's four rooms, left to right: the sofa (the light remote
// under its cushion) by the door back to the bathroom, the shelf with the
// family photo and the dial chest, the bookshelf by the locked exit, and
// the tied curtain with the battery.
#pragma once

#include <vector>

#include "platform/event.h"
#include "stage/room_controller.h"

// Room 0: the sofa and cushion, the memoir page, the plastic bottle, the door.
class Stage03_01 : public RoomController {
public:
    static platform::Event<int> SelectSt03_01;
    void bind(platform::Binder& b) override;

    void TapCushion();
    void TapRemocon();
    void TapPaper();
    void TapPetBottole() { SelectSt03_01(3); }
    void TapDoor() { SelectSt03_01(4); }
    void GetRimokon() { hide(remocon); }
    void GetPaper() { hide(paper); }

    platform::Node *cushion_01 = nullptr, *cushion_02 = nullptr, *remocon = nullptr, *paper = nullptr;
};

// Room 1: the photo frame (front and back) and the chest with five dials.
class Stage03_02 : public RoomController {
public:
    static platform::Event<int> SelectSt03_02;
    // Dial i opens at kAnswer[i] degrees; positions are 45 degrees apart.
    static constexpr int kAnswer[5] = {0, 135, 90, 180, 45};
    static constexpr float kStep = 45, kLast = 180;
    void bind(platform::Binder& b) override;

    void ShowPop();
    void TapPicture();
    void ClosePop();
    void ShowPop02();
    void ClosePop02();
    void TapObj(int id);
    bool CheckValue() const;
    void OpenChest();
    void TapKey();
    void GetKey() { hide(key); }
    void UnlockChest();

    platform::Node *key = nullptr, *pop01 = nullptr, *pop01_omote = nullptr, *pop01_ura = nullptr;
    platform::Node *pop02 = nullptr, *taparea = nullptr, *chestOpen = nullptr;
    std::vector<platform::Node*> dials;
    bool ChestOk = false;

private:
    void closePop02();
};

// Room 2: the bookshelf with the reunion notice and the locked exit door.
class Stage03_03 : public RoomController {
public:
    static platform::Event<int> SelectSt03_03;
    void bind(platform::Binder& b) override;

    void TapDoor() { SelectSt03_03(1); }
    void DoorOpen();
    void TapGoal() { SelectSt03_03(2); }
    void TapPaper();
    void GetPaper() { hide(paper); }

    platform::Node *door_close = nullptr, *door_open = nullptr, *paper = nullptr;
};

// Room 3: the tied curtain (writing behind it) and the battery.
class Stage03_04 : public RoomController {
public:
    static platform::Event<int> SelectSt03_04;
    void bind(platform::Binder& b) override;

    void TapDenchi();
    void TapCarten();
    void GetDenchi() { hide(denchi); }

    platform::Node *denchi = nullptr, *tapcarten = nullptr, *carten02 = nullptr;
};
