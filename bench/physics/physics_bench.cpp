// 40 wheeled cars driving the roads of a town of 500 static boxes on a 3.2 km ground, with
// 200 ray casts and 20 sphere overlaps every step. Prints the CPU time of a step (all, the
// cars' physics alone, the queries alone), the mean car speed, cars upright, peak memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"

using namespace eng;

namespace {

// Metres. The town spans -1000 to 1000, which makes 20 blocks a side, and the first 20 m of each
// block are road.
constexpr float kBlock = 100, kRoad = 20, kHalfTown = 1000;

struct Car {
    Rigidbody* body;
    WheelCollider* wheels[4];
    float targetSpeed;
    float heading;  // degrees, the way the car should go
    // Shifts both the steering sway and the braking cycle in Drive, so the cars do not all brake
    // at once.
    float weave;
};

Car MakeCar(Vector3 at, float headingDeg, float target, float weave) {
    GameObject* root = GameObject::Create("Car");
    root->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, headingDeg, 0));
    root->AddComponent<BoxCollider>()->setSize({1.8f, 0.6f, 4.2f});
    Car car{root->AddComponent<Rigidbody>(), {}, target, headingDeg, weave};
    car.body->setMass(1200);
    car.body->setCenterOfMass({0, -0.3f, 0});
    // Front wheels first: Drive steers wheels 0 and 1 and powers 2 and 3, so this order matters.
    const Vector3 spots[4] = {{-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create("Wheel");
        w->transform()->SetParent(root->transform(), false);
        w->transform()->setLocalPosition(spots[i]);
        WheelCollider* wc = w->AddComponent<WheelCollider>();
        wc->setRadius(0.35f);
        wc->setSuspensionDistance(0.3f);
        car.wheels[i] = wc;
    }
    return car;
}

