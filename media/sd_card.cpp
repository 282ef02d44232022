// The card's side of the bus: clock edges, commands and their answers, block reads and writes.

#include "media/sd_card.h"

#include <cstring>

SdCard sdCard;

namespace {

enum SdCommand : uint8_t {
    goIdle = 0x40,             // CMD0
    sendInterface = 0x48,      // CMD8
    sendCsd = 0x49,            // CMD9
    sendCid = 0x4A,            // CMD10
    stopTransmission = 0x4C,   // CMD12
    readBlock = 0x51,          // CMD17
    readMultipleBlock = 0x52,  // CMD18
    writeBlock = 0x58,         // CMD24
    sendOpCondition = 0x69,    // ACMD41
    applicationCommand = 0x77, // CMD55
    readOcr = 0x7A,            // CMD58
};

constexpr int blockSize = 512;
constexpr uint8_t startToken = 0xFE;
constexpr uint8_t idleLine = 0xFF;
constexpr uint8_t r1Ready = 0x00, r1Idle = 0x01, r1AddressError = 0x20, r1Unknown = 0xFF;

// Answer bytes counted down by the response step: a block read sends R1, one byte more, the token, 512
// bytes and two CRC bytes; CSD and CID send R1, one byte more, the token and 16 bytes.
constexpr int32_t blockReadCount = 516;
constexpr int32_t nextBlockCount = 515; // a multiple-block read's next block: token, 512 bytes, CRC
constexpr int32_t registerCount = 18;
// A block write receives the token, 512 bytes and two CRC bytes.
constexpr int32_t blockWriteCount = 515;
constexpr int32_t awaitingToken = blockWriteCount - 1;

// What each command answers first, and how many answer bytes it sends.
struct CommandAnswer {
    uint8_t command;
    uint8_t r1;
    int32_t responseCount;
    bool addressed; // the argument is the card offset of a block
};
constexpr CommandAnswer commandAnswers[] = {
    {goIdle, r1Idle, 1, false},
    {sendInterface, r1Ready, 5, false},
    {sendCsd, r1Ready, registerCount, false},
    {sendCid, r1Ready, registerCount, false},
    {stopTransmission, r1Ready, 1, false},
    {readBlock, r1Ready, blockReadCount, true},
    {readMultipleBlock, r1Ready, blockReadCount, true},
    {writeBlock, r1Ready, 1, true},
    {sendOpCondition, r1Ready, 1, false}, // r1Idle while there is no card: see executeCommand
    {applicationCommand, r1Ready, 1, false},
    {readOcr, r1Ready, 5, false},
};

// The card's registers as CMD9 and CMD10 send them after the token.
constexpr uint8_t csdRegister[16] = {0x40, 0x0E, 0x00, 0x32, 0x5B, 0x59, 0x00, 0x00,
                                     0x1E, 0xB9, 0x7F, 0x80, 0x0A, 0x40, 0x00, 0xC7};
constexpr uint8_t cidRegister[16] = {0x03, 0x00, 0x00, 0x53, 0x44, 0x43, 0x20, 0x20,
                                     0x10, 0x00, 0x43, 0x9C, 0x86, 0x00, 0xB6, 0xDF};

SdCard& card = sdCard;

uint8_t currentCommand() {
    return card.commandBytes[0];
}

int32_t commandArgument() {
    const uint8_t* b = card.commandBytes;
    return int32_t(uint32_t(b[1] & 0x7F) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 8 | b[4]);
}

void executeCommand() {
    card.commandLength = 0;
    const uint8_t command = currentCommand();
    for (const CommandAnswer& answer : commandAnswers) {
        if (answer.command != command) continue;
        card.outputByte = answer.r1;
        card.responseCount = answer.responseCount;
        if (answer.addressed) card.cardIndex = commandArgument();
        if (command == sendOpCondition && !sdCardMounted()) card.outputByte = r1Idle;
        // A block that does not lie wholly on the card is refused; its bytes are still received, and
        // none is stored.
        if (command == writeBlock && int64_t(card.cardIndex) + blockSize > card.length) {
            card.outputByte = r1AddressError;
            card.cardIndex = card.length;
        }
        return;
    }
    card.outputByte = r1Unknown;
    card.responseCount = 1;
}

// CSD and CID: n = 17 keeps R1 a byte longer, n = 16 is the token, then the 16 bytes.
void registerStep(int32_t n, const uint8_t (&bytes)[16]) {
    if (n == 17) return;
    card.outputByte = n == 16 ? startToken : bytes[15 - n];
}

// The next card byte of a block read; past the card's end the line stays as it was.
void sendCardByte() {
    if (card.cardIndex < card.length) card.outputByte = card.data[card.cardIndex++];
}

void singleBlockStep(int32_t n) {
    if (n == blockReadCount - 1) return;
    card.outputByte = idleLine;
    if (n == blockReadCount - 2) {
        card.outputByte = startToken;
    } else if (n >= 2) {
        sendCardByte();
    }
}

// As a single block, but past the card's end the last byte is sent again, and after the two CRC bytes
// the next block follows, until a stop command comes.
void multipleBlockStep(int32_t n) {
    if (n == blockReadCount - 1) return;
    if (n == blockReadCount - 2) {
        card.outputByte = startToken;
    } else if (n >= 2) {
        sendCardByte();
    } else {
        card.outputByte = idleLine;
        if (n == 0) card.responseCount = nextBlockCount;
    }
}

// One answer byte has been sent.
void responseStep() {
    const int32_t n = --card.responseCount;
    const uint8_t command = currentCommand();
    switch (command) {
    case sendCsd: registerStep(n, csdRegister); break;
    case sendCid: registerStep(n, cidRegister); break;
    case readBlock: singleBlockStep(n); break;
    case readMultipleBlock: multipleBlockStep(n); return; // it never goes idle by itself
    case writeBlock:
        if (n == 0) card.writeCount = blockWriteCount;
        break;
    case readOcr: card.outputByte = r1Ready; break;
    default: break;
    }
    if (n == 0 && card.writeCount == 0) card.idle = 1;
}

// A stop command's first byte during a multiple-block read ends the stream; its other five bytes follow
// as a command of their own, which is then answered.
void stopMultipleRead() {
    card.commandBytes[0] = stopTransmission;
    card.commandLength = 1;
    card.responseCount = 0;
    card.writeCount = 0;
    card.idle = 0;
}

// One byte of a block write received: the token first (idle bytes before it are waited through), then
// the 512 bytes stored from cardIndex while they lie on the card, then two CRC bytes.
void dataReceiveStep(uint8_t byte) {
    const int32_t n = --card.writeCount;
    if (n == awaitingToken && byte == idleLine) {
        card.writeCount = blockWriteCount;
        return;
    }
    if (n < awaitingToken && n > 1 && card.cardIndex < card.length) {
        card.data[card.cardIndex++] = byte;
        card.modified = 1;
        ++card.changes;
    }
    if (card.responseCount == 0 && card.writeCount == 0) card.idle = 1;
}

void risingEdge() {
    if (card.idle && card.dataIn == 0) {
        card.idle = 0;
        card.commandLength = 0;
        card.bitCount = 0;
    }
    card.inputByte = ((card.inputByte << 1) | card.dataIn) & 0xFF;
}

void fallingEdge() {
    if (card.idle) card.outputByte = idleLine;
    if (++card.bitCount <= 7) return;
    card.bitCount = 0;
    const uint8_t byte = uint8_t(card.inputByte);
    if (byte == stopTransmission && currentCommand() == readMultipleBlock && card.responseCount > 0) {
        stopMultipleRead();
    } else if (card.responseCount > 0) {
        responseStep();
    } else if (card.writeCount > 0) {
        dataReceiveStep(byte);
    } else if (!card.idle) {
        // The bytes an idle card sees are the line held high between commands, not commands.
        card.commandBytes[card.commandLength++] = byte;
        if (card.commandLength == sdCommandSize) executeCommand();
    }
}

} // namespace

