#include "host/CommandLine.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/Cp1252.h"
#include "host/DumpCommand.h"
#include "host/InfoCommand.h"
#include "host/ModuleLibrary.h"
#include "host/RegistryCommands.h"
#include "host/RunCommand.h"
#include "host/Subcommand.h"
#include "host/ValueSyntax.h"

namespace ddhost {

namespace {

// Each option means the same wherever it appears; the README quotes these.
constexpr const char* kModuleHelp = "The module's shared library; default: the registered module";
constexpr const char* kRequiredModuleHelp = "The module's shared library";
constexpr const char* kContextHelp =
    "The context value passed with every request, a decimal integer; default 0";
constexpr const char* kSetHelp =
    "A variable's value held in that context (repeatable); values never set read as integer 0";
constexpr const char* kItemHelp = "Only this item, by name or id (repeatable); default: every item";
constexpr const char* kTraceHelp =
    "Add the host calls each attribute and validity request made (\"calls\", \"valid_calls\")";
constexpr const char* kRegistrationHelp =
    "Add the calls RegisterItems made, in order (\"registration\", \"getRepository\")";
constexpr const char* kSummaryHelp =
    "Print counts instead of the items: items per kind, sets, items that got attributes, valid "
    "items; not with --trace or --registration";
constexpr const char* kMethodHelp = "The method to run, by name or id";
constexpr const char* kDeviceHelp =
    "A variable's value on the device, brought by a read command (repeatable); values never set "
    "read as integer 0";
constexpr const char* kAnswerHelp =
    "The user's answer to the next dialog (repeatable, in order; 0 once used up): acknowledge's "
    "result, the chosen list position, the value entered, a cancelled delay when not 0";
constexpr const char* kAbortAtHelp =
    "Ask for an abort from the N-th send or dialog on; 0 (the default): never";
constexpr const char* kFlagHelp =
    "Passed with the execute request: the method runs on when an abort is asked for";
constexpr const char* kNumberHelp =
    "Passed with the execute request to the method context's begin, a decimal integer; default 0";

// What each subcommand takes: the synopsis of ddhost --help, and the head of
// the subcommand's own help.
constexpr const char* kRegisterSynopsis = "  ddhost register --module PATH\n";
constexpr const char* kUnregisterSynopsis = "  ddhost unregister [--module PATH]\n";
constexpr const char* kListSynopsis = "  ddhost list\n";
constexpr const char* kInfoSynopsis = "  ddhost info [--module PATH]\n";
constexpr const char* kDumpSynopsis =
    "  ddhost dump [--module PATH] [--context N] [--set NAME=VALUE]... [--item NAME|ID]...\n"
    "              [[--trace] [--registration] | --summary]\n";
constexpr const char* kRunSynopsis =
    "  ddhost run METHOD [--module PATH] [--context N] [--set NAME=VALUE]...\n"
    "             [--device NAME=VALUE]... [--answer N]... [--abort-at N] [--flag] [--number N]\n";

constexpr const char* kRegisteredModule =
    "Without --module, unregister, info, dump and run load the one registered module.\n"
    "Flags (--trace, --flag, ...) take no value: --trace=true is refused as --trace=maybe is.\n"
    "-- ends the options: after it comes only run's METHOD, which may then start with -.\n\n";
constexpr const char* kRegistryHelp =
    "The registry lives in $DTM_REGISTRY_DIR; where that is unset or empty, in\n"
    "$XDG_DATA_HOME/dtm-registry (an absolute path), else in ~/.local/share/dtm-registry.\n\n";
// The README lists these word for word.
constexpr const char* kExitStatusHelp =
    "Exit status:\n"
    "  0  Success\n"
    "  1  The module raised an exception, or memory ran out\n"
    "  2  Bad input: a command line, name or value that ddhost refuses, a module that cannot be\n"
    "     loaded, a registry that cannot be read or changed\n"
    "  3  The output could not be written";

// The footer of ddhost --help: all of the above.
std::string mainFooter() {
  return std::string("Synopsis (ddhost SUBCOMMAND --help explains the options):\n") +
         kRegisterSynopsis + kUnregisterSynopsis + kListSynopsis + kInfoSynopsis + kDumpSynopsis +
         kRunSynopsis + kRegisteredModule + kRegistryHelp + kValueSyntaxHelp + "\n\n" +
         kExitStatusHelp;
}

// The footer of a subcommand's help: what it takes, and where the rest is.
std::string subcommandFooter(const char* synopsis, const char* rest) {
  return std::string("Synopsis:\n") + synopsis + rest;
}
constexpr const char* kRestOfHelp =
    "ddhost --help says where the registry lives and what the exit statuses mean.";
constexpr const char* kRestOfHelpWithModule =
    "Without --module, the one registered module is loaded. ddhost --help says where the\n"
    "registry lives and what the exit statuses mean.";
constexpr const char* kRestOfHelpWithValues =
    "Without --module, the one registered module is loaded. ddhost --help says where the\n"
    "registry lives, how a VALUE is written and what the exit statuses mean.";

// The value of an integer option: a decimal integer of 32 bits; UsageError,
// which the parse passes on, for anything else. `where` names subcommand and option.
std::int32_t decimalOption(const std::string& where, const std::string& text) {
  std::int32_t value = 0;
  switch (parseDecimalInteger(text, value)) {
    case IntegerText::Integer:
      return value;
    case IntegerText::OutOfRange:
      throw UsageError(where + ": " + outOfRange(quotedArgument(text), kIntegerRange));
    case IntegerText::NotDecimal:
      break;
  }
  throw UsageError(where + ": needs a decimal integer, not " + quotedArgument(text));
}

template <typename Integer>
CLI::Option* addIntegerOption(CLI::App& command, const char* name, Integer& target,
                              const char* help) {
  const std::string where = command.get_name() + " " + name;
  return command
      .add_option_function<std::string>(
          name, [&target, where](const std::string& text) { target = decimalOption(where, text); },
          help)
      ->type_name("N");
}

CLI::Option* addModuleOption(CLI::App& command, std::string& module, const char* help) {
  return command.add_option("--module", module, help)->type_name("PATH");
}

CLI::Option* addRepeatable(CLI::App& command, const char* name, std::vector<std::string>& values,
                           const char* typeName, const char* help) {
  return command.add_option(name, values, help)->type_name(typeName)->allow_extra_args(false);
}

// `footer` ends the subcommand's help.
CLI::App* addSubcommand(CLI::App& app, const char* name, const char* description,
                        const std::string& footer) {
  CLI::App* command = app.add_subcommand(name, description);
  command->footer(footer);
  // Unexpected arguments are left over, and said in ddhost's words.
  command->allow_extras();
  return command;
}

// The options of every subcommand, as the parse fills them.
struct Options {
  DumpOptions dump;
  RunOptions run;
  InfoOptions info;
  RegistrationOptions registerModule;
  RegistrationOptions unregisterModule;
};

struct Subcommands {
  CLI::App* dump;
  CLI::App* run;
  CLI::Option* method;  // run's METHOD
  CLI::App* info;
  CLI::App* registerModule;
  CLI::App* unregisterModule;
  CLI::App* list;
};

CLI::App* addDump(CLI::App& app, DumpOptions& options) {
  CLI::App* command = addSubcommand(
      app, "dump",
      "Load a module and print its items' attributes and validity, or a summary, as JSON",
      subcommandFooter(kDumpSynopsis, kRestOfHelpWithValues));
  addModuleOption(*command, options.module, kModuleHelp);
  addIntegerOption(*command, "--context", options.context, kContextHelp);
  addRepeatable(*command, "--set", options.values, "NAME=VALUE", kSetHelp);
  addRepeatable(*command, "--item", options.items, "NAME|ID", kItemHelp);
  command->add_flag("--trace", options.trace, kTraceHelp);
  command->add_flag("--registration", options.registration, kRegistrationHelp);
  command->add_flag("--summary", options.summary, kSummaryHelp);
  return command;
}

CLI::App* addRun(CLI::App& app, RunOptions& options, CLI::Option*& method) {
  CLI::App* command = addSubcommand(
      app, "run",
      "Load a module, run one method with scripted answers and print what it did as JSON",
      subcommandFooter(kRunSynopsis, kRestOfHelpWithValues));
  method = command->add_option("METHOD", options.method, kMethodHelp)->type_name("")->required();
  addModuleOption(*command, options.module, kModuleHelp);
  addIntegerOption(*command, "--context", options.context, kContextHelp);
  addRepeatable(*command, "--set", options.values, "NAME=VALUE", kSetHelp);
  addRepeatable(*command, "--device", options.deviceValues, "NAME=VALUE", kDeviceHelp);
  command
      ->add_option_function<std::vector<std::string>>(
          "--answer",
          [&options](const std::vector<std::string>& texts) {
            for (const std::string& text : texts) {
              options.answers.push_back(decimalOption("run --answer", text));
            }
          },
          kAnswerHelp)
      ->type_name("N")
      ->allow_extra_args(false);
  command
      ->add_option_function<std::string>(
          "--abort-at",
          [&options](const std::string& text) {
            options.abortAt = decimalOption("run --abort-at", text);
            if (options.abortAt < 0) {
              throw UsageError("run --abort-at: needs a count of 0 or more, not " +
                               quotedArgument(text));
            }
          },
          kAbortAtHelp)
      ->type_name("N");
  command->add_flag("--flag", options.flag, kFlagHelp);
  addIntegerOption(*command, "--number", options.number, kNumberHelp);
  return command;
}

Subcommands addSubcommands(CLI::App& app, Options& options) {
  Subcommands commands{};
  commands.registerModule = addSubcommand(
      app, "register", "Load a module and let it register its device type (DllRegisterServer)",
      subcommandFooter(kRegisterSynopsis, kRestOfHelp));
  addModuleOption(*commands.registerModule, options.registerModule.module, kRequiredModuleHelp);
  commands.unregisterModule = addSubcommand(
      app, "unregister", "Load a module and let it remove its device type (DllUnregisterServer)",
      subcommandFooter(kUnregisterSynopsis, kRestOfHelpWithModule));
  addModuleOption(*commands.unregisterModule, options.unregisterModule.module, kModuleHelp);
  commands.list =
      addSubcommand(app, "list", "Print the registered device types and their values as JSON",
                    subcommandFooter(kListSynopsis, kRestOfHelp));
  commands.info = addSubcommand(
      app, "info", "Load a module and print its module-information object's answers as JSON",
      subcommandFooter(kInfoSynopsis, kRestOfHelpWithModule));
  addModuleOption(*commands.info, options.info.module, kModuleHelp);
  commands.dump = addDump(app, options.dump);
  commands.run = addRun(app, options.run, commands.method);
  return commands;
}

// A command line that ddhost refuses, in its own words.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The option a message of the command-line library starts with, if any.
std::string optionNamed(const CLI::Error& error) {
  const std::string_view text = error.what();
  if (!text.starts_with('-')) return {};
  return std::string(text.substr(0, text.find_first_of(": ")));
}

// A parse error of the library in ddhost's words; `where` is the subcommand.
std::string inOwnWords(const CLI::ParseError& error, const std::string& where) {
  const std::string option = optionNamed(error);
  const std::string at = where.empty() ? option : option.empty() ? where : where + " " + option;
  const std::string_view text = error.what();
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && !option.empty()) {
    const bool missing = text.find("missing") != std::string_view::npos ||
                         text.find("At least") != std::string_view::npos;
    return at + (missing ? ": needs a value" : ": may be given once");
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error)) {  // the method of run
    return (where.empty() ? "" : where + ": ") + std::string(text);
  }
  return (at.empty() ? "" : at + ": ") + "cannot be read: " + std::string(text);
}

