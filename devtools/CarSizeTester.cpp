/*
 * Shows one car body on its wheels and works out its measurements from parallel lists indexed by
 * the chosen body. Awake fills the bench bodies, caches the renderers and hides them; ShowCar
 * later makes them visible. The keys only move the chosen indexes, and ChangeCar turns these into
 * meshes, positions, paint and label text, each frame in debug mode or at once through ChooseCar.
 * An index outside its list leaves the matching part as it was. Testinen stands apart and builds a
 * table of size records by car name.
 */
#include "devtools/CarSizeTester.h"

#include <algorithm>
#include <cmath>

#include "devtools/BenchModels.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/devices/input.h"
#include "engine/gui/gui.h"
#include "engine/render/codecs.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

// The renderer and filter handles are not listed here, because CreateCar rebuilds them from myMesh
// and wheelSpots.
REGISTER_COMPONENT(CarSizeTester) {
    t.field("myMesh", &CarSizeTester::myMesh);
    t.field("carMeshes", &CarSizeTester::carMeshes);
    t.field("carWheels", &CarSizeTester::carWheels);
    t.field("carPaints", &CarSizeTester::carPaints);
    t.field("wheelSpots", &CarSizeTester::wheelSpots);
    t.field("chosen", &CarSizeTester::chosen);
    t.field("chosenWheel", &CarSizeTester::chosenWheel);
    t.field("chosenPaint", &CarSizeTester::chosenPaint);
    t.field("carSizes", &CarSizeTester::carSizes);
    t.field("wheelAxisHalves", &CarSizeTester::wheelAxisHalves);
    t.field("wheelAxisHalf", &CarSizeTester::wheelAxisHalf);
    t.field("currentWheelbase", &CarSizeTester::currentWheelbase);
    t.field("currentWheelAxisLength", &CarSizeTester::currentWheelAxisLength);
    t.field("currentWheelRadius", &CarSizeTester::currentWheelRadius);
    t.field("currentWheelDiameter", &CarSizeTester::currentWheelDiameter);
    t.field("carMeshName", &CarSizeTester::carMeshName);
    t.field("wheelMeshName", &CarSizeTester::wheelMeshName);
    t.field("texName", &CarSizeTester::texName);
    t.field("doDebug", &CarSizeTester::doDebug);
    t.field("guiWidth", &CarSizeTester::guiWidth);
    t.field("guiHeight", &CarSizeTester::guiHeight);
    t.op("Testinen", &CarSizeTester::Testinen);
}

// The class is clamped before it serves as an index into the two three-entry arrays. Half measures
// are stored and doubled: class 2 with an axle half of 1.12 gives a wheelbase of 3.6 m and an axle
// width of 2.24 m. The wheel type and size keep their defaults.
VehicleDimensions::VehicleDimensions(int i, std::string name, int sizeClass, float axisHalf)
    : index(i), nickname(std::move(name)), carSizeClass(std::clamp(sizeClass, 0, 2)) {
    sizeClassName = sizeClassNames[carSizeClass];
    wheelbaseHalf = wheelbaseLength[carSizeClass];
    wheelbaseFull = 2 * wheelbaseHalf;
    wheelAxisHalf = axisHalf;
    wheelAxisFull = 2 * axisHalf;
    eng::Debug::Log(Specs());
}

std::string VehicleDimensions::Specs() const {
    return eng::str("Car ID", index, "| name: ", nickname, " size: ", sizeClassName, "\nwheelbase:", wheelbaseFull,
                    "m, wheelAxis:", wheelAxisFull, "m, wheelType:", wheelType, ", wheelSize:", wheelSize, "m");
}

namespace {
// Returns null for an index outside the list, which lets callers treat an empty list and a bad
// index alike. The pointer refers into the list itself, so use it before the list changes.
template <class T>
const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

int randomPaint(int count) { return eng::Random::Range(0, count); }
}  // namespace

void CarSizeTester::Awake() {
    // Comes first so that the body meshes have their shapes before the car can be shown.
    devtools::FillBenchBodies();
    CreateCar();
    chosenPaint = randomPaint(static_cast<int>(carPaints.size()));
    if (doDebug) ShowCar();
}

void CarSizeTester::Update() {
    MyInput();
    if (doDebug) ChangeCar();
}

