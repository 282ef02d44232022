#pragma once
// The 16 branch conditions by the low nibble of the opcode (BRA, BRN, BHI, BLS, BCC, BCS, BNE, BEQ, BVC,
// BVS, BPL, BMI, BGE, BLT, BGT, BLE), for the short and the long branches alike. They depend on N Z V C
// only, so a table of 16 masks, one per flag combination, answers them with one load.

#include <cstdint>

#include "cpu/cpu6809.h"

constexpr uint16_t branchConditionMask(int nzvc) {
    const bool n = nzvc & ccN, z = nzvc & ccZ, v = nzvc & ccV, c = nzvc & ccC;
    const bool holds[16] = {true, false, !c && !z, c || z, !c,     c,      !z,           z,
                            !v,   v,     !n,       n,      n == v, n != v, !z && n == v, z || n != v};
    uint16_t mask = 0;
    for (int i = 0; i < 16; ++i)
        mask |= uint16_t(holds[i] << i);
    return mask;
}

inline constexpr uint16_t branchConditionMasks[16] = {
    branchConditionMask(0),  branchConditionMask(1),  branchConditionMask(2),  branchConditionMask(3),
    branchConditionMask(4),  branchConditionMask(5),  branchConditionMask(6),  branchConditionMask(7),
    branchConditionMask(8),  branchConditionMask(9),  branchConditionMask(10), branchConditionMask(11),
    branchConditionMask(12), branchConditionMask(13), branchConditionMask(14), branchConditionMask(15),
};

// Whether the branch whose opcode ends in `condition` (0..15) is taken with the current flags.
[[gnu::always_inline]] inline bool branchTaken(int condition) {
    return (branchConditionMasks[cpu.CC & 0x0F] >> condition) & 1;
}
