#include "input/key_matrix.h"

#include "input/character_typing.h"
#include "input/host_key_queue.h"

namespace {
constexpr std::array<uint8_t, 256> allReleased() {
    std::array<uint8_t, 256> keys{};
    keys.fill(keyReleased);
    return keys;
}
} // namespace

std::array<uint8_t, 256> keyMatrix = allReleased();

void setMo5Key(int matrixCode, int state) {
    keyMatrix[matrixCode & 0xFF] = uint8_t(state);
}

// What was still on its way would press keys again that nothing then releases.
void releaseAllKeys() {
    keyMatrix = allReleased();
    forgetQueuedHostKeys();
    forgetTyping();
}
