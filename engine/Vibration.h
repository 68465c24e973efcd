// What the back end does with a request to vibrate: a phone's browser buzzes; elsewhere nothing happens.
#pragma once

namespace engine {

class VibrationDevice {
public:
    virtual ~VibrationDevice() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
