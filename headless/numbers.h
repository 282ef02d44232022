#pragma once
// Numbers written on the command line and in scripts, read strictly: digits and nothing else.

#include <cstdint>
#include <string>

// A whole number in decimal, or in hexadecimal after "0x" (or "0X"), made of digits only: no blank, no
// sign, nothing after the digits. False when it is not one, or lies outside lowest..highest.
bool parseWholeNumber(const std::string& text, int64_t lowest, int64_t highest, int64_t& number);
