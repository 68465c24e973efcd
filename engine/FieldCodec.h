// How each kind of component field is read from a scene file, copied from a template and written to a dump:
// numbers, flags, enumerations, texts, vectors, colours, rotations, references to objects, components and
// assets, and lists of any of these.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/JsonFile.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

// A field value that cannot be used; the scene loader adds the file, object and field to the message.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TypeRegistry;

// What loading a field may look up: objects of the scene by path, assets by path.
struct LoadContext {
    AssetStore& assets;
    const TypeRegistry* types = nullptr;  // to check the operations bound to buttons
    std::function<GameObject*(std::string_view path)> findObject;
    // The designers' check: takes a problem that the game passes over (a level definition that cannot be read)
    // with the file, object and field added. None while the game plays.
    std::function<void(const std::string& problem)> report;
    // A value the game plays on without (a sprite that cannot be loaded, drawn as a plain box): the problem, to
    // which the loader adds the file, object and field. None where such a value refuses what it is in.
    std::function<void(const std::string& problem)> passOver;
};

// While a template is copied: maps every object and component of the template to its copy, so that
// references inside the copied tree point into the copy.
struct CopyContext {
    std::unordered_map<const Object*, Object*> remap;
    template <class T>
    T* Map(T* source) const {
        if (!source) return nullptr;
        auto it = remap.find(source);
        return it == remap.end() ? source : static_cast<T*>(it->second);
    }
};

std::string PathOf(const GameObject* object);

// How one type of field is read from JSON, copied and written to a dump. Specialised below.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
// A JSON value as a bool, a number type, an enumeration (by its number) or a text, range-checked; throws
// FieldError saying what was expected. Nothing converts outside the target type's range.
template <class T>
T Scalar(const Json& j) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw FieldError("expected true or false");
        return j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw FieldError("expected a text");
        return j.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(Scalar<std::underlying_type_t<T>>(j));
    } else if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        const auto range = [] {
            return FieldError("expected a whole number from " + std::to_string(Limits::min()) + " to " +
                              std::to_string(Limits::max()));
        };
        if (!j.is_number_integer()) throw range();
        if (j.is_number_unsigned()) {
            const auto value = j.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(Limits::max())) throw range();
            return static_cast<T>(value);
        }
        const auto value = j.get<std::int64_t>();
        if (value < 0 && !Limits::is_signed) throw range();
        if constexpr (Limits::is_signed) {
            if (value < static_cast<std::int64_t>(Limits::min()) || value > static_cast<std::int64_t>(Limits::max()))
                throw range();
        } else if (static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(Limits::max())) {
            throw range();
        }
        return static_cast<T>(value);
    } else {
        static_assert(std::is_floating_point_v<T>);
        if (!j.is_number()) throw FieldError("expected a number");
        const double value = j.get<double>();
        if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            throw FieldError("expected a number within single precision");
        return static_cast<T>(value);
    }
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(const Json& j, T& value, LoadContext&) { value = detail::Scalar<T>(j); }
    static Json Dump(const T& value) { return value; }
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<bool> {
    static void Load(const Json& j, bool& value, LoadContext&) { value = detail::Scalar<bool>(j); }
    static Json Dump(const bool& value) { return value; }
    static void Copy(const bool& from, bool& to, const CopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Load(const Json& j, T& value, LoadContext&) { value = detail::Scalar<T>(j); }
    static Json Dump(const T& value) { return static_cast<std::underlying_type_t<T>>(value); }
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static void Load(const Json& j, std::string& value, LoadContext&) { value = detail::Scalar<std::string>(j); }
    static Json Dump(const std::string& value) { return value; }
    static void Copy(const std::string& from, std::string& to, const CopyContext&) { to = from; }
};

namespace detail {
std::vector<float> Floats(const Json& j, std::size_t minCount, std::size_t maxCount);
}

template <>
struct FieldCodec<Vec2> {
    static void Load(const Json& j, Vec2& v, LoadContext&) {
        auto f = detail::Floats(j, 2, 2);
        v = {f[0], f[1]};
    }
    static Json Dump(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void Copy(const Vec2& from, Vec2& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Vec3> {
    static void Load(const Json& j, Vec3& v, LoadContext&) {
        auto f = detail::Floats(j, 3, 3);
        v = {f[0], f[1], f[2]};
    }
    static Json Dump(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Copy(const Vec3& from, Vec3& to, const CopyContext&) { to = from; }
};

// Colours are [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct FieldCodec<Color> {
    static void Load(const Json& j, Color& c, LoadContext&) {
        auto f = detail::Floats(j, 3, 4);
        c = {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
    }
    static Json Dump(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Copy(const Color& from, Color& to, const CopyContext&) { to = from; }
};

// Rotations are Euler angles in degrees [x, y, z] in files, and quaternions [x, y, z, w] in dumps.
template <>
struct FieldCodec<Quat> {
    static void Load(const Json& j, Quat& q, LoadContext&) {
        auto f = detail::Floats(j, 3, 4);
        q = f.size() == 3 ? Quat::FromEuler(f[0], f[1], f[2]) : Quat{f[0], f[1], f[2], f[3]};
    }
    static Json Dump(const Quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
    static void Copy(const Quat& from, Quat& to, const CopyContext&) { to = from; }
};

// A reference to an object or a component: the object's path in the scene, or null.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Load(const Json& j, Ref<T>& ref, LoadContext& ctx) {
        if (j.is_null()) {
            ref = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected an object path or null");
        GameObject* object = ctx.findObject(j.get<std::string>());
        if (!object) throw FieldError("no object at path \"" + j.get<std::string>() + "\"");
        if constexpr (std::is_same_v<T, GameObject>) {
            ref = object;
        } else {
            T* component = object->GetComponent<T>();
            if (!component) throw FieldError("object \"" + j.get<std::string>() + "\" has no such component");
            ref = component;
        }
    }
    static Json Dump(const Ref<T>& ref) {
        T* target = ref.Get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return PathOf(target);
        else
            return PathOf(target->gameObject());
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CopyContext& ctx) { to = ctx.Map(from.Get()); }
};

// A reference to an asset: its path under the assets folder, or null.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Load(const Json& j, T*& asset, LoadContext& ctx) {
        if (j.is_null()) {
            asset = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected an asset path or null");
        try {
            asset = ctx.assets.Load<std::remove_const_t<T>>(j.get<std::string>());
        } catch (const AssetError& e) {
            if constexpr (std::is_same_v<std::remove_const_t<T>, Sprite>) {
                if (ctx.passOver) {  // one picture missing leaves its box, not a scene that cannot load
                    asset = ctx.assets.Unloadable(j.get<std::string>());
                    ctx.passOver(e.what());
                    return;
                }
            }
            throw FieldError(e.what());
        }
    }
    static Json Dump(T* const& asset) { return asset ? Json(asset->Path()) : Json(nullptr); }
    static void Copy(T* const& from, T*& to, const CopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Load(const Json& j, std::vector<T>& list, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list");
        list.clear();
        list.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Load(j[i], list[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("entry " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static Json Dump(const std::vector<T>& list) {
        Json out = Json::array();
        for (auto& item : list) out.push_back(FieldCodec<T>::Dump(item));
        return out;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyContext& ctx) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], ctx);
    }
};

}  // namespace engine