// The option of `command` called `name` ("--trace", "-h"), else null. Memory
// that runs out while it looks is thrown, as everywhere in the parse (the
// library's own lookup ends the program then).
const CLI::Option* findOption(const CLI::App& command, const std::string& name) {
  for (const CLI::Option* option : command.get_options()) {
    if (option->check_name(name)) return option;
  }
  return nullptr;
}

// What the command-line library is given in place of a "++" that is no
// option's value: it would end the subcommand there and hand the rest to the
// whole command line, where ddhost takes "++" as a word like any other. No
// argument can hold this one, for its zero byte.
const std::string kPlusPlus("++\0", 3);

// The arguments of `command` (the subcommand named, else the whole command
// line) as the library is to parse them, and where the options end (the
// index of the "--" that ends them, else the count of arguments). A flag is
// given alone: the library would also take "--trace=false" (and turn the flag
// off), "--trace=0" or "--summary=yes". "--opt=" is an empty value, as
// "--opt ''" is (the library would take the next argument). The argument
// after an option that takes a value, given without one, is that value,
// whatever it looks like (--module -h=x/module.so, --module --), as the
// parse takes it.
struct LibraryArguments {
  std::vector<std::string> arguments;
  std::size_t end = 0;
};

LibraryArguments libraryArguments(const CLI::App& command, const std::string& where,
                                  const std::vector<std::string_view>& arguments) {
  LibraryArguments result{{}, arguments.size()};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--") {
      result.end = i;
      break;
    }
    result.arguments.emplace_back(argument == "++" ? kPlusPlus : argument);
    if (!argument.starts_with('-')) continue;
    const std::size_t equals = argument.find('=');
    const std::string name(argument.substr(0, equals));
    const CLI::Option* option = findOption(command, name);
    if (option == nullptr) continue;
    if (option->get_expected_max() == 0) {
      if (equals == std::string_view::npos) continue;
      throw CommandLineError((where.empty() ? "" : where + " ") + name + ": takes no value, not " +
                             quotedArgument(argument.substr(equals + 1)));
    }
    if (equals + 1 == argument.size()) {
      result.arguments.back() = name;
      result.arguments.emplace_back();
    } else if (equals == std::string_view::npos && i + 1 < arguments.size()) {
      result.arguments.emplace_back(arguments[++i]);
    }
  }
  return result;
}

