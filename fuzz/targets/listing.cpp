// BASIC listings: a text file mounted as the user's tape, converted to an MO5 file on a new tape beside
// it (under the first free name), whose catalogue is then listed and whose bytes are read back.
// Input: a byte choosing the listing's name (low bits) and whether its tape name is taken already
// (bit 3), then the listing.

#include "fuzz/support.h"
#include "media/tape.h"
#include "persist/media_slots.h"

namespace {

const char* const names[] = {
    "prog.txt", "PROG.TXT", "a.txt.bak", "\xC3\xA9t\xC3\xA9.txt", "un nom bien plus long que huit.txt",
    ".txt",     "x.TxT",    "p\xE9.txt"};

FuzzBytes input(int choice, const std::string& listing) {
    return joined({{uint8_t(choice)}, bytesOf(listing)});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader in(data, size);
    const int choice = in.byte();
    const std::string name = names[choice & 7];
    const FuzzBytes listing = in.rest();
    startInput();
    writeScratchFile(name, listing);
    if (choice & 8) writeScratchFile(name.substr(0, name.find('.') + 1) + "k7", {1, 2, 3});
    mediaSlots.tape = {scratchFolder(), name};
    mountTape(0);
    listTapeCatalogue();
    tapeFirstFileType();
    while (tapeImage.mounted && tapeImage.position <= tapeImage.length)
        tapeReadByteService();
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    std::string longListing;
    for (int line = 10; line < 400; line += 10)
        longListing += std::to_string(line) + " PRINT \"LIGNE " + std::to_string(line) + "\"\r\n";
    return {
        {"short", input(0, "10 PRINT \"BONJOUR\"\n20 GOTO 10\n")},
        {"long-taken", input(8 | 1, longListing)},
        {"accents", input(3, "10 REM \xC3\xA9l\xC3\xA8ve\r\n")},
        {"empty", input(2, "")},
    };
}
