/*
 * Turns SDL's joystick events into JoystickEvents for two places. sdlNextJoystickEvent hands out
 * one event per call from `waiting` and drains SDL through `handle` only when that queue is empty.
 * `handle` updates the Slot concerned, and `report`, `button` and `release` queue what the caller
 * must learn. Until sdlOpenJoysticks has succeeded, the other two calls do nothing.
 */
#include "host/sdl/sdl_joysticks.h"

#include <SDL.h>

#include <deque>

#include "host/joystick_moves.h"

namespace {

constexpr int joystickSlots = 2;
constexpr int centre = 32768, highEdge = 65535;

// A null `joystick` marks a free place. The reported pair is the position last queued, against
// which the next move is measured.
struct Slot {
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
    int axisX = centre, axisY = centre; // 0..65535
    int hatX = centre, hatY = centre;
    int reportedX = centre, reportedY = centre;
    bool buttons[2] = {};
};

bool started = false;
Slot slots[joystickSlots];
std::deque<JoystickEvent> waiting;

Slot* slotOf(SDL_JoystickID id) {
    for (Slot& slot : slots)
        if (slot.joystick != nullptr && slot.id == id) return &slot;
    return nullptr;
}

int indexOf(const Slot& slot) {
    return int(&slot - slots);
}

// The position shown: the hat while it is pushed, else the stick. A change within the threshold is
// reported only when `exact` (the cross, a joystick let go).
void report(Slot& slot, bool exact) {
    // A pushed hat replaces both axes: hat left gives (0, 32768) even while the stick is held
    // down.
    const bool hatPushed = slot.hatX != centre || slot.hatY != centre;
    const int x = hatPushed ? slot.hatX : slot.axisX;
    const int y = hatPushed ? slot.hatY : slot.axisY;
    // A skipped move leaves the reported pair alone, so slow drift adds up: from 32768, 34000 is
    // dropped (1232 away) but 34800 is sent (2032 away).
    if (!joystickMoveToReport(x, y, slot.reportedX, slot.reportedY, exact)) return;
    slot.reportedX = x;
    slot.reportedY = y;
    waiting.push_back({JoystickEvent::move, indexOf(slot), x, y, 0});
}

// A device SDL knows becomes a joystick of the machine when a place is free.
void take(int deviceIndex) {
    // `release` offers every device again, so one that already has a place must be passed over.
    if (slotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) return;
    for (Slot& slot : slots) {
        if (slot.joystick != nullptr) continue;
        SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
        if (joystick == nullptr) return;
        slot = Slot{};
        slot.joystick = joystick;
        slot.id = SDL_JoystickInstanceID(joystick);
        return;
    }
}

// Unplugged: nothing it held stays held, and a joystick waiting for a place takes it.
void release(Slot& slot) {
    // The place must be free and its button releases queued before the loop below, because `take`
    // overwrites the whole slot.
    SDL_JoystickClose(slot.joystick);
    slot.joystick = nullptr;
    slot.axisX = slot.axisY = slot.hatX = slot.hatY = centre;
    report(slot, true);
    for (int button = 0; button < 2; ++button)
        if (slot.buttons[button])
            waiting.push_back({JoystickEvent::buttonUp, indexOf(slot), 0, 0, button + 1});
    for (int device = 0; device < SDL_NumJoysticks(); ++device)
        take(device);
}

// -32768 becomes 0, 0 becomes 32768 and 32767 becomes 65535.
int position(Sint16 value) {
    return int(value) + centre;
}

void hat(Slot& slot, Uint8 value) {
    slot.hatX = value & SDL_HAT_LEFT ? 0 : value & SDL_HAT_RIGHT ? highEdge : centre;
    slot.hatY = value & SDL_HAT_UP ? 0 : value & SDL_HAT_DOWN ? highEdge : centre;
    // Exact, so letting the hat go is reported even when the stick's position lies within the
    // threshold.
    report(slot, true);
}

void button(Slot& slot, Uint8 button, bool down) {
    // Further buttons have no entry in `buttons`.
    if (button > 1) return;
    slot.buttons[button] = down;
    waiting.push_back(
        {down ? JoystickEvent::buttonDown : JoystickEvent::buttonUp, indexOf(slot), 0, 0, button + 1});
}

void handle(const SDL_Event& event) {
    Slot* slot = nullptr;
    switch (event.type) {
    // Here `which` is a device index; in the other events it is an instance id.
    case SDL_JOYDEVICEADDED: take(event.jdevice.which); break;
    case SDL_JOYDEVICEREMOVED:
        if ((slot = slotOf(event.jdevice.which))) release(*slot);
        break;
    case SDL_JOYAXISMOTION:
        if (!(slot = slotOf(event.jaxis.which)) || event.jaxis.axis > 1) break;
        (event.jaxis.axis == 0 ? slot->axisX : slot->axisY) = position(event.jaxis.value);
        report(*slot, false);
        break;
    case SDL_JOYHATMOTION:
        if ((slot = slotOf(event.jhat.which)) && event.jhat.hat == 0) hat(*slot, event.jhat.value);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if ((slot = slotOf(event.jbutton.which)))
            button(*slot, event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
        break;
    default: break;
    }
}

} // namespace

void sdlOpenJoysticks() {
    if (started) return;
    // Qt owns the process's signals and draws every window; SDL is here for the joysticks alone.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL has no focused window here, and without this hint it would drop joystick input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    SDL_JoystickEventState(SDL_ENABLE);
    started = true;
}

bool sdlNextJoystickEvent(JoystickEvent& event) {
    if (!started) return false;
    if (waiting.empty()) {
        SDL_PumpEvents();
        SDL_Event events[32];
        int count;
        // Takes only the joystick range of event types, in batches of 32 until none is left.
        while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_JOYDEVICEREMOVED)) >
               0)
            for (int i = 0; i < count; ++i)
                handle(events[i]);
    }
    if (waiting.empty()) return false;
    event = waiting.front();
    waiting.pop_front();
    return true;
}

void sdlCloseJoysticks() {
    if (!started) return;
    for (Slot& slot : slots) {
        if (slot.joystick != nullptr) SDL_JoystickClose(slot.joystick);
        slot = Slot{};
    }
    waiting.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    started = false;
}
