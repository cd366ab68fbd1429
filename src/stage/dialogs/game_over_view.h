// The component of the game-over panels of stage 10 and the battle. The
// scenes show and hide the panel; it has no behaviour of its own.
#pragma once

#include "platform/component.h"

class GameOverView : public platform::Component {};
