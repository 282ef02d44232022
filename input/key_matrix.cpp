#include "input/key_matrix.h"

namespace {
constexpr std::array<uint8_t, 256> allReleased() {
    std::array<uint8_t, 256> keys{};
    keys.fill(keyReleased);
    return keys;
}
} // namespace

std::array<uint8_t, 256> keyMatrix = allReleased();

void setMo5Key(int matrixCode, int state) { keyMatrix[matrixCode & 0xFF] = uint8_t(state); }

void releaseAllKeys() { keyMatrix = allReleased(); }