// An argument as the user gave it: "++" again where the library was given kPlusPlus.
std::string asGiven(const std::string& argument) { return argument == kPlusPlus ? "++" : argument; }

// What the parse leaves that ddhost checks itself, in the order a reader meets
// it; `operands` is what follows "--" that no subcommand takes, and
// `methodMissing` says that run was given no METHOD.
void checkParsed(const CLI::App& app, const Subcommands& commands, const Options& options,
                 const std::vector<std::string_view>& operands, bool methodMissing) {
  for (const CLI::App* command : app.get_subcommands()) {
    const std::vector<std::string> extras = command->remaining();
    if (!extras.empty()) {
      throw CommandLineError(command->get_name() + ": unexpected argument " +
                             quotedArgument(asGiven(extras.front())));
    }
    if (command == commands.run && methodMissing) throw CommandLineError("run: METHOD is required");
    // An empty --module is a slip (an empty shell variable), never the registered module.
    const CLI::Option* module = command->get_option_no_throw("--module");
    if (module != nullptr && module->count() > 0 && module->as<std::string>().empty()) {
      throw CommandLineError(command->get_name() + " --module: needs a path, not \"\"");
    }
  }
  if (!operands.empty()) {
    throw CommandLineError(app.get_subcommands().front()->get_name() + ": unexpected argument " +
                           quotedArgument(operands.front()));
  }
  if (commands.registerModule->parsed() && options.registerModule.module.empty()) {
    throw CommandLineError("register: --module PATH is required");
  }
  const DumpOptions& dump = options.dump;
  if (commands.dump->parsed() && dump.summary && (dump.trace || dump.registration)) {
    throw CommandLineError(std::string("dump --summary: cannot be combined with ") +
                           (dump.trace ? "--trace" : "--registration"));
  }
}

