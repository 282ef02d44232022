#pragma once
// The printer: whatever the MO5 sends to it is appended, byte for byte, to a text file in the start
// folder. A name there that is not a regular file (a FIFO) or a file marked read-only takes nothing and
// never holds the machine; a line that cannot be written whole (a full disk) is taken back.

#include <cstdio>

constexpr const char* printerFileName = "vexmir-printer.txt";

// The open printer file, or null; closed after every carriage return so that each line reaches the disk.
extern std::FILE* printerFile;

// Service 0x11FA: appends register B to the printer file and clears the carry; leaves CC as it was when
// the file cannot be opened.
void printerByteService();
// Closes the printer file if it is open (at shut-down).
void closePrinterFile();
