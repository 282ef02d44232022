#include "cpu/disassembler.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "cpu/memory_map.h"
#include "cpu/opcode_cycles.h"
#include "cpu/operands.h"

namespace {

// The published opcode map, row by row (the high nibble), a name per column (the low nibble), "." where
// there is no instruction, and beside it the operand kind of each column:
//   i inherent  d direct  b immediate 8  w immediate 16  r relative 8  R relative 16  x indexed
//   e extended  s SWI and its code  t register pair  p PSHS  P PULS  u PSHU  U PULU  . none
// Whether an opcode is an instruction at all, and its cycles, come from the processor's own table.
struct MapRow {
    // Sixteen words separated by one or more spaces; a "." holds the place of an empty column.
    const char* names;
    // Exactly sixteen characters, found by column number and not by scanning, so no spaces are
    // allowed here.
    const char* kinds;
};

// clang-format off
constexpr MapRow opcodeMap[3][16] = {
    {
        {"NEG BRN . COM LSR . ROR ASR ASL ROL DEC . INC TST JMP CLR",                   "dr.dd.ddddd.dddd"},
        {". . NOP SYNC . . LBRA LBSR . DAA ORCC . ANDCC SEX EXG TFR",                   "..ii..RR.ib.bitt"},
        {"BRA BRN BHI BLS BCC BCS BNE BEQ BVC BVS BPL BMI BGE BLT BGT BLE",             "rrrrrrrrrrrrrrrr"},
        {"LEAX LEAY LEAS LEAU PSHS PULS PSHU PULU . RTS ABX RTI CWAI MUL . SWI",        "xxxxpPuU.iiibi.s"},
        {"NEGA . . COMA LSRA . RORA ASRA ASLA ROLA DECA . INCA TSTA . CLRA",            "i..ii.iiiii.ii.i"},
        {"NEGB . . COMB LSRB . RORB ASRB ASLB ROLB DECB . INCB TSTB . CLRB",            "i..ii.iiiii.ii.i"},
        {"NEG . . COM LSR . ROR ASR ASL ROL DEC . INC TST JMP CLR",                     "x..xx.xxxxx.xxxx"},
        {"NEG . . COM LSR . ROR ASR ASL ROL DEC . INC TST JMP CLR",                     "e..ee.eeeee.eeee"},
        {"SUBA CMPA SBCA SUBD ANDA BITA LDA . EORA ADCA ORA ADDA CMPX BSR LDX .",       "bbbwbbb.bbbbwrw."},
        {"SUBA CMPA SBCA SUBD ANDA BITA LDA STA EORA ADCA ORA ADDA CMPX JSR LDX STX",   "dddddddddddddddd"},
        {"SUBA CMPA SBCA SUBD ANDA BITA LDA STA EORA ADCA ORA ADDA CMPX JSR LDX STX",   "xxxxxxxxxxxxxxxx"},
        {"SUBA CMPA SBCA SUBD ANDA BITA LDA STA EORA ADCA ORA ADDA CMPX JSR LDX STX",   "eeeeeeeeeeeeeeee"},
        {"SUBB CMPB SBCB ADDD ANDB BITB LDB . EORB ADCB ORB ADDB LDD . LDU .",          "bbbwbbb.bbbbw.w."},
        {"SUBB CMPB SBCB ADDD ANDB BITB LDB STB EORB ADCB ORB ADDB LDD STD LDU STU",    "dddddddddddddddd"},
        {"SUBB CMPB SBCB ADDD ANDB BITB LDB STB EORB ADCB ORB ADDB LDD STD LDU STU",    "xxxxxxxxxxxxxxxx"},
        {"SUBB CMPB SBCB ADDD ANDB BITB LDB STB EORB ADCB ORB ADDB LDD STD LDU STU",    "eeeeeeeeeeeeeeee"},
    },
    { // after 0x10
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". LBRN LBHI LBLS LBCC LBCS LBNE LBEQ LBVC LBVS LBPL LBMI LBGE LBLT LBGT LBLE", ".RRRRRRRRRRRRRRR"},
        {". . . . . . . . . . . . . . . SWI2",                                          "...............i"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . CMPD . . . . . . . . CMPY . LDY .",                                     "...w........w.w."},
        {". . . CMPD . . . . . . . . CMPY . LDY STY",                                   "...d........d.dd"},
        {". . . CMPD . . . . . . . . CMPY . LDY STY",                                   "...x........x.xx"},
        {". . . CMPD . . . . . . . . CMPY . LDY STY",                                   "...e........e.ee"},
        {". . . . . . . . . . . . . . LDS .",                                           "..............w."},
        {". . . . . . . . . . . . . . LDS STS",                                         "..............dd"},
        {". . . . . . . . . . . . . . LDS STS",                                         "..............xx"},
        {". . . . . . . . . . . . . . LDS STS",                                         "..............ee"},
    },
    { // after 0x11
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . SWI3",                                          "...............i"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . CMPU . . . . . . . . CMPS . . .",                                       "...w........w..."},
        {". . . CMPU . . . . . . . . CMPS . . .",                                       "...d........d..."},
        {". . . CMPU . . . . . . . . CMPS . . .",                                       "...x........x..."},
        {". . . CMPU . . . . . . . . CMPS . . .",                                       "...e........e..."},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
        {". . . . . . . . . . . . . . . .",                                             "................"},
    },
};
// clang-format on

