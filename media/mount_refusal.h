#pragma once
// Why the last mount of a medium left its slot empty. The mount has told the user already, in a box in
// the user's language; the record is for the headless runner, which stops a run whose media were
// refused and says why in a line of its own.

#include "persist/media_slots.h"
#include "persist/regular_file.h"

enum class MountRefusal {
    none,         // mounted, or nothing named
    missing,      // no file of that name
    notRegular,   // a folder, a FIFO, a device
    unreadable,   // there, but it could not be read
    tooLarge,     // larger than the medium can hold
    empty,        // nothing in it, where something is needed (a cartridge)
    incompatible, // read, but made for another machine
    unwritable,   // what the mount must write (a converted listing's tape) has nowhere to go
    unconverted,  // an archive that could not be turned into an image (a disk's .sap)
    pathTooLong,  // longer than the settings and snapshots can keep
    inUse,        // another program holds the file's lock for writing (an SD card, always written)
    otherKind,    // plainly a file of another kind (media/file_kind.h says which)
};

// By slot number (slotTape, slotDisk, slotCartridge, slotSd); each mount sets its own.
extern MountRefusal mountRefusals[slotSd + 1];

// The refusal for a file that could not be opened.
MountRefusal refusalOf(FileCheck why);
