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
};

struct ShopItem {
    int index = 0;
    std::string savename;
    std::string nickname;
    int price = 0;
    bool purchased = false;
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
