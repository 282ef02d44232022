/*
 * Describes the numeric options in one table, each row tying a name to a member of Options, its
 * range and its default. The lookups hand out rows of that table, and a caller reads or writes the
 * value through the row's member pointer. Nothing here clamps: a value has to pass optionInRange
 * before it is stored.
 */
#include "persist/option_fields.h"

// The key text is made from the member's own name, so renaming a member of Options also changes
// the name findOptionField answers to.
#define OPTION_ROW(name, minimum, maximum, defaultValue)                                                     \
    { #name, &Options::name, minimum, maximum, defaultValue, false }
// A field of this program's own, kept by name after the paths of the settings file.
#define EXTENDED_OPTION_ROW(name, minimum, maximum, defaultValue)                                            \
    { #name, &Options::name, minimum, maximum, defaultValue, true }

const OptionField optionFields[] = {
    OPTION_ROW(language, 0, 2, 0),
    OPTION_ROW(model, 0, 26, 3),
    OPTION_ROW(family, 0, 0, 0),
    OPTION_ROW(controller, 0, 6, 0),
    OPTION_ROW(memoryExpansion, 0, 15, 15),
    OPTION_ROW(processorKHz, 100, 9999, 1000),
    OPTION_ROW(stopOnInvalidOpcode, 0, 1, 0),
    OPTION_ROW(numericKeypad, 0, 3, 1),
    OPTION_ROW(joysticks, 0, 1, 1),
    OPTION_ROW(lightPen, 0, 1, 1),
    OPTION_ROW(mouse, 0, 1, 1),
    OPTION_ROW(synthesizer, 0, 1, 0),
    OPTION_ROW(sdvanInterface, 0, 1, 0),
    OPTION_ROW(sdvantInterface, 0, 1, 0),
    OPTION_ROW(cfvanInterface, 0, 1, 0),
    OPTION_ROW(cfvantInterface, 0, 1, 0),
    OPTION_ROW(tapeDevice, 0, 1, 1),
    OPTION_ROW(diskDrives, 0, 1, 1),
    OPTION_ROW(soundVolume, 0, 4, 2),
    OPTION_ROW(gamma, 0, 4, 2),
    OPTION_ROW(zoomWidth, 1, 999, 100),
    OPTION_ROW(zoomHeight, 1, 999, 100),
    OPTION_ROW(screenshotFormat, 0, 3, 1),
    EXTENDED_OPTION_ROW(keyboardMode, 0, 1, 0),
    EXTENDED_OPTION_ROW(noticesWithoutBoxes, 0, 1, 0),
    EXTENDED_OPTION_ROW(showPause, 0, 1, 0),
    EXTENDED_OPTION_ROW(keepAspectWindowed, 0, 1, 0),
    EXTENDED_OPTION_ROW(keepAspectFullScreen, 0, 1, 1),
    EXTENDED_OPTION_ROW(wholePixels, 0, 1, 0),
    EXTENDED_OPTION_ROW(smoothScaling, 0, 1, 0),
    EXTENDED_OPTION_ROW(autostart, 0, 1, 1),
};

#undef OPTION_ROW
#undef EXTENDED_OPTION_ROW

const int optionFieldCount = int(sizeof optionFields / sizeof optionFields[0]);

// The match is exact, case included; an unknown name gives null.
const OptionField* findOptionField(std::string_view name) {
    for (const OptionField& row : optionFields)
        if (name == row.name) return &row;
    return nullptr;
}

const OptionField* optionFieldOf(int32_t Options::*field) {
    for (const OptionField& row : optionFields)
        if (row.field == field) return &row;
    return nullptr;
}

// Both bounds are allowed. The value comes in as 64 bits so that it is checked before any
// narrowing: 4294967299 cut to 32 bits would be 3 and pass as a model.
bool optionInRange(const OptionField& row, int64_t value) {
    return value >= row.minimum && value <= row.maximum;
}

void setOptionDefaults() {
    for (const OptionField& row : optionFields)
        options.*row.field = row.defaultValue;
}

// Both values equal the table's defaults; the other options keep what they hold.
void forceMachineModel() {
    options.model = 3;
    options.family = 0;
}
