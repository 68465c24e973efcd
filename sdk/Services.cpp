// The one set of outside services of the running game.
#include "sdk/Services.h"

namespace sdk {

Services& CurrentServices() {
    static Services services;
    return services;
}

}  // namespace sdk
