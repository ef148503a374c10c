// What a car looks like and how it is tuned, as plain data: the 35 garage cars, the three
// police kinds and the civilian cars. The model builder (car_model.cpp) turns one of these
// into a car object tree; car_templates.cpp registers one template per entry.
#pragma once

#include <span>
#include <string>

#include "engine/core/math.h"

enum class BodyStyle {
    Sedan,     // three boxes: bonnet, cabin, boot
    Hatch,     // short, cabin to the rear end
    Sports,    // low, long bonnet, small cabin
    Wagon,     // cabin runs to the rear end, square back
    Van,       // tall cabin over the whole length
    Pickup,    // cabin in front, open bed behind
    Truck,     // tall cab in front, cargo box behind
    Semi,      // a big cab alone, with stacks
    Bus,       // long, windows all along
    Buggy,     // open frame with a roll cage
    Roadster,  // open top, windscreen only
    Bubble,    // round glass dome on a short body
    Boat,      // a hull on wheels
};

// Extras, combined as bits.
enum CarExtra : unsigned {
    kSpoiler = 1u << 0,
    kHoodScoop = 1u << 1,
    kStripes = 1u << 2,
    kRoofRack = 1u << 3,
    kBullbar = 1u << 4,
    kLightBar = 1u << 5,   // police light bar, red and blue
    kFins = 1u << 6,
    kSnorkel = 1u << 7,
    kStacks = 1u << 8,     // exhaust stacks behind the cab
    kRoofLamps = 1u << 9,  // a row of lamps on the roof
    kTwoTone = 1u << 10,   // roof in the accent colour
    kArmour = 1u << 11,    // side plates and a grille guard
    kClaws = 1u << 12,
    kBoatOnTop = 1u << 13,
    kSpots = 1u << 14,     // painted flower spots
    kSideExhaust = 1u << 15,
};

enum class CarRole { Garage, Police, Civilian, Raider, Helper };

struct CarShape {
    const char* name;     // catalogue name; the template is "Car_" + name with '_' for blanks
    BodyStyle style;
    float length, width;  // body, metres
    float bodyHeight;     // lower body
    float cabinHeight;    // above the lower body
    float cabinFront;     // cabin front edge, fraction of length from the centre (+ towards the nose)
    float cabinBack;      // cabin rear edge, the same (negative)
    float clearance;      // ground to body bottom at rest
    float wheelRadius;
    unsigned extras;
    int paint;            // factory paint index (100 and above: the police paint)
    eng::Color accent;
    int speedRating;      // the garage's speed figure
    float mass;           // kg
    CarRole role = CarRole::Garage;
};

// The 35 garage cars by catalogue index.
std::span<const CarShape> GarageCars();
// Police cars, light, medium and heavy.
std::span<const CarShape> PoliceCars();
std::span<const CarShape> CivilianCars();
// The desert raiders' cars, and the player's sidekick car of the helper card.
std::span<const CarShape> RaiderCars();
std::span<const CarShape> HelperCars();

// Template name of a car shape: "Car_SEDAN", "Car_LIGHT_VAN", "Police_Light", "Raider_Buggy", ...
std::string CarTemplateName(const CarShape& shape);
