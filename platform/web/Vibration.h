// The browser's vibration as the engine's vibration device.
#pragma once

#include "engine/Vibration.h"

namespace platform {

class PageVibration : public engine::VibrationDevice {
public:
    void Vibrate(int milliseconds) override;
};

}  // namespace platform
