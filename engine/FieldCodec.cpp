// The shared helpers of the field codecs.
#include "engine/FieldCodec.h"

namespace engine {

// Turns a null object into an empty path, and a JSON list into floats, with FieldError for a wrong
// length or entry.
std::string PathOf(const GameObject* object) { return object ? object->Path() : std::string(); }

std::vector<float> detail::Floats(const Json& j, std::size_t minCount, std::size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        throw FieldError("expected a list of " + std::to_string(minCount) +
                         (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    std::vector<float> values;
    for (auto& item : j) {
        if (!item.is_number()) throw FieldError("expected numbers");
        // Scalar also refuses what a float cannot hold: 1e39 throws here instead of becoming
        // infinity.
        values.push_back(Scalar<float>(item));
    }
    return values;
}

}  // namespace engine
