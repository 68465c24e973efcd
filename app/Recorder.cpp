// Writing a recording: the comment lines, a wait and a line for every tap, key and leaving or return the game
// takes, the final wait.
#include "app/Recorder.h"

#include <algorithm>

#include "app/Script.h"
#include "engine/ui/Ui.h"

namespace app {

std::unique_ptr<Recorder> Recorder::Start(const std::filesystem::path& file, const std::string& replayOptions,
                                          double frameTime, const engine::Settings& settings, std::string& error) {
    std::ofstream out(file);
    WriteRecordingHeader(out, replayOptions, engine::Json(settings.Values()).dump());
    out.flush();
    if (!out) {
        error = "cannot write the recording " + file.string();
        return nullptr;
    }
    return std::unique_ptr<Recorder>(new Recorder(std::move(out), frameTime));
}

Recorder::~Recorder() { Finish(); }

void Recorder::Attach(engine::Engine& engine) {
    _engine = &engine;
    _lastFrame = engine.FrameCount();
    engine.SetInputObserver({[this](engine::Vec2 point, const engine::Button* button) { Tapped(point, button); },
                             [this](engine::Key key) { Pressed(key); },
                             [this](engine::Presence presence) { PresenceChanged(presence); }});
}

void Recorder::Finish() {
    if (!_engine) return;
    _engine->SetInputObserver({});
    // The last input may have been moved to a frame the program never ran.
    Wait(_engine->FrameCount() - std::min(_lastFrame, _engine->FrameCount()));
    _out.flush();
    _engine = nullptr;
}

namespace {

// An object whose tap in a script reaches no button, as a tap at `point` did: the object hit there or one
// above it whose centre is no button's, else a hidden object (a script's tap of one runs its frame with a
// tap on nothing): the last in scene order whose parent shows.
const engine::GameObject* NoButtonAt(const engine::Engine& engine, engine::Vec2 point) {
    for (const engine::GameObject* o = engine.HitTest(point); o; o = o->Parent())
        if (!engine.HitButton(o->WorldRect().Center())) return o;
    const engine::GameObject* hidden = nullptr;
    engine.ForEachObject([&](const engine::GameObject& o) {
        if (o.ActiveInHierarchy()) return true;
        hidden = &o;
        return false;
    });
    return hidden;
}

}  // namespace

void Recorder::Tapped(engine::Vec2 point, const engine::Button* button) {
    if (button) {
        const engine::GameObject& object = *button->gameObject();
        const std::optional<int> card = CardIndex(*_engine, object);
        Write(card ? "tap-card " + std::to_string(*card) : "tap " + object.Path());
        return;
    }
    // A tap that reaches no button only hides the focus ring.
    if (!_engine->GetFocus().Shown()) return;
    if (const engine::GameObject* object = NoButtonAt(*_engine, point)) Write("tap " + object->Path());
}

void Recorder::Pressed(engine::Key key) { Write(std::string("key ") + engine::KeyName(key)); }

void Recorder::PresenceChanged(engine::Presence presence) {
    Write(presence == engine::Presence::Away ? "hide" : "show");
}

void Recorder::Write(const std::string& line) {
    // A script gives one input a frame: a second input of the same frame goes to the next one.
    const std::uint64_t frame = std::max(_engine->FrameCount(), _lastFrame + 1);
    Wait(frame - _lastFrame - 1);
    _out << line << "\n";
    _out.flush();  // a game that dies keeps its recording up to the last input
    _lastFrame = frame;
}

void Recorder::Wait(std::uint64_t frames) { WriteWait(_out, frames, _frameTime); }

}  // namespace app
