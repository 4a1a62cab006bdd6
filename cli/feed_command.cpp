/*
 * Runs the update check for one feed page and installed version against one build, or against each
 * build read from standard input when BUILD is '-'. Each comparison prints one line, and the exit
 * status tells whether every comparison could be made.
 */
#include "cli/batch.h"
#include "cli/commands.h"
#include "updater/release_check.h"

#include <istream>
#include <ostream>
#include <string_view>

namespace nuvra::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: nuvra-cli feed FEEDTEXT VERSION BUILD\n"
    "  BUILD '-' takes one build per line from standard input\n";

} // namespace

int runFeedCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err)
{
    // Exactly three words are needed. Any other count prints the usage on err and returns
    // kUsageError before any check is made.
    if (args.size() != 3) {
        err << kUsage;
        return kUsageError;
    }
    const std::string& page = args[0];
    const std::string& version = args[1];
    bool checked = true;
    const int status = runEachInput(args[2], in, out, [&](const std::string& build) {
        const updater::CheckResult result = updater::CompareFeed(page, version, build);
        switch (result.outcome) {
        case updater::CheckOutcome::NoCheck:
            checked = false;
            out << "no check made\n";
            break;
        case updater::CheckOutcome::UpToDate:
            out << "up to date\n";
            break;
        case updater::CheckOutcome::UpdateAvailable:
            out << result.message << '\n';
            break;
        }
        return true;
    });
    // A status from runEachInput wins. Otherwise a single NoCheck among many builds gives 1; for
    // example, builds "a" and "b", where only "b" names no release, print "up to date" and then
    // "no check made", and the command exits 1.
    return status != 0 ? status : (checked ? 0 : 1);
}

} // namespace nuvra::cli