constexpr OperandKind kindOf(char code) {
    // The default takes '.' and unknown letters alike. A mistyped letter beside a real name
    // therefore yields none, and the well-formed check then rejects the map at compile time.
    switch (code) {
    case 'i': return OperandKind::inherent;
    case 'd': return OperandKind::direct;
    case 'b': return OperandKind::immediate8;
    case 'w': return OperandKind::immediate16;
    case 'r': return OperandKind::relative8;
    case 'R': return OperandKind::relative16;
    case 'x': return OperandKind::indexed;
    case 'e': return OperandKind::extended;
    case 's': return OperandKind::swiCode;
    case 't': return OperandKind::registerPair;
    case 'p': return OperandKind::pushS;
    case 'P': return OperandKind::pullS;
    case 'u': return OperandKind::pushU;
    case 'U': return OperandKind::pullU;
    default: return OperandKind::none;
    }
}

// Sets the room for a name in each cell. A longer name added to the map fails the static_assert
// instead of being cut silently.
constexpr int longestMnemonic = 5;

// The name is stored in the cell itself, as the source row holds it followed by a space and not a
// zero. The extra character is the terminator, supplied by the zeroed array in ParsedMap.
struct MapCell {
    char name[longestMnemonic + 1];
    OperandKind kind;
};

struct ParsedMap {
    // Indexed by page * 256 + opcode byte: LDY immediate, 0x10 0x8E, is on page 1, row 8, column
    // 14, so 256 + 128 + 14 = cell 398.
    std::array<MapCell, 768> cells{};
    bool wellFormed = true; // 16 names and 16 kinds a row, a name exactly where a kind is
};

// Walks the names with a moving pointer and the kinds by column, so both must agree on sixteen
// columns. Errors only clear wellFormed, and the static_assert below turns that into a failed
// build.
constexpr ParsedMap parseOpcodeMap() {
    ParsedMap map;
    for (int page = 0; page < 3; ++page) {
        for (int row = 0; row < 16; ++row) {
            const char* names = opcodeMap[page][row].names;
            const char* kinds = opcodeMap[page][row].kinds;
            for (int column = 0; column < 16; ++column) {
                MapCell& cell = map.cells[page * 256 + row * 16 + column];
                while (*names == ' ')
                    ++names;
                int length = 0;
                // The length counts the whole word even when it no longer fits, so that the check
                // below can notice an overlong name; only the characters that fit are stored.
                for (; names[length] != ' ' && names[length] != '\0'; ++length)
                    if (length < longestMnemonic) cell.name[length] = names[length];
                const bool none = length == 1 && names[0] == '.';
                if (none) cell.name[0] = '\0';
                // A row of kinds that ends early stops the parse here, since reading the next
                // column would go past the end of the string.
                if (kinds[column] == '\0') {
                    map.wellFormed = false;
                    return map;
                }
                cell.kind = kindOf(kinds[column]);
                // A length of 0 means the names ran out before column 15. The last test demands
                // that "." and the kind none occur together.
                if (length == 0 || length > longestMnemonic || none != (cell.kind == OperandKind::none))
                    map.wellFormed = false;
                names += length;
            }
            while (*names == ' ')
                ++names;
            // Sixteen kinds were found to be non-zero by now, so index 16 is at worst the
            // terminator and can be read. A seventeenth name or kind fails the map.
            if (*names != '\0' || kinds[16] != '\0') map.wellFormed = false;
        }
    }
    return map;
}

// Must keep static storage: the mnemonic pointers handed out in OpcodeEntry and DisassembledLine
// point into these cells.
constexpr ParsedMap parsedMap = parseOpcodeMap();
static_assert(parsedMap.wellFormed, "each row of the opcode map has 16 names and 16 matching kinds");

