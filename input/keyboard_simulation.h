#pragma once
// Typing a text into the MO5 as if the user typed it: a BASIC listing copied to the clipboard, or a
// text file. No key of the matrix is pressed. The ROM's keyboard-read routine starts waiting for a key
// at 0xF1FD and hands the key's character back in B from 0xF299; the processor is run until it reaches
// the first, the character is put in B and execution goes on at the second. The main window's timer runs
// the typing in batches, a line (or a character) at a time, while the normal emulation step waits, so
// the machine advances only by the instructions run between two characters: no frame interrupt, no
// sound, no picture until the batch ends and the picture is drawn from memory.
//
// Texts arrive as UTF-8 when they are valid UTF-8, else as code page 1252, and are typed in code page
// 1252 with the French accented letters as the MO5's accent sequences (0x16, the accent, the letter).

#include <cstdint>
#include <string>
#include <string_view>

constexpr int keyWaitAddress = 0xF1FD;   // where the ROM's keyboard read starts waiting
constexpr int keyReturnAddress = 0xF299; // where it returns with the character in B

// The bytes still to type, ending with a zero; empty while no simulation is loaded.
extern std::string simulationText;
extern size_t simulationPosition; // index of the next byte to type
extern int simulationState;       // 0 idle, 1 a batch due at the next tick, 2 a batch running
extern int charactersPerBatch;    // 1: the picture after every character; 256: after every line
// The text file to type, as last chosen in its file dialog (empty: none chosen yet).
extern std::string simulationFile;
// The processor cycles the typing has run since start, outside the run loop: the sound stream's count
// (emulatedCycles) leaves them out, so that whoever tells the time the machine ran adds them.
extern int64_t simulationCycles;

// Texts of more characters than this (counted in code page 1252, as typed, before the accent sequences:
// the same count for the clipboard, a file and the runner's --type) are refused with a box that gives
// both numbers: typing them would take hours, and they are surely not what the user meant to send.
constexpr size_t maxSimulationBytes = 1 << 20;
// A file is read whole only when it may hold no more characters than that: a UTF-8 character takes at
// most four bytes.
constexpr int64_t maxSimulationFileBytes = 4 * int64_t(maxSimulationBytes);

// Code page 1252 bytes as the MO5 types them: à â ç è é ê ë î ï ô ö ù û as accent sequences, every
// other byte as itself, each zero byte as a blank; then a blank for the text's own end (the machine
// receives the text followed by a space) and the terminating zero. A line feed that no carriage return
// comes before ends its line as a carriage return would: texts on this host end their lines so.
std::string simulationBytesOf(std::string_view cp1252);
// One code page 1252 byte as the MO5 types it, appended to `out`: an accented letter of the table as its
// accent sequence, any other byte as itself.
void appendMo5Characters(std::string& out, uint8_t cp1252);

// Replaces the text to type by this one (UTF-8 or code page 1252) and starts typing it at the next
// batch; an empty text types nothing. False, with a box, when it is too long: nothing is typed then.
bool loadSimulationText(std::string_view hostText);
// Adds characters, in the machine's codes already, to the text being typed (after what it still
// holds), or starts typing them: nothing is added after them.
void typeAtKeyboardRead(std::string_view mo5Characters);
// Loads the clipboard's text and starts typing it (an empty clipboard types nothing).
void simulateFromClipboard();
// Loads simulationFile and starts typing it. Nothing is typed when the file cannot be read (silently)
// or is too long (a box says so, with its length and the limit).
enum class TextLoad { loaded, unreadable, tooLong };
TextLoad simulateFromFile();
// One batch, from the timer tick while simulationState is 1: characters up to the next carriage
// return or charactersPerBatch of them, then the picture drawn and shown. Nothing runs while the
// machine is paused. When the machine does not come back to the keyboard wait within a few emulated
// seconds (a program that reads the keyboard itself), the typing stops with a box and the batch
// returns false.
bool runSimulationBatch();
// The typing stops and the text is dropped (the window closed).
void stopSimulation();
