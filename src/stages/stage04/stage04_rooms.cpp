/*
 * Implements the four rooms of stage 4: the picture book, the letter-lock box, the fastened shelf
 * and the desk. Taps change nodes directly and raise a number for the scene; 1000 goes out before
 * a close-up opens and 999 when it closes. What was already done is kept in isGetPaper, CheckOK
 * and the visibility of nodes, and later taps test these. A solved lock schedules OpenBox by name,
 * and until that step has run the close-up cannot be closed by hand.
 */
#include "stages/stage04/stage04_rooms.h"

#include <algorithm>

#include "core/progress.h"
#include "platform/node.h"

platform::Event<int> Stage04_01::SelectSt04_01;
platform::Event<int> Stage04_02::SelectSt04_02;
platform::Event<int> Stage04_03::SelectSt04_03;
platform::Event<int> Stage04_04::SelectSt04_04;

namespace {
// The book and its loose page stay out of reach until this story has been watched.
constexpr int kStoryBody = 5;
// The lock opens on S, A, W: the rubbed paper's symbols read as letters.
const char* const kLockAnswer[Stage04_02::kWheels] = {"S", "A", "W"};
}  // namespace

// --- Room 0: the picture book, the bear, the door --------------------------------

void Stage04_01::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("book", book);
    b.field("pop", pop);
    b.field("book_getpaper", book_getpaper);
    b.fields("book_pages", book_pages);
    b.op("TapItem", &Stage04_01::TapItem);
    b.op("TapBook_Before", &Stage04_01::TapBook_Before);
    b.op("TapBook_Next", &Stage04_01::TapBook_Next);
    b.op("GetPaper", &Stage04_01::GetPaper);
    b.op("GetPaper02", &Stage04_01::GetPaper02);
    b.op("ClosePop", &Stage04_01::ClosePop);
    b.op("TapNuigurumi", &Stage04_01::TapNuigurumi);
    b.op("TapDoor", &Stage04_01::TapDoor);
}

// Shows the page at page_index alone; page 2 without its memoir page once
// that was taken.
void Stage04_01::showPage() {
    // Everything is hidden first, so exactly one picture can be visible afterwards, whichever page
    // was open before.
    hide(book_getpaper);
    for (platform::Node* p : book_pages) hide(p);
    // Only the last page has a second picture. With the paper taken, the earlier pages still come
    // from book_pages, and the last one is replaced by book_getpaper.
    const bool taken = isGetPaper && page_index == kPageCount - 1;
    if (taken) show(book_getpaper);
    else if (page_index < static_cast<int>(book_pages.size())) show(book_pages[page_index]);
}

void Stage04_01::TapItem() {
    if (!Util::isWatchedStory(kStoryBody)) return;
    playSE("tap");
    SelectSt04_01(1000);
    show(pop);
    // The book reopens at its first page, so the index has to be reset before showPage reads it.
    page_index = 0;
    showPage();
}

void Stage04_01::TapBook_Before() {
    // No wrap-around: at the first page the tap is dropped before the sound, as it is at the last
    // page in TapBook_Next.
    if (page_index <= 0) return;
    playSE("tap");
    --page_index;
    showPage();
}

void Stage04_01::TapBook_Next() {
    if (page_index >= kPageCount - 1) return;
    playSE("tap");
    ++page_index;
    showPage();
}

void Stage04_01::GetPaper() {
    // The isGetPaper test keeps event 3 from being raised twice for the same paper.
    if (!Util::isWatchedStory(kStoryBody) || isGetPaper) return;
    SelectSt04_01(3);
    GetPaper02();
}

void Stage04_01::GetPaper02() {
    // Records the taking and swaps the open page for the picture without the paper. No event is
    // raised, and the range check covers a list shorter than page_index.
    isGetPaper = true;
    show(book_getpaper);
    if (page_index >= 0 && page_index < static_cast<int>(book_pages.size())) hide(book_pages[page_index]);
}

void Stage04_01::ClosePop() {
    playSE("tap");
    SelectSt04_01(999);
    hide(pop);
}

void Stage04_01::TapNuigurumi() {
    playSE("tap");
    SelectSt04_01(2);
}

// --- Room 1: the body, the bottle, the paper, the treasure box -------------------

void Stage04_02::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"paper", &paper}, {"box_open", &box_open}, {"box_item", &box_item},
                             {"taparea", &taparea}, {"bottle", &bottle}, {"pop", &pop}, {"pop2", &pop2},
                             {"pop2_paper", &pop2_paper}, {"pop2_paper02", &pop2_paper02}})
        b.field(name, *ref);
    b.fields("values", values);
    b.op("TapPerson", &Stage04_02::TapPerson);
    b.op("TapBottle", &Stage04_02::TapBottle);
    b.op("GetBottle", &Stage04_02::GetBottle);
    b.op("TapPaper", &Stage04_02::TapPaper);
    b.op("ClosePop2", &Stage04_02::ClosePop2);
    b.op("TapPaper02", &Stage04_02::TapPaper02);
    b.op("DrawPaper", &Stage04_02::DrawPaper);
    b.op("TapPaper03", &Stage04_02::TapPaper03);
    b.op("ShowPop", &Stage04_02::ShowPop);
    b.op("ClosePop", &Stage04_02::ClosePop);
    b.op("TapObj", &Stage04_02::TapObj);
    b.op("OpenBox", &Stage04_02::OpenBox);
    b.op("OpenBox02", &Stage04_02::OpenBox02);
    b.op("TapBoxItem", &Stage04_02::TapBoxItem);
    b.op("GetBoxItem", &Stage04_02::GetBoxItem);
}

