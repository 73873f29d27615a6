// ddhost: the reference host on the command line (host/CommandLine.h).
#include <iostream>

#include "host/CommandLine.h"
#include "host/Subcommand.h"

int main(int argc, char** argv) {
  // Output that did not arrive is a failure too (a full disk, a closed pipe).
  return ddhost::checkOutput(ddhost::runCommandLine(argc, argv, std::cout, std::cerr), std::cout,
                             std::cerr);
}
