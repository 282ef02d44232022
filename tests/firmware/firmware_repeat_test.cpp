// The same run twice gives the same files, byte for byte: the machine, the runner and what it writes
// depend on nothing but the steps.

#include <cstdio>
#include <string>
#include <vector>

#include "firmware_fixture.h"

TEST_F(FirmwareRunTest, TheSameRunTwiceWritesTheSameBytes) {
    const std::vector<std::string> outputs = {"shot.png",  "shot.bmp",    "ram.bin",
                                              "sound.wav", "report.json", "trace.txt"};
    const Steps steps = {"--audio",        "sound.wav",
                         "--report",       "report.json",
                         "--frames",       "30",
                         "--type",         "BEEP\\nHELP\\n",
                         "--press",        "A",
                         "--frames",       "60",
                         "--release",      "A",
                         "--trace",        "trace.txt",
                         "--frames",       "1",
                         "--trace-off",    "--screenshot",
                         "shot.png",       "--screenshot",
                         "shot.bmp",       "--dump",
                         "0:9FFF:ram.bin", "--expect-memory",
                         "2400=00"};
    std::vector<std::vector<uint8_t>> first;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(run(steps), 0) << said;
        for (size_t i = 0; i < outputs.size(); ++i) {
            const std::vector<uint8_t> bytes = readFile(outputs[i]);
            ASSERT_FALSE(bytes.empty()) << outputs[i];
            if (round == 0)
                first.push_back(bytes);
            else
                EXPECT_TRUE(bytes == first[i]) << outputs[i] << " differs";
            // Each round starts without them, as the first did.
            ASSERT_EQ(std::remove(outputs[i].c_str()), 0) << outputs[i];
        }
    }
}
