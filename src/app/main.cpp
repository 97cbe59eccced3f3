// The prowl executable (docs/runner.md).

#include <iostream>

#include "app/Runner.h"

int main(int argc, char** argv) { return prowl::RunProwl(argc, argv, std::cout, std::cerr); }
