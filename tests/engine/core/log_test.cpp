#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(LogCapture, KeepsTextsVerbatimWithLevels) {
    engine::LogCapture capture;
    engine::Log::Error("获取剧情场景名称集合失败，剧情名为:Nowhere");
    engine::Log::Info("当前的场景:Ep01 {not a format}");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "获取剧情场景名称集合失败，剧情名为:Nowhere"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "{not a format}"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "当前的场景"));
    EXPECT_EQ(capture.Lines().size(), 2u);
}
