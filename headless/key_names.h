#pragma once
// MO5 keys named on the command line.

#include <string>

// The matrix code of a key named by the first word of its label ("ENTREE", "A", "STOP"; letters in
// either case) or by its matrix code in hexadecimal ("0x34"); -1 when no key has that name or code.
int mo5KeyByName(const std::string& name);
