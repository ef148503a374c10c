/*
 * Turns the figures of finished rounds and driven routes into running records and readable text.
 * RoundEnds is the main entry for a Map: it stores the round's values, lets each record method
 * keep the better figure, and counts an escape or a death. JourneyBook holds routes by position
 * and finds them by id or by key.
 */
#include "game/MapRecords.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/MyDebug.h"
#include "game/MyUtils.h"

using eng::str;

void Map::RoundEnds(float duration, int robberies, bool escaped, int money, int ratio, int secrets) {
    // thisRoundTime must be set before AllCleared can run, since TimeRecord compares that field
    // and would otherwise judge an earlier round's time.
    thisRoundTime = duration;
    thisRoundRobberies = robberies;
    thisRoundEscape = escaped;
    thisRoundMoney = money;
    thisRoundRatio = ratio;
    thisRoundSecrets = secrets;
    MoneyRecord(money);
    RobberyRecord(robberies);
    RatioRecord(ratio);
    Secrets(secrets);
    LongestRun(duration);
    if (escaped) Escape();
    else Death();
    // A level without robbery spots has nothing to clear.
    if (totalRobberyTargets > 0 && robberies >= totalRobberyTargets) AllCleared();
    totalRobberies += robberies;
}

void Map::TargetsRobbed(int amount) {
    // No time is passed in, so a full clear here is judged by whatever thisRoundTime holds at that
    // moment.
    if (totalRobberyTargets > 0 && amount >= totalRobberyTargets) AllCleared();
    else RobberyRecord(amount);
}

void Map::AllCleared() {
    cleared = true;
    ++clearCount;
    TimeRecord();
    Completed();
}

std::string Map::formatZeroToSymbol(int v) { return v <= 0 ? "?" : std::to_string(v); }

std::string Map::formattedTime(float v) { return MyUtils::floatToTimecodeString(v); }

std::string Map::formattedDistance() const {
    if (mileage < 1000) return str(mileage, " meters");
    // Whole metres are already exact thousandths of a kilometre; trailing zeros go.
    std::string km = std::to_string(mileage / 1000);
    // Adding 1000 and dropping the first digit keeps leading zeros: 12050 m gives 1050, then
    // "050", then "05" and so "12.05 km".
    std::string fraction = std::to_string(1000 + mileage % 1000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) km += "." + fraction;
    return km + " km";
}

std::string Map::Stats() const {
    std::string s = str("Most robberies in one run: ", robberyRecord, "/", formatZeroToSymbol(totalRobberyTargets), "\n");
    // The starting value 999999 is no real time, so the line waits for a first clear.
    if (cleared) s += "Fastest clear time: " + formattedTime(timeRecord) + "\n";
    s += "Longest run: " + formattedTime(longestRun) + "\n\n";
    s += str("Biggest paycheck: $", moneyRecord, "\n");
    s += str("Best ratio: $", ratioRecord, "/sec\n\n");
    s += str("Busted: ", deathCount, " times\n");
    s += str("Escaped: ", escapeCount, " times\n\n");
    s += "Distance travelled: " + formattedDistance() + "\n";
    s += str("Total robberies: ", totalRobberies);
    return s;
}

Journey::Journey(const std::string& map, const std::string& car, const std::string& start, const std::string& end,
                 float time)
    : mapName(MyUtils::ToUpper(map)),
      vehicleName(MyUtils::ToUpper(car)),
      startName(MyUtils::ToUpper(start)),
      goalName(MyUtils::ToUpper(end)),
      journeyTime(std::nearbyint(time * 100.0f) / 100.0f),
      driveCount(1) {}

std::string Journey::getInfo() const {
    return str(mapName, ": from <color=#FFFF00FF>", startName, "</color> to <color=#11FF11FF>", goalName, "</color> ",
               journeyTime, "s <color=#777777FF>(", vehicleName, ")</color>. Route driven ", driveCount, " times.");
}

std::string JourneyBook::getData() const {
    std::string s;
    for (const Journey& j : myJourneyBook) s += j.getInfo() + "\n";
    return s;
}

void JourneyBook::Listing() const { MyDebug::Log(getData()); }

float JourneyBook::getTime(int id) const {
    const Journey* j = getEntry(id);
    return j ? j->getTime() : 0.0f;
}

const Journey* JourneyBook::getEntry(int id) const {
    // The pointer goes into the vector, so a later AddEntry may leave it dangling.
    return id >= 0 && id < static_cast<int>(myJourneyBook.size()) ? &myJourneyBook[static_cast<size_t>(id)] : nullptr;
}

void JourneyBook::UpdateEntry(int i, Journey replacement) {
    if (i < 0 || i >= static_cast<int>(myJourneyBook.size())) return;
    // The old count is carried over whatever the replacement holds: 3 drives become 4.
    replacement.driveCount = myJourneyBook[static_cast<size_t>(i)].driveCount + 1;
    myJourneyBook[static_cast<size_t>(i)] = std::move(replacement);
}

int JourneyBook::findEntryKey(const std::string& avain) const {
    // 9999 works as an id that getEntry and UpdateEntry reject while the book has fewer than 10000
    // entries.
    int found = 9999;
    for (size_t i = 0; i < myJourneyBook.size(); ++i)
        if (myJourneyBook[i].getKey() == avain) found = static_cast<int>(i);
    return found;
}
