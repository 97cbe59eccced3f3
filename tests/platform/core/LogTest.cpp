/*
 * Logs two lines while a LogCapture is alive and checks that mixed arguments join into one text
 * and that each line keeps its level.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace prowl {

TEST(Log, CaptureSeesLinesAndLevels) {
  LogCapture capture;
  Log("loaded ", 3, " objects");
  LogError("broken ", "file");
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].text, "loaded 3 objects");
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
  EXPECT_TRUE(capture.Contains("broken file"));
}

}  // namespace prowl
