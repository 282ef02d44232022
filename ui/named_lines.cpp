/*
 * Looks up numbers from listings, dumps and registers in the loaded symbols and puts the names
 * found into the text shown. namedDisassembly passes a disassembled line through namedText, which
 * falls back to the line's own text when no name is found. labelLine and isLabelLine share one
 * format, five spaces, the name and a colon, so they must change together.
 */
#include "ui/named_lines.h"

#include <cstdio>

#include "cpu/cpu6809.h"
#include "ui/symbols.h"

namespace {

constexpr int bytesPerDumpLine = 16;

} // namespace

std::string namedText(const DisassembledLine& line) {
    if (symbols.symbols.empty()) return line.text;
    std::string name;
    switch (line.number) {
    case OperandNumber::none: break;
    case OperandNumber::address: name = addressName(line.numberValue); break;
    // The operand holds only the low byte, so DP supplies the high one: DP $20 with operand $45
    // looks up $2045.
    case OperandNumber::directPage: name = addressName(((cpu.DP & 0xFF) << 8) | line.numberValue); break;
    case OperandNumber::value:
        if (const Symbol* label = labelAt(line.numberValue)) name = label->name;
        break;
    }
    return name.empty() ? line.text : withNumberNamed(line, name);
}

DisassembledLine namedDisassembly(int address) {
    DisassembledLine line = disassembleLine(address);
    line.text = namedText(line);
    return line;
}

std::string labelLine(int address) {
    const Symbol* label = labelAt(address);
    return label ? "     " + label->name + ":" : std::string();
}

bool isLabelLine(const std::string& line) {
    // The size test comes first because back() must not be called on an empty string.
    return line.size() > 5 && line.compare(0, 5, "     ") == 0 && line.back() == ':';
}

std::string dumpLineNames(int address) {
    std::string names;
    for (int i = 0; i < bytesPerDumpLine; ++i) {
        // The mask wraps the line at the top of memory: from $FFF8, the ninth byte is looked up at
        // $0000.
        const Symbol* symbol = symbolAt((address + i) & 0xFFFF);
        if (symbol == nullptr) continue;
        if (!names.empty()) names += ' ';
        if (i > 0) names += "+" + std::to_string(i) + ":";
        names += symbol->name;
    }
    return names;
}

std::string registerNames() {
    if (symbols.symbols.empty()) return {};
    const struct {
        const char* label;
        int value;
    } registers[] = {{"PC", cpu.PC}, {"X", cpu.X}, {"Y", cpu.Y}, {"U", cpu.U}, {"S", cpu.S}};
    std::string text;
    for (const auto& r : registers) {
        // A register at 0 more likely holds a count or nothing than the address 0.
        const std::string name = r.value != 0 ? addressName(r.value) : std::string();
        if (name.empty()) continue;
        if (!text.empty()) text += "  ";
        text += std::string(r.label) + "=" + name;
    }
    return text;
}
