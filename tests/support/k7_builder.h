#pragma once
// K7 images for tests, built as the MO5 monitor writes them: blocks (leader, synchronisation, type,
// length, data, checksum), whole files (header block, data blocks, end block), and the content of a
// machine-language file (loadable segments and the execution address).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using K7Bytes = std::vector<uint8_t>;

// Block types.
constexpr int k7HeaderBlock = 0x00;
constexpr int k7DataBlock = 0x01;
constexpr int k7EndBlock = 0xFF;
// File types and modes of a file header.
constexpr int mo5BasicFile = 0x00;
constexpr int mo5DataFile = 0x01;
constexpr int mo5MachineCodeFile = 0x02;
constexpr int mo5BinaryMode = 0x00;
constexpr int mo5TextMode = 0xFF;

constexpr int k7LeaderLength = 15;
constexpr size_t k7DataPerBlock = 254;

// The byte that makes the sum of `data` and itself a multiple of 256.
int k7Checksum(const K7Bytes& data);
// Appends one block: `leader` bytes 0x01, 0x3C 0x5A, the type, the length byte (data + 2, modulo 256),
// the data and its checksum.
void appendK7Block(K7Bytes& tape, int type, const K7Bytes& data, int leader = k7LeaderLength);
// The 14 data bytes of a file header block: name (8) and extension (3) padded with blanks, file type,
// mode, and the mode repeated.
K7Bytes mo5FileHeader(const std::string& name, const std::string& extension, int fileType, int mode);
// Appends a whole file: its header block, its content in blocks of 254 bytes, the end block.
void appendMo5File(K7Bytes& tape, const std::string& name, const std::string& extension, int fileType,
                   int mode, const K7Bytes& content, int leader = k7LeaderLength);

// A machine-language file's content: for each segment 0x00, its length and its load address (big-endian
// words) and its bytes; then 0xFF, 0x0000 and the execution address.
K7Bytes mo5MachineCode(const std::vector<std::pair<int, K7Bytes>>& segments, int executionAddress);
K7Bytes mo5MachineCode(int loadAddress, const K7Bytes& code, int executionAddress);
