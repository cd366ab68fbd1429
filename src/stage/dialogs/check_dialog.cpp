/*
 * Asks a yes/no question and reports the outcome through two static events. Show remembers the
 * caller's id, and SelectBtn gives it back with the answer. Because the events are shared by all
 * instances, listeners have to recognise their own question by the id.
 */
#include "stage/dialogs/check_dialog.h"

#include "core/objects.h"
#include "platform/engine.h"

platform::Event<int, int> CheckDialog::Select;
platform::Event<> CheckDialog::DialogClose;

void CheckDialog::bind(platform::Binder& b) {
    b.field("OK_TxtImg", OK_TxtImg);
    b.field("Cancel_TxtImg", Cancel_TxtImg);
    b.field("Message_Txt", Message_Txt);
    b.field("Base", Base);
    b.op("SelectBtn", &CheckDialog::SelectBtn);
    b.op("CloseMsg", &CheckDialog::CloseMsg);
}

void CheckDialog::Show(const std::string& msg, int m_id) {
    msg_id = m_id;
    if (Message_Txt) Message_Txt->setText(msg);
    node().setActive(true);
    if (Base) Base->setActive(true);
}

void CheckDialog::SelectBtn(int id) {
    Util::PlayTap();
    // Raised before DialogClose, so listeners get the answer first. After Show(msg, 1),
    // SelectBtn(1) raises Select(1, 1) and then DialogClose, while SelectBtn(0) raises DialogClose
    // alone.
    if (id == 1) Select(msg_id, 1);
    DialogClose();
    // Only the panel is hidden and the dialog's own node stays active; Show activates both.
    if (Base) Base->setActive(false);
}

void CheckDialog::CloseMsg() {
    Util::PlayTap();
    DialogClose();
    if (Base) Base->setActive(false);
}

void CheckDialog::onDestroy() { Util::DestroyReferenced({OK_TxtImg, Cancel_TxtImg, Message_Txt, Base}); }

// Back answers no: the cancel button, never yes.
bool CheckDialog::onBack() {
    return engine().tapReachable(*this, [](const platform::TapBinding& b) {
        return b.operation == "CloseMsg" || (b.operation == "SelectBtn" && b.args != std::vector<int>{1});
    });
}

QUORRIN_COMPONENT(CheckDialog)
