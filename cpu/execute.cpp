#include "cpu/step.h"

int cpuStep() {
    return processorStep();
}
