// The workroom, left to right: the bookshelf with the chess primer, the
// chess table whose knight hides a key, the memoir page and the door back to
// the bedroom; the desk with its screwed false bottom, the staff paper and
// the medical books; the grand piano with its locked lid, its keyboard and
// the box the melody opens; the closet with the two bodies, the sheet under
// them and the cabinet with the card-key box.
#pragma once

#include <string>
#include <vector>

#include "platform/event.h"
#include "stage/room_controller.h"

// Room 0: the bookshelf, the chess table, the memoir page, the door.
class Stage09_01 : public RoomController {
public:
    static platform::Event<int> SelectSt09_01;
    void bind(platform::Binder& b) override;

    void TapBook();
    void ShowBookPop();
    void HideBookPop();
    // The open primer in the book close-up: taking it closes the close-up.
    void TapPrimer();
    void GetPrimer();
    void TapChes();
    void ClosePop();
    void TapKey();
    void GetKey() { hide(ches); }
    void TapPaper();
    void GetPaper() { hide(paper); }
    void TapDoor() { SelectSt09_01(4); }

    std::vector<platform::Node*> book;  // [0] in place, [1] pulled out
    platform::Node *bookpop = nullptr, *ches = nullptr, *pop = nullptr, *paper = nullptr;
};

// Room 1: the staff paper, the desk drawer and its screwed panel, the
// prescription behind it, the medical books.
class Stage09_02 : public RoomController {
public:
    static platform::Event<int> SelectSt09_02;
    void bind(platform::Binder& b) override;

    void MusicPaper();
    void GetMusicPaper() { hide(paper); }
    void TapArea();
    void TapArea02() { SelectSt09_02(2); }
    void TapArea02_Open();
    void TapShohou();
    void GetShohou() { hide(shohou); }
    void TapArea03() { SelectSt09_02(4); }
    void TapArea04() { SelectSt09_02(5); }

    platform::Node *paper = nullptr, *taparea = nullptr, *pullobj = nullptr, *pullobj2 = nullptr,
                   *shohou = nullptr;
};

// Room 2: the grand piano, its keyboard close-up and the box with the card key.
class Stage09_03 : public RoomController {
public:
    static platform::Event<int> SelectSt09_03;
    static constexpr int kKeys = 7;
    void bind(platform::Binder& b) override;
    void start() override;

    void TapArea() { SelectSt09_03(1); }
    void TapArea_Open();
    void ShowPop();
    void ClosePop();
    void TapObj(int id);
    void OpenBox();
    void OpenBox02();
    void TapCardKey();
    void GetCardKey() { hide(cardkey); }

    platform::Node *taparea = nullptr, *taparea2 = nullptr, *pop = nullptr, *box = nullptr,
                   *cardkey = nullptr;
    std::vector<platform::Node*> pianoObj;
    bool CheckOK = false;
    std::vector<std::string> piano_input;
    const std::vector<std::string> doremi = {"ド", "レ", "ミ", "ファ", "ソ", "ラ", "シ"};

private:
    void closePop();
};

// Room 3: the closet, the sheet close-up, the cabinet and its card-key box.
class Stage09_04 : public RoomController {
public:
    static platform::Event<int> SelectSt09_04;
    void bind(platform::Binder& b) override;

    void TapAreaOpen() { SelectSt09_04(4); }
    void TapArea();
    void TapArea4() { SelectSt09_04(5); }
    void ShowPop();
    void HidePop();
    void TapPaper() { SelectSt09_04(1); }
    void ChangePaper();
    void TapArea2();
    void TapArea3() { SelectSt09_04(3); }
    void TapArea3_Open();
    void TapKey();
    void GetKey() { hide(key); }

    platform::Node *taparea = nullptr, *chest_obj = nullptr, *taparea2 = nullptr, *chest_obj2 = nullptr,
                   *taparea3 = nullptr, *box_open = nullptr, *key = nullptr, *pop = nullptr;
    std::vector<platform::Node*> pop_papaers;  // [0] the sheet alone, [1] with the staff paper on it
};
