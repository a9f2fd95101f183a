#include "CliMain.h"
#include "LibraryProgram.h"

#include <QCoreApplication>

#include <vector>

// Commands that need only the photo codecs run here. Those that open the library or use the face
// and slot models run in the library program, so that a quick command never loads what they need.
int main(int argc, char* argv[])
{
    const std::vector<char*> originalArguments(argv, argv + argc + 1);
    quietQtWarnings();
    const QCoreApplication app(argc, argv);
    return runCommandLine(QCoreApplication::arguments().mid(1), [&originalArguments](const CliCommand& command,
                                                                                     const QStringList& arguments) {
        return command.run != nullptr ? command.run(arguments) : LibraryProgram::handOver(originalArguments.data());
    });
}
