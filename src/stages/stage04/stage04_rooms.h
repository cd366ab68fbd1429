// The child's room, left to right: the picture book and the torn bear by the
// door back to the living room, the body with the bottle, the paper and the
// lettered treasure box, the shelf screwed to the wall in front of the way on,
// and the study desk with the pencil in its drawer.
#pragma once

#include <string>
#include <vector>

#include "platform/event.h"
#include "stage/room_controller.h"

// Room 0: the picture book (the memoir page between its pages), the bear,
// the door. Nothing here reacts before the body was found.
class Stage04_01 : public RoomController {
public:
    static platform::Event<int> SelectSt04_01;
    static constexpr int kPageCount = 3;
    void bind(platform::Binder& b) override;

    void TapItem();
    void TapBook_Before();
    void TapBook_Next();
    void GetPaper();
    void GetPaper02();
    void ClosePop();
    void TapNuigurumi();
    void TapDoor() { SelectSt04_01(1); }

    platform::Node *book = nullptr, *pop = nullptr, *book_getpaper = nullptr;
    std::vector<platform::Node*> book_pages;
    bool isGetPaper = false;
    int page_index = 0;

private:
    void showPage();
};

// Room 1: the body, the bottle, the paper that the pencil makes readable and
// the treasure box with its three letter wheels.
class Stage04_02 : public RoomController {
public:
    static platform::Event<int> SelectSt04_02;
    static constexpr int kWheels = 3;
    void bind(platform::Binder& b) override;
    void start() override;

    void TapPerson() { SelectSt04_02(4); }
    void TapBottle();
    void GetBottle() { hide(bottle); }
    void TapPaper();
    void ClosePop2();
    void TapPaper02() { SelectSt04_02(5); }
    void DrawPaper();
    void TapPaper03(int id) { SelectSt04_02(id); }
    void ShowPop();
    void ClosePop();
    void TapObj(int id);
    bool CheckValue() const;
    void OpenBox();
    void OpenBox02();
    void TapBoxItem();
    void GetBoxItem() { hide(box_item); }

    platform::Node *paper = nullptr, *box_open = nullptr, *box_item = nullptr, *taparea = nullptr;
    platform::Node *bottle = nullptr, *pop = nullptr;
    platform::Node *pop2 = nullptr, *pop2_paper = nullptr, *pop2_paper02 = nullptr;
    std::vector<platform::Node*> values;
    bool CheckOK = false;
    const std::vector<std::string> abc = {"A", "J", "K", "L", "W", "S", "D", "H"};

private:
    void closePop();
};

// Room 2: the shelf in front of the way on, held by a screwed fastener.
class Stage04_03 : public RoomController {
public:
    static platform::Event<int> SelectSt04_03;
    void bind(platform::Binder& b) override;

    void TapTomegu() { SelectSt04_03(2); }
    void OpenTomegu() { hide(tomegu); }
    void TapChest();
    void TapGoal();

    platform::Node *chest = nullptr, *chest_2 = nullptr, *tomegu = nullptr;
};

// Room 3: the study desk; its drawer holds the pencil.
class Stage04_04 : public RoomController {
public:
    static platform::Event<int> SelectSt04_04;
    void bind(platform::Binder& b) override;

    void TapArea();
    void TapPencil();
    void GetPencil() { hide(pencil); }

    platform::Node *taparea = nullptr, *pullobj = nullptr, *pencil = nullptr;
};
