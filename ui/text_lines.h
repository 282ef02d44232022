#pragma once
// Small text helpers of the files the debugger reads (symbol files, the breakpoint list) and of the
// texts typed in its fields.

#include <string>
#include <vector>

// Without the blanks (spaces, tabs, carriage returns) at either end.
std::string trimmed(const std::string& text);
// The lines of a text, each without its end of line ("\n" or "\r\n"); a last line without one counts.
std::vector<std::string> linesOf(const std::string& text);
