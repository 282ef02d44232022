#include "desktop/x11_keyboard.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

Display* xDisplay() {
    const auto* x11 =
        qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->display();
}

struct DeadKey {
    KeySym symbol;
    char32_t accent;
};

// The dead keys of the Western layouts, by the accent printed on them.
constexpr DeadKey deadKeys[] = {
    {0xFE50, U'`'}, {0xFE51, U'\u00B4'}, {0xFE52, U'^'},
    {0xFE53, U'~'}, {0xFE57, U'\u00A8'}, {0xFE5B, U'\u00B8'},
};

// Latin-1 key symbols are their own character; the others that stand for one character carry it
// above 0x01000000.
char32_t characterOf(KeySym symbol) {
    if ((symbol >= 0x21 && symbol <= 0x7E) || (symbol >= 0xA1 && symbol <= 0xFF)) return char32_t(symbol);
    if ((symbol & 0xFF000000) == 0x01000000) return char32_t(symbol & 0x00FFFFFF);
    for (const DeadKey& dead : deadKeys)
        if (dead.symbol == symbol) return dead.accent;
    return 0;
}

} // namespace

char32_t layoutCharacter(quint32 xKeyCode) {
    if (xKeyCode < 8 || xKeyCode > 255) return 0;
    Display* display = xDisplay();
    if (display == nullptr) return 0;
    // Asked afresh each time: the user may switch layouts while the program runs, and the events that
    // would tell Xlib go to Qt's own connection.
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return 0;
    XkbDescPtr keyboard = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
    if (keyboard == nullptr) return 0;
    unsigned int consumed = 0;
    KeySym symbol = NoSymbol;
    const bool found = XkbTranslateKeyCode(keyboard, KeyCode(xKeyCode), XkbBuildCoreState(0, state.group),
                                           &consumed, &symbol);
    XkbFreeKeyboard(keyboard, 0, True);
    return found ? characterOf(symbol) : 0;
}

bool keysDownNow(std::array<bool, 256>& down, bool& numLock) {
    Display* display = xDisplay();
    if (display == nullptr) return false;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (int code = 0; code < 256; ++code)
        down[size_t(code)] = (keys[code / 8] >> (code % 8)) & 1;
    XkbStateRec state{};
    const unsigned int numLockMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    numLock = XkbGetState(display, XkbUseCoreKbd, &state) == Success && numLockMask != 0 &&
              (state.locked_mods & numLockMask) != 0;
    return true;
}
