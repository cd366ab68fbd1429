// A message with one button: the title's "data deleted" notice (its OK
// reloads the title) and the prepared tutorial messages of stage 1.
#pragma once

#include <string>

#include "platform/component.h"

class OKDialog : public platform::Component {
public:
    void bind(platform::Binder& b) override;
    bool onBack() override;
    void onDestroy() override;

    // Sets the message and shows the panel.
    void Show(const std::string& msg);
    // Shows the dialog with the message the layout prepared.
    void Show();
    void Hide();
    // The OK of the title's notice: the title again after 0.3 s.
    void CloseMsg();

    platform::Node* OK_Txt = nullptr;
    platform::Node* Message_Txt = nullptr;
    platform::Node* Base = nullptr;
};
