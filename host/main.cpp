// ddhost: the reference host on the command line. Each subcommand lives in
// its own file under host/ and is declared and dispatched here.
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "host/Cp1252.h"
#include "host/DumpCommand.h"
#include "host/InfoCommand.h"
#include "host/RegistryCommands.h"
#include "host/RunCommand.h"
#include "host/Subcommand.h"
#include "host/ValueSyntax.h"

namespace {

// The subcommands' descriptions come from CLI11 above the footer.
constexpr const char* kSubcommandsHelp =
    "Synopsis (ddhost SUBCOMMAND --help explains the options):\n"
    "  ddhost register --module PATH\n"
    "  ddhost unregister [--module PATH]\n"
    "  ddhost list\n"
    "  ddhost info [--module PATH]\n"
    "  ddhost dump [--module PATH] [--context N] [--set NAME=VALUE]... [--item NAME|ID]...\n"
    "              [--trace] [--registration] [--summary]\n"
    "  ddhost run METHOD [--module PATH] [--context N] [--set NAME=VALUE]...\n"
    "             [--device NAME=VALUE]... [--answer N]... [--abort-at N] [--flag] [--number N]\n"
    "Without --module, unregister, info, dump and run load the one registered module.\n\n"
    "The registry lives in $DTM_REGISTRY_DIR; without it in $XDG_DATA_HOME/dtm-registry,\n"
    "else in ~/.local/share/dtm-registry.\n\n";

// The first argument when it is no option and names no subcommand (CLI11
// would only say that a subcommand is required).
std::optional<std::string> unknownSubcommand(CLI::App& app, int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') return std::nullopt;
  for (CLI::App* subcommand : app.get_subcommands([](CLI::App*) { return true; })) {
    if (subcommand->check_name(argv[1])) return std::nullopt;
  }
  return argv[1];
}

// Parses the command line and runs the subcommand; the exit status.
int run(int argc, char** argv) {
  CLI::App app{"Reference host of the device's attribute-calculation module", "ddhost"};
  app.require_subcommand(1);
  app.footer(std::string(kSubcommandsHelp) + ddhost::kValueSyntaxHelp);

  ddhost::DumpOptions dumpOptions;
  CLI::App* dump = ddhost::addDumpCommand(app, dumpOptions);
  dump->get_option("--module")->required(false)->description(ddhost::kRegisteredModuleDefault);
  ddhost::InfoOptions infoOptions;
  CLI::App* info = ddhost::addInfoCommand(app, infoOptions);
  ddhost::RegistrationOptions registerOptions;
  CLI::App* registerModule = ddhost::addRegisterCommand(app, registerOptions);
  ddhost::RegistrationOptions unregisterOptions;
  CLI::App* unregisterModule = ddhost::addUnregisterCommand(app, unregisterOptions);
  CLI::App* list = ddhost::addListCommand(app);
  ddhost::RunOptions runOptions;
  CLI::App* run = ddhost::addRunCommand(app, runOptions);

  if (const std::optional<std::string> unknown = unknownSubcommand(app, argc, argv)) {
    std::cerr << "ddhost: unknown subcommand " << ddhost::fileNameToUtf8(*unknown)
              << " (see ddhost --help)\n";
    return ddhost::kExitBadInput;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::cerr << "ddhost: " << ddhost::fileNameToUtf8(error.what()) << " (see ddhost --help)\n";
    return ddhost::kExitBadInput;
  } catch (const ddhost::UsageError& error) {  // an option's value, read as it is parsed
    std::cerr << "ddhost: " << ddhost::fileNameToUtf8(error.what()) << '\n';
    return ddhost::kExitBadInput;
  }

  if (dump->parsed()) {
    const int found = ddhost::useRegisteredModuleIfNone(dumpOptions.module, std::cerr);
    if (found != ddhost::kExitSuccess) return found;
    return ddhost::runDump(dumpOptions, std::cout, std::cerr);
  }
  if (run->parsed()) {
    const int found = ddhost::useRegisteredModuleIfNone(runOptions.module, std::cerr);
    if (found != ddhost::kExitSuccess) return found;
    return ddhost::runRun(runOptions, std::cout, std::cerr);
  }
  if (info->parsed()) return ddhost::runInfo(infoOptions, std::cout, std::cerr);
  if (registerModule->parsed()) return ddhost::runRegister(registerOptions, std::cout, std::cerr);
  if (unregisterModule->parsed()) {
    return ddhost::runUnregister(unregisterOptions, std::cout, std::cerr);
  }
  if (list->parsed()) return ddhost::runList(std::cout, std::cerr);
  return ddhost::kExitBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  // Output that did not arrive is a failure too (a full disk, a closed pipe).
  return ddhost::checkOutput(run(argc, argv), std::cout, std::cerr);
}
