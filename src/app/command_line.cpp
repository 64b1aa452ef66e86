/*
 * Turns the arguments into one of two results: a StartRequest for a run that opens its window, or
 * a CommandLineExit with the text and exit code of one that ends first. ParseCommandLine()
 * declares the options with texts from LoadText(), parses, and then checks in a fixed order: a
 * parse error, help, version, too many files. Nothing is printed and the process is not ended
 * here, so the caller decides where the text goes.
 */
#include "app/command_line.h"

#include "app/version.h"
#include "shell/strings.h"

#include <QCommandLineParser>

namespace {

constexpr int kFileArgumentText = 240;
constexpr int kFileArgumentName = 241;
constexpr int kFromMenuText = 242;
constexpr int kOneFileOnly = 243;
constexpr int kHelpText = 244;
constexpr int kVersionText = 245;
constexpr int kProgramDescription = 4;

}  // namespace

std::variant<StartRequest, CommandLineExit> ParseCommandLine(const QStringList& arguments, int languageOffset)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(LoadText(kProgramDescription, languageOffset));
    // Qt's own help and version options would end the process from inside the parser.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, LoadText(kHelpText, languageOffset));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     LoadText(kVersionText, languageOffset));
    const QCommandLineOption fromMenu(QStringLiteral("from-menu"), LoadText(kFromMenuText, languageOffset));
    QCommandLineOption savePuzzle(QStringLiteral("save-puzzle-and-quit"), QStringLiteral("For tests."),
                                  QStringLiteral("puzzle file"));
    savePuzzle.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, version, fromMenu, savePuzzle});
    const QString fileName = LoadText(kFileArgumentName, languageOffset);
    // The square brackets mark the file as optional in the usage line of the help text.
    parser.addPositionalArgument(fileName, LoadText(kFileArgumentText, languageOffset),
                                 QLatin1Char('[') + fileName + QLatin1Char(']'));

    // parse() reports a mistake through its result, where process() would print it and exit. A bad
    // option therefore wins over --help given beside it.
    if (!parser.parse(arguments)) return CommandLineExit{parser.errorText() + QLatin1Char('\n'), 1};
    // Help and version come before the count of files, so "--help a b" still prints the help and
    // ends with 0.
    if (parser.isSet(help)) return CommandLineExit{parser.helpText(), 0};
    if (parser.isSet(version)) {
        return CommandLineExit{QStringLiteral("Quillomar %1\n").arg(QLatin1String(kProgramVersion)), 0};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return CommandLineExit{LoadText(kOneFileOnly, languageOffset) + QLatin1Char('\n'), 1};
    StartRequest request;
    if (!files.isEmpty()) request.file = files.front();
    request.fromMenu = parser.isSet(fromMenu);
    // Without the option value() is empty, which the caller takes as no save asked for.
    request.savePuzzleTo = parser.value(savePuzzle);
    return request;
}