// 0 along +z and 90 along +x, the same convention as Car::heading, so the two can be subtracted.
float Yaw(const Transform* t) {
    Vector3 f = t->forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

// Brings an angle into -180 to 180, so that 270 becomes -90.
float Wrap(float deg) {
    while (deg > 180) deg -= 360;
    while (deg < -180) deg += 360;
    return deg;
}

void Drive(Car& c, float time) {
    Transform* t = c.body->transform();
    Vector3 p = t->position();
    // At the edge of the town the car turns a quarter to the right.
    Vector3 ahead = p + Vector3{std::sin(c.heading * kDeg2Rad), 0, std::cos(c.heading * kDeg2Rad)} * 30;
    // The look-ahead follows the wanted heading, not the way the car faces. At x = 980 with
    // heading 90 the point is at 1010, so the heading becomes 180.
    if (std::fabs(ahead.x) > kHalfTown || std::fabs(ahead.z) > kHalfTown) c.heading = Wrap(c.heading + 90);
    // Wrapped so the car turns the short way: heading 180 and yaw -170 give -10, not 350.
    float err = Wrap(c.heading - Yaw(t));
    // An error of 20 degrees or more gives the full 30 degrees of lock; the sway adds up to 3
    // more.
    float steer = std::clamp(err / 20, -1.0f, 1.0f) * 30 + std::sin(time * 0.7f + c.weave) * 3;
    float speed = Vector3::Dot(c.body->velocity(), t->forward());
    // Brakes for 0.6 s out of every 8 s.
    bool braking = std::fmod(time + c.weave, 8.0f) < 0.6f;
    // The full 900 is reached when the car is 4.5 m/s too slow. The torque is never negative, so a
    // car above its target speed coasts.
    float motor = braking ? 0 : std::clamp((c.targetSpeed - speed) * 200, 0.0f, 900.0f);
    for (int i = 0; i < 4; ++i) {
        c.wheels[i]->setBrakeTorque(braking ? 1500 : 0);
        c.wheels[i]->setMotorTorque(i >= 2 ? motor : 0);
        if (i < 2) c.wheels[i]->setSteerAngle(steer);
    }
}

long PeakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Result {
    double stepMs, carsMs, queriesMs, meanSpeed;
    int upright;
};

// Reset and the fixed seed give both step lengths the same town and the same cars at the start, so
// their figures can be compared.
Result Run(float dt) {
    Engine::Reset();
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> u(0, 1);
    GameObject* ground = GameObject::Create("Ground");
    ground->setLayer(15);
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({3200, 1, 3200});
    // Boxes inside the blocks between the roads.
    int placed = 0;
    while (placed < 500) {
        int bx = int(u(rng) * 20), bz = int(u(rng) * 20);
        float w = 4 + u(rng) * 16, d = 4 + u(rng) * 16, h = 3 + u(rng) * 27;
        float inner = kBlock - kRoad;
        // Keeps the whole box between the road strip and the block's far edge. A 10 m wide box has
        // its centre 25 to 95 m into the block, so it covers 20 to 100 at the extremes. Houses may
        // overlap one another; only the roads must stay clear.
        float x = -kHalfTown + bx * kBlock + kRoad + w / 2 + u(rng) * std::max(0.0f, inner - w);
        float z = -kHalfTown + bz * kBlock + kRoad + d / 2 + u(rng) * std::max(0.0f, inner - d);
        GameObject* b = GameObject::Create("House");
        b->transform()->setPosition({x, h / 2, z});
        b->AddComponent<BoxCollider>()->setSize({w, h, d});
        ++placed;
    }
    std::vector<Car> cars;
    for (int i = 0; i < 40; ++i) {
        // The middle of a road, 10 m into its block. Cars 0 to 19 take one road each along z, and
        // cars 20 to 39 one each along x.
        float road = -kHalfTown + (i % 20) * kBlock + kRoad / 2;
        bool alongZ = i < 20;
        Vector3 at = alongZ ? Vector3{road, 0.7f, -900.0f + i * 10} : Vector3{-900.0f + i * 10, 0.7f, road};
        // The last draw, 0 to 8, matches the 8 s braking cycle, so braking moments spread over all
        // of it.
        cars.push_back(MakeCar(at, alongZ ? 0.0f : 90.0f, 10 + u(rng) * 20, u(rng) * 8));
    }
    std::vector<Collider*> found(512);
    double carsNs = 0, queryNs = 0;
    int measured = 0;
    double speedSum = 0;
    for (int step = 0; step < 3300; ++step) {
        float time = step * dt;
        for (Car& c : cars) Drive(c, time);
        // Drive has already run, so the cost of steering the cars is in no figure.
        auto t0 = std::chrono::steady_clock::now();
        Physics::Simulate(dt);
        auto t1 = std::chrono::steady_clock::now();
        RaycastHit hit;
        for (int r = 0; r < 200; ++r) {
            Vector3 from = cars[r % cars.size()].body->transform()->position();
            Vector3 dir{u(rng) * 2 - 1, u(rng) * 0.4f - 0.2f, u(rng) * 2 - 1};
            Physics::Raycast(from, dir, hit, 10 + u(rng) * 90);
        }
        // 7 and 40 share no factor, so the 20 overlaps centre on 20 different cars.
        for (int s = 0; s < 20; ++s) {
            Vector3 at = cars[(s * 7) % cars.size()].body->transform()->position();
            Physics::OverlapSphereNonAlloc(at, 5 + u(rng) * 12, found.data(), int(found.size()));
        }
        auto t2 = std::chrono::steady_clock::now();
        // The first 300 steps let the cars settle and pick up speed; the other 3000 are measured.
        if (step >= 300) {
            ++measured;
            carsNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
            queryNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
            for (Car& c : cars) speedSum += c.body->velocity().magnitude();
        }
    }
    Result r{};
    r.carsMs = carsNs / measured / 1e6;
    r.queriesMs = queryNs / measured / 1e6;
    r.stepMs = r.carsMs + r.queriesMs;
    r.meanSpeed = speedSum / measured / cars.size();
    // Counts cars that end the run leaning less than about 45 degrees.
    for (Car& c : cars) r.upright += c.body->transform()->up().y > 0.7f;
    return r;
}

}  // namespace

int main() {
    Debug::SetQuiet(true);
    for (float dt : {1.0f / 60, 0.02f}) {
        Result r = Run(dt);
        // The peak memory belongs to the whole process, so the second line also covers the first
        // run.
        std::printf("physics_town_%dhz: step %.3f ms cars %.3f ms queries %.3f ms mean_speed %.1f m/s upright %d cars "
                    "peak_memory %ld kB\n",
                    int(std::lround(1 / dt)), r.stepMs, r.carsMs, r.queriesMs, r.meanSpeed, r.upright, PeakKb());
    }
    return 0;
}