void sdClock(int level) {
    if (level > card.clockLevel) {
        risingEdge();
    } else if (level < card.clockLevel) {
        fallingEdge();
    }
    card.clockLevel = level;
}

void resetSdProtocol() {
    card.cardIndex = 0;
    card.commandLength = 0;
    card.idle = 1;
    std::memset(card.commandBytes, 0, sizeof card.commandBytes);
    card.clockLevel = 0;
    card.bitCount = 0;
    card.outputByte = idleLine;
    card.responseCount = 0;
    card.inputByte = 0xFF;
    card.writeCount = 0;
    card.dataIn = 1;
}

void writeSdHeader(uint8_t* data) {
    std::memset(data, 0, sdHeaderSize);
    // Boot sector: one sector per cluster, one reserved sector, two allocation tables of no sectors, a
    // root directory of 16 entries; the partition entry is not valid; the signature.
    data[13] = 0x01;
    data[14] = 0x01;
    data[16] = 0x02;
    data[17] = 0x10;
    data[446] = 0xFF;
    data[510] = 0x55;
    data[511] = 0xAA;
    // Root directory: the long name "boot.sd", then the short entry BOOT.SD starting at cluster 2, the
    // first byte of the image.
    data[512] = 0x41;
    const char longName[] = {'b', 'o', 'o', 't', '.'};
    for (int i = 0; i < 5; ++i)
        data[513 + 2 * i] = uint8_t(longName[i]);
    data[523] = 0x0F;
    data[526] = 's';
    data[528] = 'd';
    data[530] = 0xFF;
    std::memcpy(data + 544, "BOOT    SD ", 11);
    data[570] = 0x02;
}
