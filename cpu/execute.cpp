#include "cpu/step.h"

int cpuStep() {
    lookForInterrupts(); // the requests and CC may have been set from outside
    return processorStep();
}
