/*
 * Stamps the start time that OpeningDue counts from, then sets go.
 */
#include "gameplay/play_start.h"

namespace furrow {

void PlayStart::Begin(double now) {
    initial_last_update = now;
    go = true;
}

}  // namespace furrow
