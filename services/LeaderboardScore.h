// One row of a leaderboard listing, with the text a score list shows for it.
#pragma once

#include <string>

struct LeaderboardScore {
    int m_Rank = 0;
    int m_Score = 0;
    std::string m_Name = "Test";
    std::string playerName = "Player";
    std::string boardName = "reward_max";
    std::string prefix, suffix;

    LeaderboardScore() = default;
    LeaderboardScore(std::string name, int score, int rank)
        : m_Rank(rank), m_Score(score), m_Name(std::move(name)) {}

    // "#rank name<TAB>value", the value in money, money a second or time by the board's name;
    // the player's own row in green.
    std::string Data();
};
