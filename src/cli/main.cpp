// tarvex-cli: the item data of a game on the command line.
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) { return tarvex::cli::RunCli(argc, argv, std::cout, std::cerr); }
