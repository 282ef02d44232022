#include "web/gamepad_slots.h"

#include <cmath>
#include <deque>
#include <vector>

#include "host/joystick_moves.h"

namespace {

constexpr int joystickSlots = 2;
constexpr int centre = 32768, highEdge = 65535;

struct Slot {
    int gamepad = -1; // the Gamepad API index, -1 for a free slot
    int reportedX = centre, reportedY = centre;
    bool buttons[2] = {};
};

Slot slots[joystickSlots];
// Gamepads connected while both slots were taken, in the order they came.
std::vector<int> waitingGamepads;
std::deque<JoystickEvent> events;

int indexOf(const Slot& slot) {
    return int(&slot - slots);
}

Slot* slotOf(int gamepad) {
    for (Slot& slot : slots)
        if (slot.gamepad == gamepad) return &slot;
    return nullptr;
}

int axisPosition(double value) {
    if (!(value >= -1.0)) value = -1.0; // NaN too
    if (value > 1.0) value = 1.0;
    return int(std::lround((value + 1.0) * 0.5 * highEdge));
}

// The joystick where the reading puts it: the cross while it is pushed (exactly), else the stick.
void move(Slot& slot, const GamepadReading& reading) {
    const bool crossPushed = reading.crossUp || reading.crossDown || reading.crossLeft || reading.crossRight;
    int x = axisPosition(reading.stickX), y = axisPosition(reading.stickY);
    if (crossPushed) {
        x = reading.crossLeft ? 0 : reading.crossRight ? highEdge : centre;
        y = reading.crossUp ? 0 : reading.crossDown ? highEdge : centre;
    }
    if (!joystickMoveToReport(x, y, slot.reportedX, slot.reportedY, crossPushed)) return;
    slot.reportedX = x;
    slot.reportedY = y;
    events.push_back({JoystickEvent::move, indexOf(slot), x, y, 0});
}

void press(Slot& slot, int button, bool down) {
    if (slot.buttons[button - 1] == down) return;
    slot.buttons[button - 1] = down;
    events.push_back(
        {down ? JoystickEvent::buttonDown : JoystickEvent::buttonUp, indexOf(slot), 0, 0, button});
}

// Disconnected: the joystick comes back to the centre with its buttons up, and its slot is free.
void release(Slot& slot) {
    if (slot.reportedX != centre || slot.reportedY != centre) {
        slot.reportedX = slot.reportedY = centre;
        events.push_back({JoystickEvent::move, indexOf(slot), centre, centre, 0});
    }
    press(slot, 1, false);
    press(slot, 2, false);
    slot = Slot{};
}

Slot* freeSlot() {
    for (Slot& slot : slots)
        if (slot.gamepad < 0) return &slot;
    return nullptr;
}

bool waiting(int gamepad) {
    for (int index : waitingGamepads)
        if (index == gamepad) return true;
    return false;
}

void stopWaiting(int gamepad) {
    std::erase(waitingGamepads, gamepad);
}

} // namespace

void readGamepad(const GamepadReading& reading) {
    Slot* slot = slotOf(reading.index);
    if (!reading.connected) {
        stopWaiting(reading.index);
        if (slot == nullptr) return;
        release(*slot);
        // The first one waiting takes the place at its next reading.
        if (!waitingGamepads.empty()) {
            slot->gamepad = waitingGamepads.front();
            waitingGamepads.erase(waitingGamepads.begin());
        }
        return;
    }
    if (slot == nullptr) {
        slot = freeSlot();
        if (slot == nullptr) {
            if (!waiting(reading.index)) waitingGamepads.push_back(reading.index);
            return;
        }
        slot->gamepad = reading.index;
    }
    move(*slot, reading);
    press(*slot, 1, reading.firstButton);
    press(*slot, 2, reading.secondButton);
}

bool nextGamepadEvent(JoystickEvent& event) {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    return true;
}

void forgetGamepads() {
    for (Slot& slot : slots)
        slot = Slot{};
    waitingGamepads.clear();
    events.clear();
}