int runChosen(const Subcommands& commands, Options& options, std::ostream& out, std::ostream& err) {
  // Those that load a module: without --module, the registered one.
  const auto withModule = [&](const CLI::App& command, std::string& module, const auto& run) {
    const int found = useRegisteredModuleIfNone(module, command.get_name(), err);
    return found == kExitSuccess ? run() : found;
  };
  if (commands.dump->parsed()) {
    return withModule(*commands.dump, options.dump.module,
                      [&] { return runDump(options.dump, out, err); });
  }
  if (commands.run->parsed()) {
    return withModule(*commands.run, options.run.module,
                      [&] { return runRun(options.run, out, err); });
  }
  if (commands.info->parsed()) {
    return withModule(*commands.info, options.info.module,
                      [&] { return runInfo(options.info, out, err); });
  }
  if (commands.registerModule->parsed()) return runRegister(options.registerModule, out, err);
  if (commands.unregisterModule->parsed()) {
    return withModule(*commands.unregisterModule, options.unregisterModule.module,
                      [&] { return runUnregister(options.unregisterModule, out, err); });
  }
  if (commands.list->parsed()) return runList(out, err);
  return kExitBadInput;
}

// Runs the subcommand `app` parsed; a module that cannot be loaded is named
// with the subcommand, and the option when the path came from it.
int runSubcommand(const CLI::App& app, const Subcommands& commands, Options& options,
                  std::ostream& out, std::ostream& err) {
  const CLI::App& chosen = *app.get_subcommands().front();
  const CLI::Option* module = chosen.get_option_no_throw("--module");
  const std::string where =
      chosen.get_name() + (module != nullptr && module->count() > 0 ? " --module" : "");
  try {
    return runChosen(commands, options, out, err);
  } catch (const ModuleLoadError& error) {
    err << messageLine(where + ": " + error.what());
    return kExitBadInput;
  }
}

