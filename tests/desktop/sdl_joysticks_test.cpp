// The SDL host joysticks, driven through SDL's virtual joysticks: positions with their threshold, the
// gamepad's cross, buttons 1 and 2, and joysticks plugged in and out while the program runs.

#include <SDL.h>

#include <QtTest>
#include <vector>

#include "host/sdl/sdl_joysticks.h"

namespace {

std::vector<JoystickEvent> events() {
    std::vector<JoystickEvent> all;
    JoystickEvent event{};
    while (sdlNextJoystickEvent(event))
        all.push_back(event);
    return all;
}

// A gamepad of two axes, two buttons and a cross, plugged in; its SDL handle once the host took it.
SDL_Joystick* plugIn(int& deviceIndex) {
    deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 3, 1);
    events();
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
}

bool isMove(const JoystickEvent& e, int joystick, int x, int y) {
    return e.kind == JoystickEvent::move && e.joystick == joystick && e.x == x && e.y == y;
}

bool isButton(const JoystickEvent& e, JoystickEvent::Kind kind, int joystick, int button) {
    return e.kind == kind && e.joystick == joystick && e.button == button;
}

} // namespace

class SdlJoysticksTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        sdlOpenJoysticks();
        QVERIFY(events().empty()); // nothing plugged in
    }
    void cleanup() { sdlCloseJoysticks(); }

    void positionsButtonsAndTheCross() {
        int index = -1;
        SDL_Joystick* pad = plugIn(index);
        QVERIFY2(pad != nullptr, SDL_GetError());
        SDL_JoystickSetVirtualAxis(pad, 0, 32767);
        SDL_JoystickSetVirtualAxis(pad, 1, -32768);
        std::vector<JoystickEvent> seen = events();
        QVERIFY(!seen.empty());
        QVERIFY(isMove(seen.back(), 0, 65535, 0));
        // Less than the threshold on both axes: no report.
        SDL_JoystickSetVirtualAxis(pad, 0, 32767 - 1999);
        QVERIFY(events().empty());
        SDL_JoystickSetVirtualAxis(pad, 0, 0);
        SDL_JoystickSetVirtualAxis(pad, 1, 0);
        seen = events();
        QVERIFY(!seen.empty() && isMove(seen.back(), 0, 32768, 32768));

        // Buttons 0 and 1 are the joystick's buttons 1 and 2; the third is no button of the MO5.
        SDL_JoystickSetVirtualButton(pad, 0, SDL_PRESSED);
        SDL_JoystickSetVirtualButton(pad, 1, SDL_PRESSED);
        SDL_JoystickSetVirtualButton(pad, 2, SDL_PRESSED);
        seen = events();
        QCOMPARE(int(seen.size()), 2);
        QVERIFY(isButton(seen[0], JoystickEvent::buttonDown, 0, 1));
        QVERIFY(isButton(seen[1], JoystickEvent::buttonDown, 0, 2));
        SDL_JoystickSetVirtualButton(pad, 1, SDL_RELEASED);
        seen = events();
        QCOMPARE(int(seen.size()), 1);
        QVERIFY(isButton(seen[0], JoystickEvent::buttonUp, 0, 2));

        // The cross pushes to the edges while it is held, then the stick counts again.
        SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_LEFTUP);
        seen = events();
        QVERIFY(!seen.empty() && isMove(seen.back(), 0, 0, 0));
        SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_CENTERED);
        seen = events();
        QVERIFY(!seen.empty() && isMove(seen.back(), 0, 32768, 32768));
        SDL_JoystickDetachVirtual(index);
    }

    void joysticksComeAndGo() {
        int first = -1, second = -1, third = -1;
        SDL_Joystick* a = plugIn(first);
        SDL_Joystick* b = plugIn(second);
        plugIn(third); // no place left: it waits
        QVERIFY(a != nullptr && b != nullptr);
        SDL_JoystickSetVirtualAxis(b, 0, -32768);
        std::vector<JoystickEvent> seen = events();
        QVERIFY(!seen.empty() && isMove(seen.back(), 1, 0, 32768));
        SDL_JoystickSetVirtualButton(a, 0, SDL_PRESSED);
        SDL_JoystickSetVirtualAxis(a, 1, 32767);
        events();
        // Unplugged while pushed down with its fire held: nothing stays held, and the third takes its place.
        SDL_JoystickDetachVirtual(first);
        seen = events();
        QCOMPARE(int(seen.size()), 2);
        QVERIFY(isMove(seen[0], 0, 32768, 32768));
        QVERIFY(isButton(seen[1], JoystickEvent::buttonUp, 0, 1));
        SDL_Joystick* c = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(SDL_NumJoysticks() - 1));
        QVERIFY(c != nullptr);
        SDL_JoystickSetVirtualButton(c, 1, SDL_PRESSED);
        seen = events();
        QCOMPARE(int(seen.size()), 1);
        QVERIFY(isButton(seen[0], JoystickEvent::buttonDown, 0, 2));
        while (SDL_NumJoysticks() > 0)
            SDL_JoystickDetachVirtual(0);
    }
};

QTEST_MAIN(SdlJoysticksTest)
#include "sdl_joysticks_test.moc"
