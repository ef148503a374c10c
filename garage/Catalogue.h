// The garage catalogue: cars, maps for sale, weapons, mods and the perk cards.
#pragma once

namespace catalogue {

struct Car {
    const char* name;
    int speed, turbo, hp, weapon, price;
    float multiplier;
};

inline constexpr Car kCars[35] = {
    {"SEDAN", 108, 1, 3, 0, 0, 1.2f},          {"VAN", 99, 1, 4, 0, 0, 0.9f},
    {"PICKUP", 106, 1, 3, 1, 105000, 1.3f},    {"OG", 110, 1, 3, 9, 115000, 1.0f},
    {"SPORT", 120, 1, 4, 9, 212000, 2.16f},    {"MUSCLE", 114, 1, 6, 0, 232000, 1.94f},
    {"LIGHT VAN", 106, 1, 5, 1, 175000, 0.79f}, {"YOUNGSTER", 104, 2, 3, 9, 44000, 0.58f},
    {"BEAST", 105, 2, 6, 1, 486000, 3.93f},    {"BUSTER", 107, 1, 4, 9, 70000, 1.12f},
    {"RILEY", 120, 2, 4, 9, 232000, 2.45f},    {"WAGON", 107, 1, 5, 1, 55000, 1.2f},
    {"UNIMASI", 101, 1, 8, 2, 486000, 0.97f},  {"BUGGY", 116, 3, 4, 6, 486000, 1.396f},
    {"FRENCH", 118, 2, 3, 9, 115000, 2.11f},   {"HEAVY VAN", 99, 2, 8, 2, 486000, 2.31f},
    {"CHUBBY", 103, 1, 4, 9, 95000, 1.412f},   {"CARLOS", 108, 2, 3, 1, 105000, 1.221f},
    {"BONNIE", 104, 3, 4, 6, 486000, 6.421f},  {"BIRD", 119, 2, 4, 0, 115000, 1.387f},
    {"WHALE", 118, 2, 5, 0, 232000, 1.487f},   {"ISOVILLE", 116, 2, 6, 1, 486000, 1.662f},
    {"FREAKBUS", 110, 2, 5, 2, 486000, 1.23f}, {"CAMEL", 117, 2, 6, 1, 486000, 1.692f},
    {"WANDERER", 112, 2, 5, 6, 486000, 4.643f}, {"ROAD KING", 116, 4, 10, 4, 973000, 6.624f},
    {"LEGUAN", 118, 2, 5, 0, 486000, 3},       {"WOLF", 96, 2, 7, 1, 232000, 3},
    {"FOX", 114, 2, 5, 2, 486000, 3},          {"MAGPIE", 117, 3, 5, 2, 232000, 3},
    {"PIKE", 115, 2, 5, 1, 232000, 3},         {"BARRACUDA", 109, 2, 7, 1, 486000, 3},
    {"LOBSTER", 109, 2, 6, 6, 486000, 3},      {"PHOENIX", 112, 3, 5, 1, 486000, 3},
    {"FISHERKING", 112, 3, 5, 1, 486000, 3},
};

struct MapForSale {
    const char* savename;
    const char* nickname;
    int price;
};

inline constexpr MapForSale kMaps[5] = {
    {"DESERT", "ZIRIR'I ZODUVE", 0},   {"WINTER", "MISTY FIELDS", 232000}, {"PEAKS", "MARTIN'S VALLEY", 486000},
    {"DTROIT", "MOTOR BAY", 486000},   {"VEGAS", "GOLDEN SANDS", 681000},
};

struct Card {
    int id;
    const char* name;
    bool power;
    const char* description;
    int xpStep;
};

inline constexpr Card kCards[22] = {
    {0, "hp +1", false, "Enlarges hitpoint capacity", 10000},
    {1, "hp +1", false, "Enlarges hitpoint capacity", 12000},
    {2, "chopperDefense", false, "Fight the helicopter with missiles", 70},
    {3, "hp +2", false, "Enlarges hitpoint capacity", 12000},
    {4, "sidekick", true, "Friendly NPC joins the chase", 14000},
    {5, "hp +1", false, "Enlarges hitpoint capacity", 4000},
    {6, "hp +2", false, "Enlarges hitpoint capacity", 12000},
    {7, "lottery", false, "Win up to $1000", 2900},
    {8, "hp +1", false, "Enlarges hitpoint capacity", 600},
    {9, "turboUp", false, "Amplified turbo boost", 1000},
    {11, "gunsUp", false, "Firepower increased", 20},
    {12, "gunsUp", false, "Firepower increased", 20},
    {13, "noFallDamage", false, "Remove fall damage", 160},
    {14, "bulletProof", false, "50% of enemy bullets cause no damage", 100},
    {15, "fastFire", false, "Increased rate of fire", 500},
    {17, "hp +1", false, "Enlarges hitpoint capacity", 12000},
    {18, "mechanicBuddies", false, "Gain +1HP when picking up buddies", 1400},
    {19, "drone", true, "Helper drone that shoots enemies around you", 2000},
    {20, "gunsUp", false, "Firepower increased", 20},
    {21, "shock", false, "Electric shock is dealt\nto cop cars that bump into player", 200},
    {22, "healthSteal", false, "Player gets sometimes +1HP\nwhen crashing a cop car", 700},
    {23, "bombSquad", false, "An explosion kills nearby enemies\nwhen crew has been picked up", 400},
};

}  // namespace catalogue
