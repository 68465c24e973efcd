// What the frame loop sees of a local stand-in: its worker to settle and the screen it wants drawn over the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct StandInButton {
    std::string id;     // what Press receives, e.g. "close"
    std::string label;  // text on the button, e.g. "Close"

    bool operator==(const StandInButton&) const = default;
};

// A full-screen screen over the game, in plain terms; the back end turns it into pixels and taps. The texts
// are English; the app shows them in the game's language, by the screen's id (title), the line ids and the
// button ids.
struct StandInScreen {
    std::string id;                      // "ad" or "review"
    std::string title;                   // e.g. "Sponsored"
    std::vector<std::string> lines;      // body text from the top, e.g. "Reward in 3 s"
    std::vector<StandInButton> buttons;  // in drawing order
    std::vector<std::string> lineIds;    // one per line: "reward-in", "reward-earned", "rate-in-store"
    long countdown = 0;                  // the seconds a "reward-in" line counts

    bool operator==(const StandInScreen&) const = default;
};

// Every stand-in offers this to the app. The app calls all three from the main thread, once a frame:
// Settle after advancing the clock, then Screen to draw, and Press when the player taps a button of it.
class StandIn {
public:
    virtual ~StandIn() = default;

    // Runs every job of the stand-in that is due by now (see ServiceThread::Settle).
    virtual void Settle() = 0;

    // A snapshot of the screen to draw over the game, or none. Countdown lines follow the clock.
    virtual std::optional<StandInScreen> Screen() const { return std::nullopt; }

    // The player tapped the button `buttonId` of the current screen; unknown ids and taps without a screen do nothing.
    virtual void Press(const std::string& buttonId) { (void)buttonId; }

    // True while the stand-in has work that will finish without a tap (a load, a countdown, a write):
    // the back end keeps drawing frames meanwhile instead of idling.
    virtual bool Busy() const = 0;
};

}  // namespace sdk
