#include "stage/dialogs/ok_dialog.h"

#include "core/delay_utils.h"
#include "core/objects.h"
#include "core/scene_names.h"
#include "platform/engine.h"

void OKDialog::bind(platform::Binder& b) {
    b.field("OK_Txt", OK_Txt);
    b.field("Message_Txt", Message_Txt);
    b.field("Base", Base);
    b.op("Hide", &OKDialog::Hide);
    b.op("CloseMsg", &OKDialog::CloseMsg);
}

void OKDialog::Show(const std::string& msg) {
    if (Message_Txt) Message_Txt->setText(msg);
    node().setActive(true);
    if (Base) Base->setActive(true);
}

void OKDialog::Show() {
    // The panel is part of the dialog: a template whose panel starts hidden
    // still shows as a whole.
    if (Base) Base->setActive(true);
    node().setActive(true);
}

void OKDialog::Hide() {
    Util::PlayTap();
    node().setActive(false);
}

void OKDialog::CloseMsg() {
    DelayUtils::CallWaitForSeconds(0.3f, [] { platform::Engine::current().loadScene(Util::TITLE_SCENE); });
    // The panel stays up until the switch; this half dies with the dialog.
    platform::Node* base = Base;
    DelayUtils::CallWaitForSeconds(&node(), 0.3f, [base] {
        if (base) base->setActive(false);
    });
}

void OKDialog::onDestroy() { Util::DestroyReferenced({OK_Txt, Message_Txt, Base}); }

bool OKDialog::onBack() { return engine().tapReachable(*this, platform::Engine::boundTo({"Hide", "CloseMsg"})); }

QUORRIN_COMPONENT(OKDialog)
