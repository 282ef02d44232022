#pragma once
// Common ground of the persistence tests: a fresh temporary start folder, the scripted host, and the
// settings, slots and media state as at start-up.

#include <gtest/gtest.h>

#include "tests/support/fake_host.h"
#include "tests/support/folder_test.h"

class PersistTest : public FolderTest {
  protected:
    void SetUp() override;
};
