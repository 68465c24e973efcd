// What the back end says the date is, and where a text the player shares goes: the app gives the engine a
// calendar (the device's local date, or a fixed one for tests), the platform a share device.
#pragma once

#include <string>

namespace engine {

// A day of the calendar as the player's device counts it (local time).
struct Date {
    int year = 0, month = 0, day = 0;
    bool operator==(const Date&) const = default;
};

class Calendar {
public:
    virtual ~Calendar() = default;
    virtual Date Today() const = 0;
};

// A calendar that always says the same day.
class FixedCalendar final : public Calendar {
public:
    explicit FixedCalendar(Date date) : _date(date) {}
    Date Today() const override { return _date; }
    void Set(Date date) { _date = date; }

private:
    Date _date;
};

// How a shared text left the game: a phone's share sheet opened with it, the clipboard holds it, or neither.
enum class SharedBy { Nothing, ShareSheet, Clipboard };

class ShareDevice {
public:
    virtual ~ShareDevice() = default;
    virtual SharedBy Share(const std::string& text) = 0;
};

}  // namespace engine
