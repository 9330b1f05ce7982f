/*
 * Runs the game headless unless parsing the options yields an exit code.
 */
#include <iostream>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
    return app::RunHeadless(options);
}