// The cycle column shows two counts as one number, tens and units: the long conditional branches take 6
// cycles when they branch and 5 when they do not, RTI 15 when it pulls the whole state and 6 when it pulls
// CC and PC only.
constexpr int longBranchCycles = 65;
// Split by cycleField into 156 / 10 = 15 and 156 % 10 = 6, shown as 15/6.
constexpr int returnFromInterruptCycles = 156;

// JSR indexed: the processor counts the return address it pushes among the extra cycles, which the
// column shows for the indexed mode alone.
constexpr int returnAddressPushCycles = 2;

int shownCycles(int page, int opcodeByte) {
    if (page == 1 && opcodeByte >= 0x21 && opcodeByte <= 0x2F) return longBranchCycles;
    if (page == 0 && opcodeByte == 0x3B) return returnFromInterruptCycles;
    // The table entry carries a flag beside the count; it has to be masked off or it would be
    // shown as cycles.
    const int base = opcodeCycles[page][opcodeByte] & ~cyclesPlusExtra;
    if (page == 0 && opcodeByte == 0xAD) return base + returnAddressPushCycles;
    return base;
}

// An opcode is an instruction when the processor implements it (it has cycles) and the map names it.
std::array<OpcodeEntry, 768> buildEntries() {
    std::array<OpcodeEntry, 768> entries;
    for (int i = 0; i < 768; ++i) {
        const int page = i >> 8, opcodeByte = i & 0xFF;
        const MapCell& cell = parsedMap.cells[i];
        const bool implemented = opcodeCycles[page][opcodeByte] != 0;
        if (cell.kind == OperandKind::none || !implemented) {
            entries[i] = {"???", OperandKind::none, 0};
        } else {
            entries[i] = {cell.name, cell.kind, shownCycles(page, opcodeByte)};
        }
    }
    return entries;
}

// Register names with their commas, as the lists are built: push and pull post-bytes from bit 7 down,
// TFR and EXG codes 0 to 15.
const char* const sStackNames[8] = {"PC,", "U,", "Y,", "X,", "DP,", "B,", "A,", "CC,"};
// Differs from the S list in bit 6 alone, which names the other stack pointer: a push on U can
// save S, and the reverse. Both lists are indexed by 7 - bit.
const char* const uStackNames[8] = {"PC,", "S,", "Y,", "X,", "DP,", "B,", "A,", "CC,"};
// The comma after each name lets two names be joined directly, with the last comma dropped
// afterwards. Codes without a register show "?".
const char* const registerCodeNames[16] = {"D,", "X,", "Y,",  "U,",  "S,", "PC,", "?,", "?,",
                                           "A,", "B,", "CC,", "DP,", "?,", "?,",  "?,", "?,"};

// Forms of the indexed post-bytes with bit 7 set, by bits 4-0: '@' stands for the base register, '#' for
// the offset (or, relative to PC, the target).
struct IndexedForm {
    const char* text; // null: a post-byte the 6809 leaves undefined, shown "invalid" (no offset read)
    // How many bytes follow the post-byte. It must match what indexedAddressOf fetches for the
    // same form, or the listing would lose step with execution.
    int offsetBytes;
    bool pcRelative;
};

// The index is the low five bits of the post-byte. Bit 4 means indirect, hence the brackets
// throughout the second half.
constexpr IndexedForm indexedForms[32] = {
    {",@+", 0, false},    {",@++", 0, false},   {",-@", 0, false},   {",--@", 0, false},
    {",@", 0, false},     {"B,@", 0, false},    {"A,@", 0, false},   {nullptr, 0, false},
    {"#,@", 1, false},    {"#,@", 2, false},    {nullptr, 0, false}, {"D,@", 0, false},
    {"#,PCR", 1, true},   {"#,PCR", 2, true},   {nullptr, 0, false}, {nullptr, 0, false},
    {nullptr, 0, false},  {"[,@++]", 0, false}, {nullptr, 0, false}, {"[,--@]", 0, false},
    {"[,@]", 0, false},   {"[B,@]", 0, false},  {"[A,@]", 0, false}, {nullptr, 0, false},
    {"[#,@]", 1, false},  {"[#,@]", 2, false},  {nullptr, 0, false}, {"[D,@]", 0, false},
    {"[#,PCR]", 1, true}, {"[#,PCR]", 2, true}, {nullptr, 0, false}, {"[#]", 2, false},
};

// Same order as indexRegisters, by bits 6-5 of the post-byte.
constexpr char indexRegisterLetters[4] = {'X', 'Y', 'U', 'S'};

