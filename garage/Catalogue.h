// The garage catalogue: cars, maps for sale, weapons, mods and the perk cards.
#pragma once

namespace catalogue {

// Rows are filled by position, so the order of these members is the order of the numbers in each
// row. Swapping two of the int members would still compile and silently exchange, say, hp and
// weapon in all 35 cars.
struct Car {
    const char* name;
    // The weapon is a position in kWeapons: the PICKUP's 1 is the Shotgun and the SPORT's 9 the
    // Heavy pistol. A price of 0 marks the two cars that cost nothing, SEDAN and VAN.
    int speed, turbo, hp, weapon, price;
    float multiplier;
};

// The position in this table is the car index, counted from 0: SEDAN is 0, LEGUAN 26 and
// FISHERKING 34. kCarDescriptions goes by the same index, and GarageVehicles picks its placed
// model by the current vehicle index, so a row inserted in the middle would give every later car
// the wrong text and model. Add new cars at the end and enlarge both arrays together. A size
// raised without a new row still compiles, but leaves a last car with a null name and zeros.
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

// What the garage says about each car, by car index; cars 26 to 34 have no text.
inline constexpr const char* kCarDescriptions[35] = {
    "GOES FROM A TO B.\nDECENT ENGINE,\nPRETTY GOOD HANDLING.",
    "RIDES STEADY AND\nCAN TAKE A BEATING.\nNOT FOR THE HASTY DRIVERS.",
    "EASY TO DRIVE,\nMODERATE SPEED.\nFOUR WHEELS AND\nSTEERING WHEEL.",
    "WANT A STEADY DRIVE\nAND SOMETHING\nFASTER THAN THE VAN?",
    "THIS IS FAST.\nCAN ALSO BE\nTOO FAST.",
    "BEEFY ON ALL AREAS,\nCAN'T GO WRONG\nWITH THIS.",
    "LIKE THE VAN BUT\nSMALLER AND FASTER.",
    "SMALL AND NIMBLE.\nVERY CHEAP TO UPGRADE!",
    "IF OFFROAD IS YOUR THING,\nTHIS IS YOUR CHOICE.",
    "LOOKING FOR A FASTER\nSEDAN AND CAN LOSE\nA BIT OF ARMOR?",
    "GOES FAST AND IS\nNIMBLE BUT NOT AT\nTHE SAME TIME.",
    "BOXY AND SAFE,\nPLENTY OF SPACE\nFOR LUGGAGE.",
    "VERY NIMBLE FOR A TRUCK\nIF YOU DON\u2019T GO TOO FAST.\nVERY GOOD ARMOR.",
    "WEAK ON GUNS,\nGOOD ON OFFROAD\nGETAWAYS.",
    "WANT A FAST CAR BUT\nDON\u2019T LIKE THE SPORT?\nTRY THIS ONE.",
    "BIGGEST OF THEM ALL.\nIF FIGHTING IS YOUR THING\nINSTEAD OF RUNNING AWAY.",
    "WHY YOU SAY IT'S UGLY?\nIT'S AN AWESOME\nPARTY MOBILE!",
    "HANDLES WELL,\nSTYLISH DESIGN,\nMODERATELY CHEAP!",
    "GOES FAST AND PACKS GUNS\nBUT IS PRETTY FRAGILE AND\nTHE PARTS COST A FORTUNE.",
    "MUSCLE'S LITTLE BROTHER,\nGOOD ON ALL AREAS.",
    "ANOTHER ALLROUNDER,\nGOOD ALTERNATIVE\nFOR THE BIRD.",
    "THIS IS A HEAVY SHIP.\nPERFECT FOR LONG CRUISING\nTRIPS IN THE CITY.",
    "WITH ALL OF US\nIN THE BACK SEAT,\nWHO IS DRIVING?",
    "IT'S BOTH STYLISH\nAND TRUSTWORTHY COMPANION.",
    "CUSTOM BUILT,\nFAST, BOXY.\nWHAT MORE YOU WANT?",
    "KING OF THE ROAD SAYS\nYOU MOVE TOO SLOW!",
    "", "", "", "", "", "", "", "", "",
};

// Cars refer to weapons by position, so new ones belong at the end. One inserted ahead of the
// Heavy pistol would move the Flamethrower to position 9 and hand it to every car that names 9.
struct Weapon {
    const char* name;
    int price;
};

// The index is the gun type the player's gun fires.
inline constexpr Weapon kWeapons[13] = {
    {"Pistol", 0},         {"Shotgun", 5300},      {"Minigun", 7300},     {"Sniper rifle", 3900},
    {"Grenades", 4200},    {"Bazooka", 6800},      {"Submachine gun", 5900}, {"Sawed-off Shotgun", 5100},
    {"Flamethrower", 7200}, {"Heavy pistol", 5400}, {"Assault Rifle", 6000}, {"Laser Gun", 13500},
    {"Lazy", 8000},
};

// The sentence for the player is held twice: whole in info, with [ACTION2] standing for the
// control, and split into verb and action. Change the wording in both places, or the two will
// disagree.
struct Mod {
    const char* name;
    const char* info;   // before the player's own control name is put in
    int price;
    float cooldown;     // seconds; 0 counts as 1
    bool usable;
    // The spaces next to the control name belong to the texts: "Use " and " to drop a mine" can be
    // joined around a name without adding any.
    const char* verb;   // the info text around the control name
    const char* action;
};

// Position 0 means no mod: it is not usable and its texts are blank, so the real mods start at 1.
// Front Fire is the one meant to be held, and its 0.09 seconds allow about 11 shots a second,
// against one mine every 3 seconds.
inline constexpr Mod kMods[5] = {
    {"None", " ", 0, 0, false, "", ""},
    {"Bullet time", "Use [ACTION2] to activate slow motion", 5400, 8, true, "Use ", " to activate slow motion"},
    {"Shockwave", "Use [ACTION2] to activate shockwave", 6000, 9, true, "Use ", " to activate shockwave"},
    {"Mines", "Use [ACTION2] to drop a mine", 5500, 3, true, "Use ", " to drop a mine"},
    {"Front Fire", "Hold [ACTION2] to shoot forward", 8000, 0.09f, true, "Hold ", " to shoot forward"},
};

// Upgrade step prices by the current level of the property.
inline constexpr int kTurboPrices[10] = {0, 1000, 2500, 6000, 15000, 28000, 40000, 76000, 94000, 120000};
// A property at level 1 pays 1500 for its next step and one at level 4 pays 11000. The table ends
// at level 9, so a lookup must keep the level within 0 to 9.
inline constexpr int kArmorPrices[10] = {0, 1500, 2900, 7000, 11000, 18000, 35000, 60000, 90000, 120000};
// Level 0 has a price of 0 here as in the two tables above. All three end at 120000 but differ in
// between: at level 4 firepower costs 19000, turbo 15000 and armor 11000.
inline constexpr int kFirepowerPrices[10] = {0, 1200, 2300, 5000, 19000, 31000, 39000, 80000, 95000, 120000};

// The xp is a running total, not the amount needed since the level before. Levels count from 1 and
// positions from 0, so level 7 is position 6: a total of 800 is past its 750 and short of the 1000
// for level 8. Keep the totals rising, since a level's range ends where the next one begins.
struct Crib {
    const char* name;
    int xp;
};

// The crib levels, 1 to 30, by the experience at which each is reached.
inline constexpr Crib kCribs[30] = {
    {"NEW APARTMENT", 0},       {"CLEANING DAY", 100},     {"INFRASTRUCTURE UP!", 200}, {"ENJOYING LIFE", 300},
    {"HOME FAIRY", 400},        {"SAFE!", 500},            {"TV PARTY", 750},           {"LIVING THE LIFE", 1000},
    {"THEY ARE FIGURES!", 1250}, {"CIVILIZED", 1500},      {"GREEN THUMB", 1750},       {"POWERTRIP", 2000},
    {"PROPER ADULT", 2500},     {"TV PARTY #2", 3000},     {"HEY BARTENDER", 3500},     {"SOFA KING", 4000},
    {"DETAILS", 4500},          {"YEAH I GOT THAT ON VINYL", 5000}, {"HOMEY FEELING", 6000}, {"MORE IS MORE", 7000},
    {"ADULTING", 8000},         {"ART COLLECTOR", 9000},   {"NOT ADULTING", 10000},     {"ART COLLECTOR 2", 11000},
    {"PAPA BEAR", 12000},       {"ART COLLECTOR 3", 13000}, {"WADS OF CASH", 14000},    {"JOHN IS VISITING", 15000},
    {"BALLIN", 16000},          {"MAD BALLIN", 20000},
};

struct MapForSale {
    const char* savename;
    const char* nickname;
    int price;
};

// Positions count from 0, so DESERT, the one map with a price of 0, comes first and VEGAS is 4.
inline constexpr MapForSale kMaps[5] = {
    {"DESERT", "ZIRIR'I ZODUVE", 0},   {"WINTER", "MISTY FIELDS", 232000}, {"PEAKS", "MARTIN'S VALLEY", 486000},
    {"DTROIT", "MOTOR BAY", 486000},   {"VEGAS", "GOLDEN SANDS", 681000},
};

// The id is stored because it is not the position in the table: 10 and 16 are not used, so id 11
// stands at position 10 and id 23 at position 21. Find a card by comparing ids, not by indexing
// with one.
struct Card {
    int id;
    // Not unique: five cards are called "hp +1" and three "gunsUp", so a name tells the effect but
    // not which card it is.
    const char* name;
    // True for the sidekick and the drone alone, the two cards that bring a helper into the round.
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
    {7, "lottery", false, "Win up to $2000", 2900},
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
