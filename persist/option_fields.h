#pragma once
// Every Options field with its name, range and default, one row each. The settings file, the runner's
// --option NAME=VALUE and the range checks all go through this table. The fields of the machine's own
// settings record have their place in the settings file's header; the `extended` ones, which this
// program adds, are kept by name after the file's paths (persist/settings.h).

#include <cstdint>
#include <string_view>

#include "persist/options.h"

struct OptionField {
    const char* name; // as in the Options record
    int32_t Options::*field;
    int32_t minimum;
    int32_t maximum;
    int32_t defaultValue;
    bool extended = false; // kept after the paths of the settings file, not in its header
};

extern const OptionField optionFields[];
extern const int optionFieldCount;

// The row of a field name, or null when there is none.
const OptionField* findOptionField(std::string_view name);
// The row of a field, or null for a member that is not in the table.
const OptionField* optionFieldOf(int32_t Options::*field);
// True when the value lies in the field's range.
bool optionInRange(const OptionField& row, int64_t value);
// Every field back to its default.
void setOptionDefaults();
// The values this machine always has: model 3 (MO5) and family 0 (MO).
void forceMachineModel();
