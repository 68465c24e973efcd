// Components of the engine's fixture scene: they write every lifecycle call, routine step and delayed call
// into one journal, so tests can check the order.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Reflection.h"
#include "engine/ui/Ui.h"

namespace fixture {

std::vector<std::string>& Journal();

class Probe : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("label", &Probe::label).Field("partner", &Probe::partner).Field("counter", &Probe::counter);
        t.BoundEvent("Poked", &Probe::Poked);
        t.Operation("Count", &Probe::Count).Operation("Add", &Probe::Add).Operation("Fail", &Probe::Fail);
    }
    std::string label;
    engine::Ref<Probe> partner;
    int counter = 0;
    engine::SceneEvent<> Poked;  // scenes may bind calls to it
    void Count() { ++counter; }
    void Add(int amount) { counter += amount; }
    void Fail() { throw std::runtime_error("probe failed"); }

protected:
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

// Steps through a routine that waits a frame, then `seconds`, then an outside flag, writing each step.
class Stepper : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("label", &Stepper::label).Field("seconds", &Stepper::seconds).State("step", &Stepper::step);
        t.Operation("Begin", &Stepper::Begin);
    }
    void Begin() { StartRoutine(Steps()); }
    engine::Routine Steps() {
        step = 1;
        Journal().push_back(label + ".step1");
        co_await engine::NextFrame();
        step = 2;
        Journal().push_back(label + ".step2");
        co_await engine::WaitForSeconds(seconds);
        step = 3;
        Journal().push_back(label + ".step3");
        co_await engine::WaitUntil([this] { return released; });
        step = 4;
        Journal().push_back(label + ".step4");
    }
    std::string label;
    double seconds = 0.5;
    int step = 0;
    bool released = false;
};

class Ticker : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.State("steps", &Ticker::steps);
    }
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
    bool HasFixedStep() const override { return true; }
};

// A fixed step that only reads what changes in other frames.
class Watcher : public Ticker {
protected:
    bool FixedStepOnlyWatches() const override { return true; }
};

void RegisterProbes(engine::TypeRegistry& registry);

}  // namespace fixture
