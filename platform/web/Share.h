// The page's way of sharing a text: the phone's share sheet, else the clipboard.
#pragma once

#include "engine/Calendar.h"

namespace platform {

class PageShare : public engine::ShareDevice {
public:
    engine::SharedBy Share(const std::string& text) override;
};

}  // namespace platform