// Any digit count other than 2 gives four digits. The value must be non-negative and already
// within that width, as the format pads but does not cut.
std::string hex(int value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, digits == 2 ? "%02X" : "%04X", value);
    return text;
}

// Reads the instruction's bytes one after the other, keeping their hexadecimal text.
struct Reader {
    int at; // the next byte's address
    std::string bytes;

    int byte() {
        const int value = peekByte(at);
        // An instruction may run over the top of memory: after 0xFFFF the next byte comes from
        // 0x0000.
        at = (at + 1) & 0xFFFF;
        bytes += hex(value, 2);
        return value;
    }
    int word() {
        // The high byte is read in a statement of its own because C++ does not fix the order in
        // which the two sides of | are evaluated; in one expression the bytes could be swapped.
        const int high = byte();
        return (high << 8) | byte();
    }
};

// Lists the registers whose bits are set and adds one cycle to extra for each byte moved. PSHS
// with 0x86 (bits 7, 2 and 1) gives "PC,B,A" and 2 + 1 + 1 = 4; PULS with the same byte gives
// "A,B,PC".
std::string registerList(int postByte, const char* const names[8], bool fromBitZero, int& extra) {
    std::string list;
    for (int i = 0; i < 8; ++i) {
        const int bit = fromBitZero ? i : 7 - i;
        if (!(postByte & (1 << bit))) continue;
        list += names[7 - bit];
        extra += bit >= 4 ? 2 : 1; // PC, U or S, Y, X are 16 bits wide
    }
    // A post-byte of 0 names no register, and pop_back on an empty string is undefined.
    if (!list.empty()) list.pop_back();
    return list;
}

// Where the operand's number stands in the operand text, and what it is.
struct NumberSlot {
    OperandNumber kind = OperandNumber::none;
    int value = 0;
    int at = 0, length = 0;
};

// `number` ("$" and its digits) at the end of `text`, noted in the slot.
void putNumber(std::string& text, const std::string& number, OperandNumber kind, int value,
               NumberSlot& slot) {
    slot = {kind, value, int(text.size()), int(number.size())};
    text += number;
}

std::string indexedOperand(Reader& reader, int& extra, NumberSlot& slot) {
    const int post = reader.byte();
    const char reg = indexRegisterLetters[(post >> 5) & 3];
    if (!(post & 0x80)) {
        extra = fiveBitOffsetExtraCycles;
        const int offset = post & 0x1F;
        return (offset & 0x10 ? "-$" + hex(32 - offset, 2) : "$" + hex(offset, 2)) + ',' + reg;
    }
    const IndexedForm& form = indexedForms[post & 0x1F];
    extra = indexedExtraCycles[post & 0x1F];
    if (form.text == nullptr) return "invalid";
    std::string number;
    int value = 0;
    // A target relative to PC and an extended indirect address are addresses; a 16-bit offset is often
    // the address of a table, and may be named as a value.
    OperandNumber kind = OperandNumber::none;
    if (form.offsetBytes > 0) {
        value = form.offsetBytes == 1 ? reader.byte() : reader.word();
        if (form.pcRelative) {
            const int offset = form.offsetBytes == 1 ? signExtend8(value) : value;
            value = (reader.at + offset) & 0xFFFF;
        }
        const bool wide = form.pcRelative || form.offsetBytes == 2;
        number = "$" + hex(value, wide ? 4 : 2);
        const bool address = form.pcRelative || (post & 0x1F) == 0x1F;
        kind = address ? OperandNumber::address : wide ? OperandNumber::value : OperandNumber::none;
    }
    std::string text;
    for (const char* c = form.text; *c; ++c) {
        if (*c == '@') {
            text += reg;
        } else if (*c == '#') {
            putNumber(text, number, kind, value, slot);
        } else {
            text += *c;
        }
    }
    return text;
}

