// Multicast events: handlers are member functions of an owner, added and removed by identity (owner and method).
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

namespace engine {

namespace detail {
// One distinct address per method: the identity of a handler, whatever the compiler folds.
template <auto Method>
inline constexpr char kMethodKey = 0;
}  // namespace detail

template <class... Args>
class Event {
public:
    // Adds owner->Method as a handler; the same pair may be added more than once.
    template <auto Method, class T>
    void Add(T* owner) {
        std::shared_ptr<LifeToken> life;
        if constexpr (std::is_base_of_v<Object, T>) life = owner->Life();
        _handlers.push_back({owner, &detail::kMethodKey<Method>, std::move(life),
                             [owner](Args... args) { (owner->*Method)(args...); }, false});
    }

    // Adds a free handler under an explicit identity (for tests and glue code).
    void Add(const void* owner, const void* key, std::function<void(Args...)> fn) {
        _handlers.push_back({owner, key, nullptr, std::move(fn), false});
    }

    // Removes the most recently added handler with this identity; nothing if there is none.
    // Safe while the event is being raised: a removed handler is not called afterwards.
    template <auto Method, class T>
    void Remove(T* owner) {
        Remove(owner, &detail::kMethodKey<Method>);
    }

    void Remove(const void* owner, const void* key) {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
            if (!it->removed && it->owner == owner && it->key == key) {
                it->removed = true;
                break;
            }
        }
        Compact();
    }

    // Calls every handler in the order added. Handlers added while raising wait for the next raise;
    // handlers whose owner was destroyed are skipped.
    void Raise(Args... args) {
        ++_raising;
        const std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_handlers[i].removed) continue;
            if (_handlers[i].life && !_handlers[i].life->alive) continue;
            auto fn = _handlers[i].fn;  // the handler may add to the list, which may move it
            fn(args...);
        }
        --_raising;
        Compact();
    }

    bool HasHandlers() const {
        return std::any_of(_handlers.begin(), _handlers.end(), [](auto& h) { return !h.removed; });
    }
    int Count() const {
        return static_cast<int>(std::count_if(_handlers.begin(), _handlers.end(), [](auto& h) { return !h.removed; }));
    }
    void Clear() {
        for (auto& h : _handlers) h.removed = true;
        Compact();
    }

private:
    struct Handler {
        const void* owner;
        const void* key;
        std::shared_ptr<LifeToken> life;
        std::function<void(Args...)> fn;
        bool removed;
    };

    void Compact() {
        if (_raising > 0) return;
        _handlers.erase(std::remove_if(_handlers.begin(), _handlers.end(), [](auto& h) { return h.removed; }),
                        _handlers.end());
    }

    std::vector<Handler> _handlers;
    int _raising = 0;
};

}  // namespace engine
