// A shared text through the browser's navigator.share where there is one (a phone's share sheet), else its
// clipboard; called from the tap's frame, which the browser still counts as the player's gesture.
#include "platform/web/Share.h"

#include <emscripten.h>

namespace platform {

namespace {

// 1: the share sheet opened, 2: the text went to the clipboard, 0: neither could be asked for. A sheet the
// player closes, or a clipboard that refuses, only writes a line to the console.
// The browser-side JavaScript below keeps its own layout.
// clang-format off
EM_JS(int, PageShareText, (const char* utf8), {
    const text = UTF8ToString(utf8);
    if (navigator.share) {
        navigator.share({ text: text }).catch((e) => console.log("Share: " + e.name));
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch((e) => console.log("Clipboard: " + e.name));
        return 2;
    }
    return 0;
});
// clang-format on

}  // namespace

engine::SharedBy PageShare::Share(const std::string& text) {
    switch (PageShareText(text.c_str())) {
        case 1: return engine::SharedBy::ShareSheet;
        case 2: return engine::SharedBy::Clipboard;
        default: return engine::SharedBy::Nothing;
    }
}

}  // namespace platform
