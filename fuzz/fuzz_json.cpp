// Fuzz target: the game's JSON reader against nlohmann's parser on any text: both accept it or both refuse it,
// and an accepted text gives the same value with every number of the same kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/JsonFile.h"

namespace {

// Compared without recursion: the text may nest as deep as it is long.
bool Same(const engine::Json& first, const engine::Json& second) {
    std::vector<std::pair<const engine::Json*, const engine::Json*>> pending{{&first, &second}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (a->type() != b->type() || a->size() != b->size()) return false;
        if (a->is_object()) {
            for (auto ia = a->begin(), ib = b->begin(); ia != a->end(); ++ia, ++ib) {
                if (ia.key() != ib.key()) return false;
                pending.emplace_back(&*ia, &*ib);
            }
        } else if (a->is_array()) {
            for (std::size_t i = 0; i < a->size(); ++i) pending.emplace_back(&(*a)[i], &(*b)[i]);
        } else if (*a != *b ||
                   (a->is_number_float() && std::signbit(a->get<double>()) != std::signbit(b->get<double>()))) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Json reference = engine::Json::parse(text, nullptr, false);
    const std::optional<engine::Json> read = engine::ParseJson(text);
    if (read.has_value() == reference.is_discarded() || (read && !Same(*read, reference))) std::abort();
    return 0;
}
