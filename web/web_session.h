#pragma once
// The web page's machine: started as the page opens, driven by its 10 ms timer, and handed what the user
// does on the page (files chosen or dropped, the system ROM, downloads, options). Plain C++ on the
// machine's own services; the page's script reaches it through web/browser_exports.cpp.
//
// Files live in the browser's memory file system. The start folder is the user's data folder, which
// the page keeps in the browser's storage (IndexedDB) from one visit to the next: the settings
// (vexmir.ini), the user's own mo5.rom, numbered snapshots. The files the user hands over go each into
// a folder of its own under the media folder, under their own names, for the visit only: the user has
// them.

#include <string>
#include <vector>

// The folders of the visit, each ending with '/': the files handed over, the files made for a download.
struct WebFolders {
    std::string media = "/media/";
    std::string downloads = "/tmp/";
};
extern WebFolders webFolders;

// The data folder made and entered as the start folder, the settings read, sound and joysticks opened,
// the first hard reset, the settings written (so that the About box of a first visit shows once). The
// media the settings name were the last visit's, gone with its memory: the hard reset finds none of
// them, and says nothing of it.
void startWebSession();
// One tick of the page's timer, as the desktop's: joysticks, typing, the emulation step, the warnings.
void webTick();

// The page's hard reset (what the MO5 wrote is noted first, as its write-back clears the mark).
void restartMachine();

// Where a file the user hands over is written before it is opened: a new folder in the media folder,
// and the file's own name made safe (no folder in it, no control character, never "." or "..").
std::string placeForGivenFile(const std::string& givenName);
// The name a file is kept under: `givenName` without any folder, without control characters; "file"
// when nothing usable is left.
std::string safeFileName(const std::string& givenName);
// Opens the files written at their places, as a drop on the desktop's window opens them (by extension,
// one hard reset, snapshots after it), then starts their program when `startProgram`. Files no slot
// holds any more afterwards (earlier ones replaced, an archive beside the disk it became) are removed.
int openGivenFiles(const std::vector<std::string>& paths, bool startProgram);

// The media of the page, numbered so: the ones the MO5 writes first.
enum PageMedium : int { pageTape = 0, pageDisk = 1, pageSdCard = 2, pageCartridge = 3 };

// What a file of that name is opened as, by its extension: a PageMedium, 4 for a snapshot, -1 for a
// kind the program does not open.
int givenFileKind(const std::string& name);

// The user's mo5.rom, read from `path`: when it is a usable system ROM it is kept in the start folder
// and the machine restarts on it; otherwise a box says why, naming the file by `givenName` (the name
// the user knows it by), and nothing changes.
bool installSystemRom(const std::string& path, const std::string& givenName);
// Back to the built-in firmware: the kept mo5.rom is removed and the machine restarts.
bool forgetSystemRom();
bool systemRomKept();

// What a download takes.
enum class DownloadKind { tape, disk, sdCard, snapshot, screenshot };
// Writes what the kind holds to a file and returns its path, or an empty path when there is nothing to
// download (a box said so) or it could not be written (the machine's box said why). The tape, the disk
// and the SD card are written back to their own files; the snapshot and the screenshot (a PNG in the
// screenshotFormat's size) go to a file of the downloads folder, which the caller removes once read.
std::string prepareDownload(DownloadKind kind);
// True while the tape, the disk or the SD card holds what the MO5 wrote since it was mounted or last
// downloaded, which the page would lose if it closed.
bool unsavedMedia();
// The tape, the disk or the SD card (a PageMedium) holds such work.
bool unsavedMedium(int medium);

// A new, empty tape under the first free name "tape.k7", "tape-1.k7" ... of a new folder, mounted
// with writing allowed, so that the MO5 can save on it.
bool mountNewTape();
// The write protection of the tape or the disk (a PageMedium), as the removable-media window's boxes.
void setMediumWritable(int medium, bool writable);
bool mediumWritable(int medium);
// The file name of what the slot of a PageMedium holds; empty: none.
std::string mediumName(int medium);

// An option of the settings by its field name, in its range, written to the settings file at once; the
// palette, the texts or the picture size follow it. False for an unknown name or a value out of range.
bool setWebOption(const std::string& name, int value);
int webOption(const std::string& name);

// The pointer over the picture (client coordinates, -1 -1 outside it) and the left button, for the
// light pen.
void movePointer(int x, int y);
void pressPointer(bool down);
// The size of the picture on the page, in the page's pixels, as presentPicture reports it.
void setPictureArea(int width, int height);
extern int pictureAreaWidth, pictureAreaHeight;