void Stage04_02::start() {
    // All wheels begin at the first letter of abc, so the text TapObj looks up is part of the
    // cycle from the start.
    for (platform::Node* v : values)
        if (v) v->setText(abc.front());
}

void Stage04_02::TapBottle() {
    GetBottle();
    SelectSt04_02(3);
}

void Stage04_02::TapPaper() {
    playSE("tap");
    SelectSt04_02(1000);
    show(pop2);
}

// Needs no stepPending test, unlike ClosePop, because no step is scheduled for the paper close-up.
void Stage04_02::ClosePop2() {
    playSE("tap");
    SelectSt04_02(999);
    hide(pop2);
}

void Stage04_02::DrawPaper() {
    // Swaps the plain paper for the drawn one inside the open close-up; the mode stays as it is,
    // so no event is raised.
    playSE("carten");
    hide(pop2_paper);
    show(pop2_paper02);
}

void Stage04_02::ShowPop() {
    if (CheckOK) return;
    playSE("tap");
    SelectSt04_02(1000);
    show(pop);
}

void Stage04_02::ClosePop() {
    // OpenBox closes the pop through closePop. If the player could close it during the delay, the
    // sound and event 999 would come twice.
    if (stepPending()) return;  // the box is opening
    closePop();
}

void Stage04_02::closePop() {
    playSE("tap");
    SelectSt04_02(999);
    hide(pop);
}

void Stage04_02::TapObj(int id) {
    if (CheckOK || id < 0 || id >= static_cast<int>(values.size()) || !values[id]) return;
    playSE("tap");
    platform::Node* wheel = values[id];
    // The wheel's own text is its state. From the last letter the position plus one equals
    // abc.size(), and the modulo brings it back to 0.
    auto at = std::find(abc.begin(), abc.end(), wheel->text());
    // A wheel showing no letter of the cycle starts it again from the first.
    const std::size_t next = at == abc.end() ? 0 : (static_cast<std::size_t>(at - abc.begin()) + 1) % abc.size();
    wheel->setText(abc[next]);
    if (CheckValue()) {
        playSE("ok");
        // Set before the delay so that further taps cannot change the letters or schedule OpenBox
        // again.
        CheckOK = true;
        scheduleStep("OpenBox", 1.0, pop);
    }
}

bool Stage04_02::CheckValue() const {
    // More wheels than kWheels are accepted and the extra ones ignored; fewer can never match, and
    // the test keeps values[i] in range.
    if (static_cast<int>(values.size()) < kWheels) return false;
    for (int i = 0; i < kWheels; ++i)
        if (!values[i] || values[i]->text() != kLockAnswer[i]) return false;
    return true;
}

void Stage04_02::OpenBox() {
    playSE("door_unlock");
    closePop();
    OpenBox02();
}

void Stage04_02::OpenBox02() {
    // Already true when coming from TapObj, but needed when this is called on its own: without it
    // ShowPop would still offer the lock of an open box.
    CheckOK = true;
    hide(taparea);
    show(box_open);
}

void Stage04_02::TapBoxItem() {
    GetBoxItem();
    SelectSt04_02(2);
}

// --- Room 2: the shelf and its fastener -------------------------------------------

void Stage04_03::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("chest", chest);
    b.field("chest_2", chest_2);
    b.field("tomegu", tomegu);
    b.op("TapTomegu", &Stage04_03::TapTomegu);
    b.op("OpenTomegu", &Stage04_03::OpenTomegu);
    b.op("TapChest", &Stage04_03::TapChest);
    b.op("TapGoal", &Stage04_03::TapGoal);
}

void Stage04_03::TapChest() {
    // The fastener blocks the chest for as long as it is visible. Nothing is played or changed, so
    // the tap can simply be repeated after it is gone.
    if (shown(tomegu)) return;
    playSE("drop");
    hide(chest);
    show(chest_2);
}

void Stage04_03::TapGoal() {
    // Both conditions are needed: the fastener must be gone and TapChest must have swapped the
    // chest for chest_2. With only the fastener open, the way out stays closed.
    if (!shown(tomegu) && shown(chest_2)) SelectSt04_03(1);
}

// --- Room 3: the study desk ---------------------------------------------------------

void Stage04_04::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("taparea", taparea);
    b.field("pullobj", pullobj);
    b.field("pencil", pencil);
    b.op("TapArea", &Stage04_04::TapArea);
    b.op("TapPencil", &Stage04_04::TapPencil);
    b.op("GetPencil", &Stage04_04::GetPencil);
}

void Stage04_04::TapArea() {
    playSE("drop");
    // Hiding the tap area makes this a one-way step: the drawn-out state in pullobj replaces it
    // and nothing here puts it back.
    hide(taparea);
    show(pullobj);
}

void Stage04_04::TapPencil() {
    GetPencil();
    SelectSt04_04(1);
}

QUORRIN_COMPONENT(Stage04_01)
QUORRIN_COMPONENT(Stage04_02)
QUORRIN_COMPONENT(Stage04_03)
QUORRIN_COMPONENT(Stage04_04)
