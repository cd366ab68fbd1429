/*
 * Holds nothing but the component macro for GameOverView.
 */
#include "stage/dialogs/game_over_view.h"

QUORRIN_COMPONENT(GameOverView)
