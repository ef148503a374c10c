// Plain records of the garage catalogue: cars, things for sale and perk cards.
#pragma once

#include <string>

struct Vehicle {
    int index = 0;
    std::string nickname;
    std::string savename;
    int turbo = 1;
    int speed = 1;
    int armor = 1;
    int hp = 1;
    int firepower = 1;
    int paint = 0;
    int price = 0;
    float priceMultiplier = 1;
    bool purchased = false;
    int mileage = 0;

    Vehicle() = default;
    Vehicle(int index_, const std::string& name, int speed_, int turbo_, int hp_, int firepower_, int paint_,
            int price_, bool owned, float multiplier)
        : index(index_), nickname(name), savename(name), turbo(turbo_), speed(speed_), hp(hp_),
          firepower(firepower_), paint(paint_), price(price_), priceMultiplier(multiplier), purchased(owned) {}
    void Hello() { purchased = true; }
    void Mileage(int meters) { mileage += meters; }
    // The mileage as the garage shows it: "250 meters", or "1.5 km" from a kilometre up.
    std::string formattedDistance() const;
};

struct ShopItem {
    int index = 0;
    std::string savename;
    std::string nickname;
    int price = 0;
    bool purchased = false;

    // Owned or not, written to the item's flag in the settings store.
    void PurchaseMe(bool status);
};

struct PerkItem {
    int index = 0;
    std::string nickname = "empty";
    std::string savename = "empty";
    int xpUnlockStep = 0;
    int price = 1000;
    std::string description = "?";
    int type = 0;
    bool powerful = false;
    bool active = false;
    bool unlocked = false;

    PerkItem(int id, const std::string& name, bool power, const std::string& text, int xpStep);
    // The shown name, between two stars for a power card.
    std::string getName() const { return powerful ? "*" + nickname + "*" : nickname; }
    int getIndex() const { return index; }
    int getXpStep() const { return xpUnlockStep; }
    const std::string& getDescription() const { return description; }
    bool isPowerPerk() const { return powerful; }
};

// One car still for sale, as the shop's advert line shows it.
struct MoneyStep {
    int index = 0;
    std::string nickname = "empty";
    std::string savename = "empty";
    int price = 0;
    int type = 0;  // 1 car, 3 weapon, 4 mod, 0 the placeholder
    std::string description = "?";

    MoneyStep(const std::string& name, int price_, int type_, int index_)
        : index(index_), nickname(name), savename(name), price(price_), type(type_) {}
    int getIndex() const { return index; }
    const std::string& getName() const { return nickname; }
    int getStep() const { return price; }
    int getType() const { return type; }
    const std::string& getDescription() const { return description; }
    std::string getStoreName() const { return type == 0 ? "STORE" : type == 1 ? "CAR SHOP" : "GARAGE"; }
    std::string getPriceTag() const;
    std::string getSpecs() const;
};

// One crib level: its name and the experience at which it is reached.
struct TrophyStep {
    int index = 0;
    std::string nickname = "empty";
    std::string savename = "empty";
    int xpStep = 0;
    int myLevel = 1;
    int type = 0;
    std::string description = "?";

    TrophyStep(int index_, const std::string& name, int xp)
        : index(index_), nickname(name), savename(name), xpStep(xp), myLevel(index_ + 1) {}
    int getIndex() const { return index; }
    const std::string& getName() const { return nickname; }
    int getStep() const { return xpStep; }
    int getLevel() const { return myLevel; }
    const std::string& getDescription() const { return description; }
};
