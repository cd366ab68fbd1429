/*
 * Sets all three simulated ad timings to zero, adding no delay.
 */
#include "platform/headless/ads_headless.h"

namespace platform {

HeadlessAdClient::HeadlessAdClient() : SimulatedAdClient(Timing{0.0, 0.0, 0.0}) {}

}  // namespace platform
