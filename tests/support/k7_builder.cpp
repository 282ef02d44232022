/*
 * Builds tape images from the bottom up: appendK7Block frames one run of data, appendMo5File
 * strings such blocks into a file, and mo5MachineCode produces content that can be handed to it.
 * The append functions add to the end of the caller's buffer, so several files can follow one
 * another on a tape.
 */
#include "k7_builder.h"

#include <algorithm>

namespace {
void appendWord(K7Bytes& bytes, int word) {
    bytes.push_back(uint8_t(word >> 8));
    bytes.push_back(uint8_t(word));
}

void appendPadded(K7Bytes& bytes, const std::string& text, size_t size) {
    // Text longer than the field is cut, which keeps the header at its fixed length.
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(i < text.size() ? uint8_t(text[i]) : uint8_t(' '));
}
} // namespace

int k7Checksum(const K7Bytes& data) {
    int sum = 0;
    for (uint8_t b : data)
        sum += b;
    // The data 0x80 0x90 sums to 0x110, which gives 0xF0, and 0x110 + 0xF0 is 0x200.
    return -sum & 0xFF;
}

void appendK7Block(K7Bytes& tape, int type, const K7Bytes& data, int leader) {
    tape.insert(tape.end(), size_t(leader), 0x01);
    tape.push_back(0x3C);
    tape.push_back(0x5A);
    tape.push_back(uint8_t(type));
    // The cast wraps the length: 10 data bytes give 12, and a full block of 254 gives 256, stored
    // as 0x00.
    tape.push_back(uint8_t(data.size() + 2));
    tape.insert(tape.end(), data.begin(), data.end());
    tape.push_back(uint8_t(k7Checksum(data)));
}

K7Bytes mo5FileHeader(const std::string& name, const std::string& extension, int fileType, int mode) {
    K7Bytes header;
    appendPadded(header, name, 8);
    appendPadded(header, extension, 3);
    header.push_back(uint8_t(fileType));
    header.push_back(uint8_t(mode));
    header.push_back(uint8_t(mode));
    return header;
}

void appendMo5File(K7Bytes& tape, const std::string& name, const std::string& extension, int fileType,
                   int mode, const K7Bytes& content, int leader) {
    appendK7Block(tape, k7HeaderBlock, mo5FileHeader(name, extension, fileType, mode), leader);
    // Content of 600 bytes makes blocks of 254, 254 and 92. Empty content makes no data block, so
    // the end block directly follows the header.
    for (size_t at = 0; at < content.size(); at += k7DataPerBlock) {
        const size_t end = std::min(content.size(), at + k7DataPerBlock);
        appendK7Block(tape, k7DataBlock, K7Bytes(content.begin() + long(at), content.begin() + long(end)),
                      leader);
    }
    appendK7Block(tape, k7EndBlock, {}, leader);
}

K7Bytes mo5MachineCode(const std::vector<std::pair<int, K7Bytes>>& segments, int executionAddress) {
    K7Bytes file;
    for (const auto& [address, bytes] : segments) {
        file.push_back(0x00);
        // Only the low 16 bits of the length and the address are kept, so a segment must stay
        // below 65536 bytes.
        appendWord(file, int(bytes.size()));
        appendWord(file, address);
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    file.push_back(0xFF);
    appendWord(file, 0);
    appendWord(file, executionAddress);
    return file;
}

K7Bytes mo5MachineCode(int loadAddress, const K7Bytes& code, int executionAddress) {
    return mo5MachineCode({{loadAddress, code}}, executionAddress);
}
