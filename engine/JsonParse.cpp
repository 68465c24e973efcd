// JSON text read into values in one pass over the text: no token is copied but the few numbers with a fraction
// or an exponent, and a text is appended to its value in runs of plain characters.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/JsonFile.h"

namespace engine {

namespace {

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : _p(text.data()), _end(text.data() + text.size()) {}

    // The whole text as one value, with nothing but white space after it, or a NUL byte and anything after that.
    // The containers still open are kept on a stack of their own: nesting as deep as the text goes takes no calls.
    bool Document(Json& root) {
        if (_end - _p >= 3 && _p[0] == '\xEF' && _p[1] == '\xBB' && _p[2] == '\xBF') _p += 3;
        std::vector<Json*> open;
        Json* slot = &root;  // where the next value goes
        for (;;) {
            SkipSpace();
            if (_p == _end) return false;
            if (*_p == '{' || *_p == '[') {
                const bool object = *_p++ == '{';
                *slot = object ? Json::object() : Json::array();
                SkipSpace();
                if (_p == _end) return false;
                if (*_p != (object ? '}' : ']')) {
                    // Most lists are a point, a size or a colour: room for four saves their regrowing.
                    if (!object) slot->get_ref<Json::array_t&>().reserve(4);
                    open.push_back(slot);
                    if (!(slot = Next(*slot))) return false;
                    continue;
                }
                ++_p;
            } else if (!Scalar(*slot)) {
                return false;
            }
            // A value is complete: close the containers it completes, then go on to the next entry.
            for (;;) {
                SkipSpace();
                if (open.empty()) return _p == _end || *_p == '\0';  // a NUL ends the text, as for nlohmann
                if (_p == _end) return false;
                Json& container = *open.back();
                const char c = *_p++;
                if (c == ',') {
                    if (!(slot = Next(container))) return false;
                    break;
                }
                if (c != (container.is_object() ? '}' : ']')) return false;
                open.pop_back();
            }
        }
    }

private:
    // The place of a container's next entry: an object's after its key and colon.
    Json* Next(Json& container) {
        if (container.is_array()) return &container.get_ref<Json::array_t&>().emplace_back();
        SkipSpace();
        std::string key;
        if (_p == _end || *_p++ != '"' || !String(key)) return nullptr;
        SkipSpace();
        if (_p == _end || *_p++ != ':') return nullptr;
        return &container.get_ref<Json::object_t&>()[std::move(key)];  // a repeated key: the last value stays
    }

    void SkipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }

    bool Scalar(Json& value) {
        switch (*_p) {
            case '"': {
                ++_p;
                std::string text;
                if (!String(text)) return false;
                value = std::move(text);
                return true;
            }
            case 't': return Word("true", value, true);
            case 'f': return Word("false", value, false);
            case 'n': return Word("null", value, nullptr);
            default: return Number(value);
        }
    }

    template <class T>
    bool Word(std::string_view word, Json& value, T meaning) {
        if (static_cast<std::size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word)
            return false;
        _p += word.size();
        value = meaning;
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: a whole number without a sign as unsigned, with one as
    // signed, and as a double when it has a fraction or an exponent or does not fit 64 bits. A double beyond
    // the range of doubles is no value.
    bool Number(Json& value) {
        const char* start = _p;
        const auto digits = [&] {
            const char* first = _p;
            while (_p != _end && *_p >= '0' && *_p <= '9') ++_p;
            return _p != first;
        };
        const bool negative = _p != _end && *_p == '-';
        if (negative) ++_p;
        if (_p == _end || *_p < '0' || *_p > '9') return false;
        if (*_p == '0')
            ++_p;
        else
            digits();
        bool whole = true;
        if (_p != _end && *_p == '.') {
            ++_p;
            if (!digits()) return false;
            whole = false;
        }
        if (_p != _end && (*_p == 'e' || *_p == 'E')) {
            ++_p;
            if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
            if (!digits()) return false;
            whole = false;
        }
        if (whole) {
            if (negative) {
                std::int64_t number = 0;
                if (std::from_chars(start, _p, number).ec == std::errc()) {
                    value = number;
                    return true;
                }
            } else {
                std::uint64_t number = 0;
                if (std::from_chars(start, _p, number).ec == std::errc()) {
                    value = number;
                    return true;
                }
            }
        }
        const std::string token(start, _p);
        // strtod reads a point as the decimal mark in the C locale, which the game never changes.
        const double number = std::strtod(token.c_str(), nullptr);
        if (!std::isfinite(number)) return false;
        value = number;
        return true;
    }

    // The rest of a text after its opening quote, through the closing one: escapes decoded, and the bytes
    // checked to be UTF-8 with no control characters.
    bool String(std::string& text) {
        for (;;) {
            const char* run = _p;
            while (_p != _end) {
                const auto c = static_cast<unsigned char>(*_p);
                if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
                ++_p;
            }
            text.append(run, _p);
            if (_p == _end) return false;
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"') {
                ++_p;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++_p;
                if (!Escape(text)) return false;
            } else if (!Utf8(text)) {
                return false;
            }
        }
    }

    // One character of two to four bytes, within the ranges that make well-formed UTF-8.
    bool Utf8(std::string& text) {
        const auto lead = static_cast<unsigned char>(*_p);
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (_end - _p <= more) return false;
        for (int i = 1; i <= more; ++i) {
            const auto c = static_cast<unsigned char>(_p[i]);
            if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return false;
        }
        text.append(_p, static_cast<std::size_t>(more) + 1);
        _p += more + 1;
        return true;
    }

    bool Escape(std::string& text) {
        if (_p == _end) return false;
        switch (*_p++) {
            case '"': text += '"'; return true;
            case '\\': text += '\\'; return true;
            case '/': text += '/'; return true;
            case 'b': text += '\b'; return true;
            case 'f': text += '\f'; return true;
            case 'n': text += '\n'; return true;
            case 'r': text += '\r'; return true;
            case 't': text += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        int code = Hex4();
        if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {  // a high surrogate needs its low one next
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
            _p += 2;
            const int second = Hex4();
            if (second < 0xDC00 || second > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
        }
        const auto byte = [&](int b) { text += static_cast<char>(b); };
        if (code < 0x80) {
            byte(code);
        } else if (code < 0x800) {
            byte(0xC0 | (code >> 6));
            byte(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            byte(0xE0 | (code >> 12));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        } else {
            byte(0xF0 | (code >> 18));
            byte(0x80 | ((code >> 12) & 0x3F));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        }
        return true;
    }

    // Four hexadecimal digits as a number; -1 when they are not.
    int Hex4() {
        if (_end - _p < 4) return -1;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *_p++;
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return -1;
            code = code * 16 + digit;
        }
        return code;
    }

    const char* _p;
    const char* _end;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
    Json value;
    if (!JsonReader(text).Document(value)) return std::nullopt;
    return value;
}

}  // namespace engine