// Caches the components and hides the car until ShowCar. The wheel lists are cleared first, so a
// repeated call does not double them, and a missing spot or component still takes a null entry,
// keeping one entry per spot.
void CarSizeTester::CreateCar() {
    if (eng::MeshFilter* body = myMesh.get()) rendi = body->GetComponent<eng::Renderer>();
    if (eng::Renderer* r = rendi.get()) r->setEnabled(false);
    wheelMeshFilters.clear();
    wheelRenderers.clear();
    for (const auto& spot : wheelSpots) {
        eng::Transform* s = spot.get();
        wheelMeshFilters.push_back(s ? s->GetComponent<eng::MeshFilter>() : nullptr);
        eng::Renderer* r = s ? s->GetComponent<eng::Renderer>() : nullptr;
        if (r) r->setEnabled(false);
        wheelRenderers.push_back(r);
    }
    UpdateWheelPos();
}

void CarSizeTester::MyInput() {
    using eng::Input;
    using eng::KeyCode;
    // Works outside debug mode too, where it is the one key that shows a car.
    if (Input::GetKeyDown(KeyCode::Return)) ChooseCar(2, 2);
    if (!doDebug) return;
    const int bodies = static_cast<int>(carMeshes.size()), wheels = static_cast<int>(carWheels.size()),
              paints = static_cast<int>(carPaints.size());
    // With 26 bodies, stepping right from 25 gives 0 and stepping left from 0 gives 25. An empty
    // list gives 0, which the lookups then reject.
    if (Input::GetKeyDown(KeyCode::RightArrow)) chosen = devtools::Wrap(chosen + 1, bodies);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) chosen = devtools::Wrap(chosen - 1, bodies);
    if (Input::GetKeyDown(KeyCode::UpArrow)) chosenWheel = devtools::Wrap(chosenWheel + 1, wheels);
    if (Input::GetKeyDown(KeyCode::DownArrow)) chosenWheel = devtools::Wrap(chosenWheel - 1, wheels);
    if (Input::GetKeyDown(KeyCode::O)) chosenPaint = devtools::Wrap(chosenPaint + 1, paints);
    if (Input::GetKeyDown(KeyCode::P)) chosenPaint = devtools::Wrap(chosenPaint - 1, paints);
}

// All three indexes must be set before ChangeCar, which reads them to pick the meshes, the paint
// and the measurements.
void CarSizeTester::ChooseCar(int body, int wheel) {
    chosenPaint = randomPaint(static_cast<int>(carPaints.size()));
    chosenWheel = wheel;
    chosen = body;
    ChangeCar();
}

void CarSizeTester::ChangeCar() {
    ChangeWheels();
    ChangePaint();
    ShowCar();
}

// The filters get the new model first, then the wheels are placed for the chosen body and the car
// is set to the height that the model's radius calls for.
void CarSizeTester::ChangeWheels() {
    if (const eng::MeshPtr* model = at(carWheels, chosenWheel))
        for (const auto& f : wheelMeshFilters)
            if (eng::MeshFilter* filter = f.get()) filter->setMesh(*model);
    UpdateWheelPos();
    UpdateCarPos();
}

// Without a valid paint, both the texture and the name shown on screen stay as they were.
void CarSizeTester::ChangePaint() {
    const eng::TexturePtr* paint = at(carPaints, chosenPaint);
    if (!paint || !*paint) return;
    texName = (*paint)->name();
    if (eng::Renderer* r = rendi.get()) r->material()->setMainTexture(*paint);
}

void CarSizeTester::ShowCar() {
    if (const eng::MeshPtr* body = at(carMeshes, chosen); body && *body) {
        if (eng::MeshFilter* filter = myMesh.get()) filter->setMesh(*body);
        carMeshName = (*body)->name();
        // A match at position 0 means the name starts with the prefix, so "kori_SEDAN" is shown as
        // "SEDAN" and other names stay whole.
        if (carMeshName.rfind("kori_", 0) == 0) carMeshName.erase(0, 5);
    }
    if (const eng::MeshPtr* wheel = at(carWheels, chosenWheel); wheel && *wheel) wheelMeshName = (*wheel)->name();
    if (eng::Renderer* r = rendi.get()) r->setEnabled(true);
    for (const auto& w : wheelRenderers)
        if (eng::Renderer* r = w.get()) r->setEnabled(true);
}

