#pragma once
// The small interface through which the machine reaches the host: boxes, the deferred warning queue, the
// file dialog, the clipboard, frame presentation, the status bar, the audio device, the host joysticks
// and the clock.
// The desktop program, the headless runner and the tests each install their own record at start-up;
// the machine code never includes a toolkit.

#include <cstdint>
#include <string>

enum class BoxButtons { ok, okCancel, yesNoCancel };
enum class BoxIcon { none, information, warning, error };
enum BoxAnswer : int { boxOk = 1, boxCancel = 2, boxYes = 6, boxNo = 7 };

// What a file dialog is asked for; built from the chooser kinds of ui/file_chooser.
struct FileDialogRequest {
    std::string filter;           // "description|pattern|..." pairs, '|' separated
    std::string defaultExtension; // without the dot
    std::string proposedName;     // full path or bare name, may be empty
    std::string initialFolder;    // may be empty: the dialog's own default
    bool mayCreate;               // a name that does not exist may be chosen
    // A dialog to save into the file: its button says so, and it asks before a file that exists is
    // replaced (the path it gives is one the user agreed to replace).
    bool saving = false;
};

// What a host joystick did: joystick 0 or 1 moved to (x, y), each 0..65535 with the centre near 32768,
// or one of its buttons (1 the first) went down or up. A joystick unplugged comes back to the centre
// with its buttons up.
struct JoystickEvent {
    enum Kind { move, buttonDown, buttonUp } kind;
    int joystick;
    int x, y;
    int button;
};

struct HostInterface {
    // A modal box on top of everything, with no owner window. Texts are UTF-8.
    BoxAnswer (*messageBox)(const std::string& text, const std::string& caption, BoxButtons, BoxIcon);
    // Queues a message-table row; the front end later calls showWarning(row) from its own loop.
    void (*postWarning)(int row);
    // Shows a routine notice without a box, for a few seconds, on the status bar and over the picture;
    // nothing waits for it (ui/notices.h). Text in UTF-8.
    void (*showNotice)(const std::string& text);
    // The modal About box.
    void (*showAbout)();
    // Runs a file dialog; true and the chosen path in `path` when the user confirmed one.
    bool (*runFileDialog)(const FileDialogRequest& request, std::string& path);
    // The clipboard's text, empty when it holds none.
    std::string (*clipboardText)();

    // Shows framePicture stretched into the picture area and reports that area's size in host pixels.
    void (*presentPicture)(int& width, int& height);
    // Window title, menu texts, pause mark and status bar parts (texts in UTF-8).
    void (*setWindowTitle)(const std::string& title);
    void (*translateMenu)();
    void (*pauseChanged)(int paused);
    void (*setStatusText)(int part, const std::string& text);
    // A medium, a write protection, a device option or the tape position may have changed: the
    // removable-media window, while open, shows them again (refreshMediaWindow in ui/media_window.h).
    void (*mediaChanged)();

    // Audio output: 22050 Hz, 8-bit unsigned mono, buffers of 512 samples.
    bool (*openAudio)(std::string& failureReason);
    void (*queueAudio)(const uint8_t* samples, int count);
    int (*freeAudioBuffers)(); // 0..6

    // Host joysticks and gamepads: the first two plugged in are reported, also those plugged in later.
    // Opening finds none on most machines, which is no error.
    void (*openJoysticks)();
    // The next event of the host joysticks since the last call; false when there is none.
    bool (*nextJoystickEvent)(JoystickEvent& event);

    // Monotonic clock in nanoseconds.
    int64_t (*nowNanoseconds)();

    // Physical state of the two Shift keys: bit 0 left down, bit 1 right down.
    int (*shiftKeysDown)();
    // The host's name of a Windows virtual-key code, or empty when it has none. Bit 8 set asks for the
    // extended key of that code (0x10D the keypad Enter, 0x121..0x128 the page keys and arrows, not their
    // keypad twins).
    std::string (*keyName)(int virtualKey);
};

// The record in force. It starts as a quiet host (boxes answer OK and print to standard error,
// nothing is presented, no audio device opens) so that the machine can run before a front end installs one.
extern HostInterface host;

// The quiet host, for front ends that replace only some entries.
HostInterface quietHost();
