// The car size bench: one garage body on four wheels placed from its size class and axle
// half-width, stepped through bodies, wheel models and paints with the keyboard, with the
// measurements on screen; and the plain size record of one car.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace eng {
class MeshFilter;
class Renderer;
}  // namespace eng

class VehicleDimensions {
public:
    int index = 0;
    std::string nickname;
    int carSizeClass = 0;
    std::array<std::string, 3> sizeClassNames{"SMALL", "MEDIUM", "LARGE"};
    std::string sizeClassName;
    std::array<float, 3> wheelbaseLength{1.45f, 1.6f, 1.8f};
    float wheelbaseHalf = 3, wheelbaseFull = 6;
    float wheelAxisHalf = 1, wheelAxisFull = 2;
    int wheelType = 0;
    float wheelSize = 0.36f;

    VehicleDimensions() = default;
    // A class below 0 is taken as 0 and one above 2 as 2. Writes `Specs` to the log.
    VehicleDimensions(int index, std::string nickname, int sizeClass, float axisHalf);
    std::string Specs() const;
};

class CarSizeTester : public eng::Component {
public:
    enum class WheelbaseSize { small = 0, medium = 1, large = 2 };

    eng::Handle<eng::MeshFilter> myMesh;
    eng::Handle<eng::Renderer> rendi;
    std::vector<eng::MeshPtr> carMeshes, carWheels;
    std::vector<eng::TexturePtr> carPaints;
    std::vector<eng::Handle<eng::Transform>> wheelSpots;
    std::vector<eng::Handle<eng::MeshFilter>> wheelMeshFilters;
    std::vector<eng::Handle<eng::Renderer>> wheelRenderers;
    int chosen = 0, chosenWheel = 0, chosenPaint = 0;
    std::vector<int> carSizes{0, 1, 1, 0, 1, 0, 1, 1, 1, 2, 1, 1, 1, 0, 1, 1, 2, 0, 0, 1, 2, 1, 1, 0, 0, 1};
    std::vector<float> wheelAxisHalves{0.9f, 0.92f, 1.2f,  0.9f, 0.92f, 0.95f, 1,    1.05f, 1,    1.12f, 0.92f, 1,   1.05f,
                                       0.9f, 0.95f, 1,     1.12f, 0.9f, 1,     1.16f, 1.12f, 0.9f, 0.96f, 0.9f, 0.9f, 1.3f};
    std::array<float, 3> wheelbaseLength{1.45f, 1.6f, 1.8f};
    WheelbaseSize wheelbase = WheelbaseSize::small;
    float wheelAxisHalf = 1;
    float currentWheelbase = 1, currentWheelAxisLength = 1;
    float currentWheelRadius = 0.4f, currentWheelDiameter = 0.8f;
    std::string carMeshName, wheelMeshName, texName;
    bool doDebug = false;
    int guiWidth = 250, guiHeight = 200;
    std::optional<std::map<std::string, VehicleDimensions>> carDimensionsDictionary;

    void Awake() override;
    void Update() override;
    void OnGUI() override;

    void CreateCar();
    void ShowCar();
    void ChangeCar();
    void ChooseCar(int body, int wheel);
    void ChangeWheels();
    void ChangePaint();
    void UpdateWheelPos();
    void UpdateCarPos();
    void MyInput();
    // The size records of the catalogue's 26 cars, by name; a second call adds nothing.
    void Testinen();
    // The on-screen measurements.
    std::string Readout() const;
};
