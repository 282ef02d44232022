#pragma once
// Numbers and addresses written on the command line and in scripts, read strictly: digits (or a name)
// and nothing else.

#include <cstdint>
#include <string>

// A whole number in decimal, or in hexadecimal after "0x" (or "0X"), made of digits only: no blank, no
// sign, nothing after the digits. False when it is not one, or lies outside lowest..highest.
bool parseWholeNumber(const std::string& text, int64_t lowest, int64_t highest, int64_t& number);

// An address: a name of the --symbols file, or 1 to 4 hexadecimal digits after an optional "$" or "0x",
// as parseTypedAddress reads it but with no blank around it. False for anything else.
bool parseOptionAddress(const std::string& text, int& address);
// FIRST-LAST, or one address, each as parseOptionAddress reads it; false when LAST comes before FIRST.
bool parseOptionRange(const std::string& text, int& first, int& last);