// The subcommand argv names, empty when it names none.
std::string subcommandNamed(const CLI::App& app, int argc, const char* const* argv) {
  if (argc < 2 || argv[1][0] == '-') return {};
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
    if (command->check_name(argv[1])) return argv[1];
  }
  return {};
}

int refused(const std::string& message, const std::string& subcommand, std::ostream& err) {
  const std::string help =
      subcommand.empty() ? "ddhost --help" : "ddhost " + subcommand + " --help";
  err << messageLine(message + " (see " + help + ")");
  return kExitBadInput;
}

// Makes run's METHOD required again when it leaves, also when the parse
// throws: the help, shown from there, says so. While the library parses,
// METHOD is not required: ddhost says so itself, once every argument is
// known (an unknown option where METHOD would be is named instead).
struct MethodRequiredAgain {
  CLI::Option* method;
  ~MethodRequiredAgain() { method->required(); }
};

int parseAndRun(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Reference host of the device's attribute-calculation module", "ddhost"};
  app.footer(mainFooter());
  app.set_version_flag("--version", std::string("ddhost ") + DDHOST_VERSION,
                       "Print ddhost's version and exit");
  app.allow_extras();
  // One subcommand a command line: another's name after it is an argument
  // like any other (the library would run that one as well, or instead).
  app.require_subcommand(0, 1);
  Options options;
  const Subcommands commands = addSubcommands(app, options);

  const std::string subcommand = subcommandNamed(app, argc, argv);
  try {
    if (subcommand.empty() && argc >= 2 && argv[1][0] != '-') {
      throw CommandLineError("unknown subcommand " + quotedArgument(argv[1]));
    }
    const CLI::App& named = subcommand.empty() ? app : *app.get_subcommand(subcommand);
    const int first = std::min(argc, subcommand.empty() ? 1 : 2);
    const std::vector<std::string_view> arguments(argv + first, argv + argc);
    LibraryArguments parsed = libraryArguments(named, subcommand, arguments);
    // After a subcommand's "--" nothing is an option or a subcommand: the
    // library sees what comes before it alone (it would hand the rest back to
    // the whole command line), and run's METHOD may come from the rest.
    std::vector<std::string_view> operands;
    if (subcommand.empty()) {
      // No option of its own takes a value: the library sees all as given,
      // "--" too, and what it does not take is named.
      parsed.arguments.assign(arguments.begin(), arguments.end());
    } else {
      parsed.arguments.insert(parsed.arguments.begin(), subcommand);
      if (parsed.end < arguments.size()) {
        operands.assign(arguments.begin() + static_cast<std::ptrdiff_t>(parsed.end) + 1,
                        arguments.end());
      }
    }
    {
      const MethodRequiredAgain again{commands.method};
      commands.method->required(false);
      std::reverse(parsed.arguments.begin(), parsed.arguments.end());  // as the library takes them
      app.parse(parsed.arguments);
    }
    options.run.method = asGiven(options.run.method);
    // run's METHOD, when none comes before "--", is the first that follows.
    bool methodMissing = &named == commands.run && commands.method->count() == 0;
    if (methodMissing && !operands.empty()) {
      options.run.method = operands.front();
      operands.erase(operands.begin());
      methodMissing = false;
    }
    if (!app.remaining().empty()) {
      throw CommandLineError("unexpected argument " +
                             quotedArgument(asGiven(app.remaining().front())));
    }
    if (app.get_subcommands().empty()) {
      throw CommandLineError(
          "a subcommand is required: register, unregister, list, info, dump or run");
    }
    checkParsed(app, commands, options, operands, methodMissing);
  } catch (const CLI::Success& done) {  // --help, --version
    return app.exit(done, out, err);
  } catch (const CLI::ParseError& error) {
    return refused(inOwnWords(error, subcommand), subcommand, err);
  } catch (const CommandLineError& error) {
    return refused(error.what(), subcommand, err);
  } catch (const UsageError& error) {  // an option's value, read as it is parsed
    err << messageLine(error.what());
    return kExitBadInput;
  }
  return runSubcommand(app, commands, options, out, err);
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  OutputFailureRecorder recorder(out);
  try {
    return parseAndRun(argc, argv, out, err);
  } catch (const std::bad_alloc&) {
    err << "ddhost: out of memory\n";
  } catch (const std::exception& error) {
    err << messageLine(error.what());
  }
  return kExitModuleFailed;
}

}  // namespace ddhost
