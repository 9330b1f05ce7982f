#include <gtest/gtest.h>

#include "engine/runtime/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; the console would only bury the failures.
    engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