std::string operandText(OperandKind kind, Reader& reader, int& extra, NumberSlot& slot) {
    std::string text;
    switch (kind) {
    case OperandKind::none:
    case OperandKind::inherent: return {};
    case OperandKind::direct: {
        text = "/";
        const int low = reader.byte();
        putNumber(text, "$" + hex(low, 2), OperandNumber::directPage, low, slot);
        return text;
    }
    case OperandKind::immediate8:
    case OperandKind::swiCode: return "#$" + hex(reader.byte(), 2);
    case OperandKind::immediate16: {
        text = "#";
        const int value = reader.word();
        putNumber(text, "$" + hex(value, 4), OperandNumber::value, value, slot);
        return text;
    }
    case OperandKind::relative8: {
        const int offset = signExtend8(reader.byte());
        const int target = (reader.at + offset) & 0xFFFF;
        putNumber(text, "$" + hex(target, 4), OperandNumber::address, target, slot);
        return text;
    }
    case OperandKind::relative16: {
        const int offset = reader.word();
        const int target = (reader.at + offset) & 0xFFFF;
        putNumber(text, "$" + hex(target, 4), OperandNumber::address, target, slot);
        return text;
    }
    case OperandKind::indexed: return indexedOperand(reader, extra, slot);
    case OperandKind::extended: {
        const int address = reader.word();
        putNumber(text, "$" + hex(address, 4), OperandNumber::address, address, slot);
        return text;
    }
    case OperandKind::registerPair: {
        const int post = reader.byte();
        std::string pair = std::string(registerCodeNames[post >> 4]) + registerCodeNames[post & 0x0F];
        pair.pop_back();
        return pair;
    }
    case OperandKind::pushS: return registerList(reader.byte(), sStackNames, false, extra);
    case OperandKind::pullS: return registerList(reader.byte(), sStackNames, true, extra);
    case OperandKind::pushU: return registerList(reader.byte(), uStackNames, false, extra);
    case OperandKind::pullU: return registerList(reader.byte(), uStackNames, true, extra);
    }
    return {};
}

std::string cycleField(int cycles) {
    char text[16];
    if (cycles == 0) return "??";
    // Counts above 50 are taken as two counts in one number, 65 becoming " 6/5". A plain count,
    // extra included, must therefore not exceed 50.
    if (cycles <= 50) {
        std::snprintf(text, sizeof text, "%2i", cycles);
    } else {
        std::snprintf(text, sizeof text, "%2i/%i", cycles / 10, cycles % 10);
    }
    return text;
}

void padTo(std::string& line, size_t column) {
    if (line.size() < column) line.resize(column, ' ');
}

bool isPrefix(int opcodeByte) {
    return opcodeByte == 0x10 || opcodeByte == 0x11;
}

const std::array<OpcodeEntry, 768>& entriesTable() {
    static const std::array<OpcodeEntry, 768> entries = buildEntries();
    return entries;
}

// The line from its fields: the operand at its column, the cycles at theirs or just after a longer operand.
std::string layOut(std::string line, const char* mnemonic, const std::string& operand,
                   const std::string& cycles) {
    padTo(line, mnemonicColumn);
    line += mnemonic;
    padTo(line, operandColumn);
    line += operand;
    padTo(line, cycleColumn);
    return line + cycles;
}

} // namespace

const OpcodeEntry& opcodeEntry(int page, int opcodeByte) {
    return entriesTable()[page * 256 + (opcodeByte & 0xFF)];
}

DisassembledLine disassembleLine(int address) {
    Reader reader{address & 0xFFFF, {}};
    int page = 0;
    int opcodeByte = reader.byte();
    if (isPrefix(opcodeByte) && !isPrefix(peekByte(reader.at))) {
        page = opcodeByte == 0x10 ? 1 : 2;
        opcodeByte = reader.byte();
    }
    const OpcodeEntry& entry = opcodeEntry(page, opcodeByte);
    int extra = 0;
    NumberSlot slot;
    const std::string operand = operandText(entry.kind, reader, extra, slot);

    char start[8];
    std::snprintf(start, sizeof start, "%04X ", address & 0xFFFF);
    DisassembledLine line{start + reader.bytes, reader.at, entry.mnemonic};
    line.text =
        layOut(line.text, entry.mnemonic, operand, cycleField(entry.cycles == 0 ? 0 : entry.cycles + extra));
    line.operandLength = int(operand.size());
    line.number = slot.kind;
    line.numberValue = slot.value;
    line.numberAt = slot.at;
    line.numberLength = slot.length;
    return line;
}

std::string withNumberNamed(const DisassembledLine& line, const std::string& name) {
    if (line.number == OperandNumber::none) return line.text;
    const std::string start = line.text.substr(0, operandColumn);
    std::string operand = line.text.substr(operandColumn, size_t(line.operandLength));
    const size_t cyclesAt = std::max<size_t>(cycleColumn, operandColumn + size_t(line.operandLength));
    const std::string cycles = line.text.substr(std::min(cyclesAt, line.text.size()));
    operand.replace(size_t(line.numberAt), size_t(line.numberLength), name);
    std::string text = start + operand;
    // Past its column the cycle field keeps one blank before it (its own, when it has one).
    if (text.size() >= size_t(cycleColumn))
        return text + (cycles.empty() || cycles[0] != ' ' ? " " : "") + cycles;
    padTo(text, cycleColumn);
    return text + cycles;
}
