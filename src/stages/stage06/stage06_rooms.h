// The dining room and kitchen, left to right: the cupboards (the can opener
// above, the tuna can and the wrap core below, tied shut with a string), the
// microwave with its five letter wheels and the fridge of rotten food, the
// dining table with the flower and the hole in the wall, and the sleeping cat
// by the exit door.
#pragma once

#include <string>
#include <vector>

#include "platform/event.h"
#include "stage/room_controller.h"

// Room 0: the upper cupboard (can opener) and the lower one tied with a string.
class Stage06_01 : public RoomController {
public:
    static platform::Event<int> SelectSt06_01;
    void bind(platform::Binder& b) override;

    void TapTopBox();
    void TapKankiri();
    void GetKankiri() { hide(kankiri); }
    void TapRope() { SelectSt06_01(1); }
    void RemoveRope();
    void TapBottomBox();
    void TapCatFood();
    void GetCatFood() { hide(tsuna); }
    void TapRap();
    void GetRap() { hide(rap); }

    platform::Node *top_box_area = nullptr, *top_box = nullptr, *kankiri = nullptr, *rope = nullptr;
    platform::Node *bottom_box_area = nullptr, *bottom_box = nullptr, *tsuna = nullptr, *rap = nullptr;
};

// Room 1: the microwave locked by five letter wheels (the scissors inside) and
// the fridge.
class Stage06_02 : public RoomController {
public:
    static platform::Event<int> SelectSt06_02;
    static constexpr int kWheels = 5;
    void bind(platform::Binder& b) override;
    void start() override;

    void ShowPop();
    void ClosePop();
    void UpObj(int id);
    void DownObj(int id);
    bool CheckValue() const;
    void TapRange();
    void TapChopstick();
    void GetChopstick();
    void TapFreezeOpen();
    void TapFreezeOpen2() { SelectSt06_02(5); }

    platform::Node *tap_area = nullptr, *pop = nullptr, *open_renge = nullptr, *chopstick = nullptr;
    platform::Node *tap_area2 = nullptr, *freeze = nullptr;
    std::vector<platform::Node*> values;
    bool CheckOK = false;
    const std::vector<std::string> abc = {"B", "V", "M", "A", "J", "K", "L", "W", "S", "D", "H", "E", "C"};

private:
    void turn(int id, int step);
};

// Room 2: the dining table with the flower, the hole in the wall where the
// open can brings the cat (and its key), the door back to the hallway.
class Stage06_03 : public RoomController {
public:
    static platform::Event<int> SelectSt06_03;
    void bind(platform::Binder& b) override;

    void TapArea();
    void DropCatFood();
    void CatMove01();
    void CatMove02();
    void CatMove03();
    void CatMove04();
    void TapKey();
    void GetKey() { hide(key); }
    void TapFlower();
    void GetFlower() { hide(flower); }
    void TapDoor();
    void DropCatFood02();
    // A visit cut short by leaving the room ends as if it had been watched.
    void FinishCatAction();

    platform::Node *drop_area = nullptr, *drop_catfood = nullptr, *cat01 = nullptr, *cat02 = nullptr;
    platform::Node *cat03 = nullptr, *key = nullptr, *flower = nullptr;
    bool isCatAction = false;
};

// Room 3: the cat asleep on the memoir page, the locked exit door.
class Stage06_04 : public RoomController {
public:
    static platform::Event<int> SelectSt06_04;
    void bind(platform::Binder& b) override;

    void TapCat();
    void CatMove01();
    void CatMove02();
    void CatMove03();
    void CatMove04();
    void CatMove02Action();
    void CatWalkOver();
    void TapPaper();
    void GetPaper() { hide(paper); }
    void TapDoor();
    void OpenDoor();
    void TapGoal();
    void CatMoved();
    // A walk cut short by leaving the room ends as if it had been watched.
    void FinishCatAction();

    platform::Node *cat01 = nullptr, *cat02 = nullptr, *cat03 = nullptr, *cat04 = nullptr, *cat05 = nullptr;
    platform::Node *cat06 = nullptr, *paper = nullptr, *taparea = nullptr, *doorOpen = nullptr;
    bool isCatAction = false;
};
