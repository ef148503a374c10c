// The car catalogue's looks and tuning. Each car differs in proportion and extras so that
// two cars side by side never read as one car twice; paints are the factory paints.
#include "vehicles/car_shapes.h"

namespace {
using S = BodyStyle;
// Accents are colours held in the row itself, while the paint column is a number: 0 to 11, or 100
// in the police rows and FOX. Channels run from 0 to 1, so kOrange is full red with 0.45 green and
// 0.05 blue. The constants are shared between tables: changing kNavy alters FOX together with the
// three police cars.
constexpr eng::Color kBlack{0.08f, 0.08f, 0.09f}, kWhite{0.92f, 0.92f, 0.9f}, kRed{0.85f, 0.1f, 0.1f},
    kCream{0.95f, 0.88f, 0.7f}, kGold{0.9f, 0.72f, 0.2f}, kTeal{0.1f, 0.65f, 0.65f}, kOrange{1, 0.45f, 0.05f},
    kGrey{0.35f, 0.37f, 0.4f}, kBlue{0.1f, 0.3f, 0.85f}, kPink{1, 0.4f, 0.7f}, kGreen{0.2f, 0.7f, 0.25f},
    kNavy{0.07f, 0.1f, 0.3f};

// name, style, length, width, body h, cabin h, cabin front, cabin back, clearance, wheel r,
// extras, paint, accent, speed, mass
const CarShape kGarage[] = {
    {"SEDAN", S::Sedan, 4.5f, 1.85f, 0.65f, 0.6f, 0.18f, -0.28f, 0.28f, 0.36f, 0, 5, kBlack, 108, 1300},
    {"VAN", S::Van, 4.9f, 2.0f, 0.9f, 1.0f, 0.32f, -0.5f, 0.32f, 0.38f, kRoofRack, 3, kGrey, 99, 1900},
    {"PICKUP", S::Pickup, 5.0f, 1.95f, 0.8f, 0.75f, 0.2f, -0.12f, 0.4f, 0.42f, kRoofLamps, 7, kBlack, 106, 1700},
    {"OG", S::Sedan, 5.3f, 1.95f, 0.6f, 0.55f, 0.1f, -0.25f, 0.2f, 0.36f, kFins, 8, kCream, 110, 1600},
    {"SPORT", S::Sports, 4.4f, 1.9f, 0.5f, 0.5f, 0.02f, -0.32f, 0.16f, 0.36f, kSpoiler, 4, kRed, 120, 1250},
    {"MUSCLE", S::Sedan, 4.8f, 1.9f, 0.62f, 0.5f, 0.05f, -0.3f, 0.22f, 0.38f, kHoodScoop | kStripes, 6, kWhite, 114, 1550},
    {"LIGHT VAN", S::Van, 4.2f, 1.8f, 0.8f, 0.85f, 0.28f, -0.5f, 0.3f, 0.34f, kTwoTone, 1, kWhite, 106, 1500},
    {"YOUNGSTER", S::Hatch, 3.5f, 1.65f, 0.6f, 0.65f, 0.2f, -0.5f, 0.24f, 0.32f, kStripes, 7, kWhite, 104, 950},
    {"BEAST", S::Pickup, 4.8f, 2.2f, 0.8f, 0.7f, 0.22f, -0.1f, 0.75f, 0.62f, kBullbar | kRoofLamps | kSnorkel, 6, kBlack, 105, 2200},
    {"BUSTER", S::Hatch, 4.4f, 1.8f, 0.62f, 0.58f, 0.16f, -0.5f, 0.28f, 0.35f, kSpoiler, 1, kGrey, 107, 1300},
    {"RILEY", S::Sports, 4.2f, 1.85f, 0.58f, 0.55f, 0.12f, -0.3f, 0.2f, 0.36f, kSpoiler | kHoodScoop | kTwoTone, 2, kWhite, 120, 1200},
    {"WAGON", S::Wagon, 4.9f, 1.85f, 0.68f, 0.65f, 0.2f, -0.5f, 0.28f, 0.36f, kRoofRack, 7, kGrey, 107, 1500},
    {"UNIMASI", S::Truck, 5.2f, 2.2f, 0.9f, 1.0f, 0.5f, 0.12f, 0.6f, 0.55f, kBullbar | kSnorkel, 7, kGrey, 101, 3200},
    {"BUGGY", S::Buggy, 3.4f, 1.85f, 0.45f, 0.85f, 0.2f, -0.3f, 0.45f, 0.48f, kRoofLamps, 1, kOrange, 116, 800},
    {"FRENCH", S::Hatch, 3.8f, 1.6f, 0.62f, 0.7f, 0.12f, -0.4f, 0.3f, 0.33f, kTwoTone, 3, kCream, 118, 900},
    {"HEAVY VAN", S::Truck, 6.2f, 2.3f, 1.0f, 1.1f, 0.5f, 0.18f, 0.45f, 0.5f, kArmour, 1, kWhite, 99, 3800},
    {"CHUBBY", S::Bubble, 3.0f, 1.7f, 0.55f, 1.0f, 0.3f, -0.35f, 0.25f, 0.3f, kSpots, 0, kPink, 103, 800},
    {"CARLOS", S::Sports, 4.6f, 1.85f, 0.6f, 0.55f, 0.05f, -0.36f, 0.22f, 0.36f, kTwoTone, 6, kGold, 108, 1350},
    {"BONNIE", S::Roadster, 4.2f, 1.75f, 0.7f, 0.45f, -0.05f, -0.35f, 0.38f, 0.4f, kFins | kSideExhaust, 0, kBlack, 104, 1100},
    {"BIRD", S::Sports, 4.7f, 1.9f, 0.6f, 0.52f, 0.0f, -0.34f, 0.22f, 0.37f, kHoodScoop | kSpoiler | kStripes, 7, kGold, 119, 1450},
    {"WHALE", S::Sedan, 5.8f, 2.0f, 0.62f, 0.55f, 0.12f, -0.22f, 0.25f, 0.38f, kFins | kTwoTone, 3, kWhite, 118, 1900},
    {"ISOVILLE", S::Sedan, 6.4f, 1.95f, 0.64f, 0.6f, 0.22f, -0.3f, 0.25f, 0.37f, kTwoTone, 0, kBlack, 116, 2300},
    {"FREAKBUS", S::Bus, 4.6f, 1.9f, 0.8f, 1.05f, 0.45f, -0.5f, 0.28f, 0.36f, kSpots | kTwoTone | kRoofRack, 5, kCream, 110, 1700},
    {"CAMEL", S::Wagon, 4.7f, 2.0f, 0.85f, 0.75f, 0.22f, -0.48f, 0.45f, 0.44f, kRoofRack | kBullbar, 6, kCream, 117, 2000},
    {"WANDERER", S::Van, 4.6f, 2.0f, 0.85f, 0.9f, 0.3f, -0.45f, 0.45f, 0.45f, kRoofLamps | kArmour | kTwoTone, 1, kBlack, 112, 2000},
    {"ROAD KING", S::Semi, 6.0f, 2.4f, 1.1f, 1.3f, 0.48f, -0.05f, 0.5f, 0.58f, kStacks | kBullbar, 7, kGold, 116, 5000},
    {"LEGUAN", S::Sports, 4.5f, 2.0f, 0.45f, 0.45f, 0.1f, -0.2f, 0.13f, 0.36f, kSpoiler | kSideExhaust, 6, kBlack, 118, 1300},
    {"WOLF", S::Pickup, 5.4f, 2.15f, 0.9f, 0.8f, 0.2f, -0.1f, 0.55f, 0.5f, kBullbar | kStacks | kStripes, 5, kRed, 96, 2600},
    {"FOX", S::Sedan, 4.8f, 1.9f, 0.66f, 0.6f, 0.16f, -0.28f, 0.3f, 0.37f, kLightBar | kBullbar, 100, kNavy, 114, 1500},
    {"MAGPIE", S::Sports, 4.5f, 1.88f, 0.58f, 0.56f, 0.08f, -0.3f, 0.2f, 0.37f, kTwoTone | kStripes, 1, kWhite, 117, 1300},
    {"PIKE", S::Sports, 4.8f, 1.75f, 0.55f, 0.5f, -0.08f, -0.36f, 0.2f, 0.36f, kFins, 5, kCream, 115, 1250},
    {"BARRACUDA", S::Sedan, 5.0f, 1.95f, 0.66f, 0.5f, 0.04f, -0.3f, 0.24f, 0.39f, kHoodScoop | kStripes | kSideExhaust, 2, kBlack, 109, 1650},
    {"LOBSTER", S::Boat, 4.8f, 2.0f, 0.8f, 0.6f, 0.05f, -0.3f, 0.35f, 0.4f, kClaws, 9, kRed, 109, 1600},
    {"PHOENIX", S::Sports, 4.6f, 1.95f, 0.52f, 0.5f, 0.05f, -0.28f, 0.18f, 0.38f, kSpoiler | kHoodScoop | kFins, 10, kOrange, 112, 1350},
    {"FISHERKING", S::Pickup, 5.3f, 2.0f, 0.82f, 0.75f, 0.25f, -0.08f, 0.42f, 0.42f, kBoatOnTop | kRoofRack, 11, kTeal, 112, 2100},
};

// Runs from light to heavy: speed falls 112, 108, 100 while mass climbs 1400, 2100, 3400, and
// clearance and length grow too. The extras are flags joined with |, so Heavy carries a light bar,
// armour and a bullbar at once. Each row has to name its role, because CarTemplateName reads the
// prefix from the row and knows nothing of the table it came from.
const CarShape kPolice[] = {
    {"Light", S::Sedan, 4.7f, 1.9f, 0.64f, 0.6f, 0.18f, -0.28f, 0.3f, 0.36f, kLightBar, 100, kNavy, 112, 1400, CarRole::Police},
    {"Medium", S::Wagon, 4.9f, 2.05f, 0.85f, 0.75f, 0.24f, -0.46f, 0.42f, 0.42f, kLightBar | kBullbar, 100, kNavy, 108, 2100,
     CarRole::Police},
    {"Heavy", S::Van, 5.6f, 2.3f, 1.0f, 1.05f, 0.32f, -0.5f, 0.45f, 0.48f, kLightBar | kArmour | kBullbar, 100, kNavy, 100, 3400,
     CarRole::Police},
};

// Speeds stay between 70 and 85, below the slowest row of the other tables (WOLF, 96), so a new
// row above that would break the gap between traffic and the rest. Sedan and Taxi are nearly the
// same car: the taxi has roof lamps, 0.1 more length and 50 more mass. The cabin's front and back
// stay within -0.5 to 0.5 with the front the larger, even on the 8.5 long Bus.
const CarShape kCivilian[] = {
    {"Hatch", S::Hatch, 3.7f, 1.7f, 0.6f, 0.65f, 0.2f, -0.5f, 0.26f, 0.32f, 0, 2, kGrey, 80, 1000, CarRole::Civilian},
    {"Sedan", S::Sedan, 4.6f, 1.85f, 0.64f, 0.6f, 0.18f, -0.28f, 0.28f, 0.35f, 0, 3, kBlack, 85, 1300, CarRole::Civilian},
    {"Delivery", S::Truck, 5.6f, 2.1f, 0.85f, 1.0f, 0.5f, 0.2f, 0.4f, 0.42f, 0, 0, kGreen, 75, 2800, CarRole::Civilian},
    {"Minibus", S::Bus, 5.2f, 2.0f, 0.85f, 1.05f, 0.45f, -0.5f, 0.3f, 0.38f, kTwoTone, 9, kBlue, 75, 2200, CarRole::Civilian},
    {"Taxi", S::Sedan, 4.7f, 1.85f, 0.64f, 0.6f, 0.18f, -0.28f, 0.28f, 0.35f, kRoofLamps, 3, kBlack, 85, 1350, CarRole::Civilian},
    {"Pickup", S::Pickup, 5.0f, 1.95f, 0.8f, 0.75f, 0.2f, -0.12f, 0.4f, 0.42f, 0, 5, kGrey, 80, 1800, CarRole::Civilian},
    {"Bus", S::Bus, 8.5f, 2.4f, 1.0f, 1.2f, 0.45f, -0.5f, 0.35f, 0.48f, kTwoTone, 7, kWhite, 70, 6000, CarRole::Civilian},
    {"IceCream", S::Van, 5.0f, 2.0f, 0.9f, 1.05f, 0.32f, -0.5f, 0.32f, 0.38f, kSpots | kTwoTone, 0, kPink, 70, 2000,
     CarRole::Civilian},
    {"Limousine", S::Sedan, 7.2f, 1.95f, 0.62f, 0.55f, 0.3f, -0.34f, 0.24f, 0.37f, kTwoTone, 4, kGrey, 85, 2600,
     CarRole::Civilian},
};

// Rusty desert raiders, and the sidekick's green sedan.
const CarShape kRaider[] = {
    {"Buggy", S::Buggy, 3.6f, 1.9f, 0.45f, 0.85f, 0.2f, -0.3f, 0.45f, 0.48f, kRoofLamps | kBullbar, 1, kBlack, 104, 900, CarRole::Raider},
    {"Pickup", S::Pickup, 5.0f, 2.0f, 0.8f, 0.75f, 0.2f, -0.12f, 0.5f, 0.46f, kBullbar | kStacks, 7, kBlack, 100, 1900,
     CarRole::Raider},
};

// A table of one row, kept as an array so that HelperCars can return a span like the others. Its
// proportions are close to the garage's SEDAN; the stripes, the paint and the green accent set it
// apart.
const CarShape kHelper[] = {
    {"Sidekick", S::Sedan, 4.5f, 1.85f, 0.64f, 0.58f, 0.16f, -0.28f, 0.28f, 0.37f, kStripes, 0, kGreen, 112, 1400, CarRole::Helper},
};
}  // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it
// and must not free anything. Its length comes from the array, so a new row needs no count changed
// here. These rows leave out the role and take the default that CarShape gives.
std::span<const CarShape> GarageCars() { return kGarage; }
// The rows come in the table's order, Light, Medium, Heavy; putting a row in between shifts the
// index of those after it.
std::span<const CarShape> PoliceCars() { return kPolice; }
// Sedan and Pickup are names used elsewhere too, in the same or other letter case, so a bare name
// does not tell which table a car is from.
std::span<const CarShape> CivilianCars() { return kCivilian; }
std::span<const CarShape> RaiderCars() { return kRaider; }
std::span<const CarShape> HelperCars() { return kHelper; }

// Builds a template's name from the role and the car's own name. A police Light becomes
// Police_Light, and the two cars called Pickup stay apart as Civilian_Pickup and Raider_Pickup.
// Whatever makes a template and whatever looks it up must both use this name, so renaming a car in
// a table renames its template as well.
std::string CarTemplateName(const CarShape& shape) {
    // A role that is none of the four named here falls through to Car_, so a new role needs its
    // own branch or its cars will share that prefix.
    std::string prefix = shape.role == CarRole::Police     ? "Police_"
                         : shape.role == CarRole::Civilian ? "Civilian_"
                         : shape.role == CarRole::Raider   ? "Raider_"
                         : shape.role == CarRole::Helper   ? "Helper_"
                                                           : "Car_";
    // A copy, so the spaces are replaced here while the table keeps the name as written.
    std::string name = shape.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    // With the Car_ prefix, LIGHT VAN comes out as Car_LIGHT_VAN. Letter case is kept, so PICKUP
    // and Pickup remain different names.
    return prefix + name;
}
