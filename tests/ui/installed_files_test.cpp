// The About box's project page is the README installed beside the program, found from the program's
// folder; a program that was not installed has none.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "../support/folder_test.h"
#include "ui/installed_files.h"

namespace {

class InstalledFiles : public FolderTest {};

} // namespace

TEST_F(InstalledFiles, TheReadmeIsInTheDocumentationFolderOfThePrefix) {
    ASSERT_EQ(mkdir(pathOf("bin").c_str(), 0700), 0);
    EXPECT_EQ(installedReadme(pathOf("bin/")), ""); // nothing installed yet
    for (const char* part : {"share", "share/doc", "share/doc/vexmir"})
        ASSERT_EQ(mkdir(pathOf(part).c_str(), 0700), 0);
    ASSERT_EQ(mkdir(pathOf("share/doc/vexmir/README.md").c_str(), 0700), 0); // a folder is no README
    EXPECT_EQ(installedReadme(pathOf("bin/")), "");
    ASSERT_EQ(rmdir(pathOf("share/doc/vexmir/README.md").c_str()), 0);
    writeText(pathOf("share/doc/vexmir/README.md"), "# VEXMIR\n");
    EXPECT_EQ(installedReadme(pathOf("bin/")), pathOf("share/doc/vexmir/README.md"));
    EXPECT_EQ(installedReadme(""), "");
}

// The tests run where they were built, where nothing is installed.
TEST_F(InstalledFiles, AProgramRunFromItsBuildFolderHasNone) {
    EXPECT_EQ(installedReadme(), "");
}
