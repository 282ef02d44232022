/*
 * Bit-bangs bytes over the card's lines; every helper here ends in sdExchange, so receiving also
 * means sending.
 */
#include "tests/support/sd_bus.h"

#include "media/sd_card.h"

int sdExchange(int out) {
    int in = 0;
    for (int bit = 7; bit >= 0; --bit) {
        // The outgoing bit must be on the line before the clock rises.
        sdSetDataIn((out >> bit) & 1);
        in = in << 1 | sdDataOut();
        sdClock(1);
        sdClock(0);
    }
    return in;
}

std::vector<int> sdReceive(int count) {
    std::vector<int> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(sdExchange(0xFF));
    return bytes;
}

std::vector<int> sdSend(const std::vector<int>& bytes) {
    std::vector<int> received;
    for (int b : bytes)
        received.push_back(sdExchange(b));
    return received;
}

int sdCommand(int command, uint32_t argument, int crc) {
    sdSend({command, int(argument >> 24), int(argument >> 16 & 0xFF), int(argument >> 8 & 0xFF),
            int(argument & 0xFF), crc});
    // Idle bytes keep the clock running while the card prepares its answer.
    for (int i = 0; i < 8; ++i) {
        const int answer = sdExchange(0xFF);
        if ((answer & 0x80) == 0) return answer;
    }
    return 0xFF;
}
