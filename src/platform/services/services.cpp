/*
 * Counts each full-screen advertisement request for the life of the process and logs it, while a
 * reported score goes to the log and is not stored.
 */
#include "platform/services/services.h"

#include "platform/scene/log.h"

namespace furrow {

namespace {
int g_fullAdRequests = 0;
}

void Services::ShowFullAd() {
    ++g_fullAdRequests;
    Log::Info("full-screen advertisement requested (no advertisement service)");
}

void Services::ReportScore(const std::string& board, long long value) {
    Log::Info("score " + std::to_string(value) + " for leaderboard '" + board + "' (no leaderboard service)");
}

int Services::fullAdRequests() { return g_fullAdRequests; }

}  // namespace furrow
