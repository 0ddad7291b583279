#pragma once
#include <string>

namespace furrow {

// Publisher requests the game makes without expecting an answer: full-screen
// advertisements and leaderboard scores. This build has no such services; it logs them.
class Services {
public:
    static void ShowFullAd();
    static void ReportScore(const std::string& board, long long value);
    static int fullAdRequests();
};

}  // namespace furrow
