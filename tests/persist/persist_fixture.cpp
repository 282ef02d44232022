/*
 * Gives each persistence test a fresh folder, host and machine state.
 */
#include "persist_fixture.h"

#include "persist/media_slots.h"
#include "tests/support/machine_state.h"

void PersistTest::SetUp() {
    FolderTest::SetUp();
    installFakeHost();
    resetMachineState();
    startFolder = folder;
}
