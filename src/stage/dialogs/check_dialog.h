// The yes/no confirmation. Callers pass a message id and get it back in
// Select when the player answers yes; DialogClose follows every close.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"

class CheckDialog : public platform::Component {
public:
    // (message id, answer); raised only for the yes button, with answer 1.
    static platform::Event<int, int> Select;
    static platform::Event<> DialogClose;

    void bind(platform::Binder& b) override;
    bool onBack() override;
    void onDestroy() override;

    void Show(const std::string& msg, int m_id);
    void SelectBtn(int id);
    void CloseMsg();

    platform::Node* OK_TxtImg = nullptr;
    platform::Node* Cancel_TxtImg = nullptr;
    platform::Node* Message_Txt = nullptr;
    platform::Node* Base = nullptr;
    int msg_id = 0;
};
