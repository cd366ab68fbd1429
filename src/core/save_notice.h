// Tells the player, once per run of the game, that progress is not being
// saved and why: when the store stops saving during play, or could not save
// from the start. A panel with an OK button above every scene and tap cover;
// it lives beside the GameManager and survives scene switches.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/store.h"

class SaveNotice : public platform::Component {
public:
    // Above the tap covers (1000): a cover must never hide the notice.
    static constexpr int kSortOrder = 1100;

    // Builds the notice beside the GameManager (once; later calls do nothing).
    static void Create();
    // What the player reads for a trouble ("" for none).
    static std::string MessageFor(KeyValueStore::Trouble why);

    void bind(platform::Binder& b) override;
    void awake() override;
    void onDestroy() override;

    // Shows the panel for `why`, unless it was shown already in this run.
    void Tell(KeyValueStore::Trouble why);
    // The OK button.
    void Close();

    platform::Node* panel = nullptr;
    platform::Node* message = nullptr;

private:
    int token_ = 0;
};
