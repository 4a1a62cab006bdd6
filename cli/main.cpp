/*
 * Entry point of the command-line program. It builds one table of commands, picks the entry whose
 * name equals the first word, and runs it with the remaining words and the standard streams. The
 * usage text is printed from the same table, in table order. The command's status, with std::cout
 * and std::cerr, goes through checkOutput, whose result becomes the exit status.
 */
#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/output_status.h"
#include "cli/setting_command.h"

#include <cerrno>
#include <iostream>
#include <string_view>

namespace {

using nuvra::cli::CommandEntry;

std::vector<CommandEntry> allCommands()
{
    std::vector<CommandEntry> commands{
        {"number", nuvra::cli::runNumberCommand,
         "  number TEXT                 the number text of TEXT's leading number\n"},
        {"keys", nuvra::cli::runKeysCommand,
         "  keys [--rpn] [--decimals 0|2|4|9] [--grouping] [--json] KEYS\n"
         "                              the display after typing KEYS into a fresh calculator\n"},
        {"setting", nuvra::cli::runSettingCommand,
         "  setting APPLICATION SECTION KEY [VALUE]\n"
         "                              read or write one setting\n"},
        {"feed", nuvra::cli::runFeedCommand,
         "  feed FEEDTEXT VERSION BUILD  the update check of an update feed page against an\n"
         "                              installed release; stores nothing\n"},
        {"plot", nuvra::cli::runPlotCommand,
         "  plot [--xmin A --xmax B --ymin C --ymax D --xscale E --yscale F] [--size N]\n"
         "       [--format png|svg] EQUATION... OUT.png|OUT.svg|-\n"
         "                              the equations y = f(x) on one plane, written to OUT\n"
         "                              (- for standard output)\n"},
    };
    // The science commands and then the tool commands follow the five built-in entries. Lookup
    // takes the first entry with a matching name, so a later entry with a repeated name would
    // never run.
    for (auto group : {nuvra::cli::scienceCommands(), nuvra::cli::toolCommands()})
        commands.insert(commands.end(), group.begin(), group.end());
    return commands;
}

void printUsage(std::ostream& out, const std::vector<CommandEntry>& commands)
{
    out << "usage: nuvra-cli COMMAND ARGUMENTS\ncommands:\n";
    for (const CommandEntry& command : commands)
        out << command.usage;
    out << "Give - as the last argument to take one input per line from standard input\n"
           "(all but plot).\n";
}

int runCommandLine(int argc, char** argv)
{
    const std::vector<CommandEntry> commands = allCommands();
    if (argc < 2) {
        printUsage(std::cerr, commands);
        return nuvra::cli::kUsageError;
    }
    const std::string_view name = argv[1];
    // The program name and the command name are both dropped, so for "nuvra-cli keys" alone this
    // vector is empty.
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const CommandEntry& command : commands) {
        if (command.name == name)
            return command.run(args, std::cin, std::cout, std::cerr);
    }
    // Help is tested only after the table lookup, so a command named "help" would run instead.
    // Help prints to standard output with status 0, while a missing or unknown command prints to
    // standard error with kUsageError.
    if (name == "--help" || name == "help") {
        printUsage(std::cout, commands);
        return 0;
    }
    printUsage(std::cerr, commands);
    return nuvra::cli::kUsageError;
}

} // namespace

int main(int argc, char** argv)
{
    errno = 0;
    const int status = runCommandLine(argc, argv);
    return nuvra::cli::checkOutput(std::cout, std::cerr, status);
}