// Places the wheels from the chosen body's size class and axle half-width, and keeps the figures
// for Readout. With the default lists, body 2 has class 1 and an axle half of 1.2: the wheelbase
// is 3.2 m, the axle width 2.4 m, and the first spot goes to (-1.2, 0, 1.6).
void CarSizeTester::UpdateWheelPos() {
    const int* sizeClass = at(carSizes, chosen);
    const float* axisHalf = at(wheelAxisHalves, chosen);
    // Leaves before anything is changed, so the wheel positions and the figures on screen still
    // belong together.
    if (!sizeClass || !axisHalf) return;  // a body without its measurements
    const int cls = std::clamp(*sizeClass, 0, 2);
    wheelbase = static_cast<WheelbaseSize>(cls);
    const float half = wheelbaseLength[static_cast<size_t>(cls)];
    currentWheelbase = 2 * half;
    wheelAxisHalf = *axisHalf;
    currentWheelAxisLength = 2 * wheelAxisHalf;
    float x = -wheelAxisHalf;
    for (size_t i = 0; i < wheelSpots.size(); ++i) {
        // Spots run front left, front right, rear left, rear right: even ones take negative x, and
        // the first two take positive z. Any spot past the fourth keeps the fourth's x and the
        // rear z.
        if (i < 4) x = (i % 2 == 0) ? -wheelAxisHalf : wheelAxisHalf;
        if (eng::Transform* s = wheelSpots[i].get()) s->setLocalPosition({x, 0, i < 2 ? half : -half});
    }
}

void CarSizeTester::UpdateCarPos() {
    const eng::MeshPtr* wheel = at(carWheels, chosenWheel);
    if (!wheel || !*wheel) return;
    // Rounded down to the centimetre, so that a model a hair over 40 cm reads as 40.
    currentWheelRadius = std::floor((*wheel)->bounds().extents.y * 100.0f) / 100.0f;
    currentWheelDiameter = 2 * currentWheelRadius;
    // Raised by the radius, so that wheels centred at the car's own height reach down to y = 0.
    transform()->setPosition({0, currentWheelRadius, 14});
}

// Creates the map on the first call and adds a record for each row whose name is not there yet.
void CarSizeTester::Testinen() {
    if (!carDimensionsDictionary) carDimensionsDictionary.emplace();
    struct Row {
        const char* name;
        int sizeClass;
        float axisHalf;
    };
    static const Row rows[] = {
        {"SEDAN", 0, 0.9f},    {"VAN", 2, 1.12f},      {"OG", 0, 0.9f},        {"PICKUP", 1, 0.95f},
        {"SPORT", 0, 1},       {"MUSCLE", 1, 1.05f},   {"LIGHTVAN", 1, 1},     {"YOUNGSTER", 0, 0.9f},
        {"BEAST", 2, 0.9f},    {"BUSTER", 0, 0.9f},    {"RILEY", 1, 1},        {"WAGON", 1, 0.9f},
        {"UNIMASI", 1, 1.16f}, {"BUGGY", 1, 1.2f},     {"FRENCH", 1, 1},       {"HEAVYVAN", 2, 1.12f},
        {"CHUBBY", 1, 1},      {"CARLOS", 0, 0.95f},   {"BONNIE", 1, 0.92f},   {"BIRD", 0, 0.9f},
        {"WHALE", 0, 0.9f},    {"ISOVILLE", 1, 0.92f}, {"FREAKBUS", 1, 1.05f}, {"CAMEL", 1, 0.92f},
        {"WANDERER", 1, 0.96f}, {"ROADKING", 2, 1.12f},
    };
    int index = 0;
    for (const Row& r : rows) {
        // Checked before the record is built, because its constructor writes to the log; otherwise
        // a second call would log every car again.
        if (!carDimensionsDictionary->count(r.name))
            carDimensionsDictionary->emplace(r.name, VehicleDimensions(index, r.name, r.sizeClass, r.axisHalf));
        // Counts rows already present as well, so a car's ID is its place in the table: BEAST is
        // 8.
        ++index;
    }
}

// Only formats what the update methods have stored. The wheelbase value is safe as an index into
// the class names because UpdateWheelPos sets it from a clamped class.
std::string CarSizeTester::Readout() const {
    static const char* const classes[] = {"small", "medium", "large"};
    return eng::str("AUTO: ", carMeshName, "\nRENGAS: ", wheelMeshName, ", ", currentWheelDiameter,
                    "m\nAKSELIVALI: ", classes[static_cast<int>(wheelbase)], " (", currentWheelbase,
                    "m)\nAKSELILEVEYS: ", currentWheelAxisLength,
                    "m\n\n\nVASEN/OIKEA = vaihda auto\n\nYLOS/ALAS = vaihda renkaat\n\nO/P = vaihda tekstuuri\n(", texName,
                    ")");
}

void CarSizeTester::OnGUI() {
    if (!doDebug) return;
    eng::GUI::Label({0, 0, static_cast<float>(guiWidth), static_cast<float>(guiHeight)}, Readout());
}
