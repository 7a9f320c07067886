#include <QCoreApplication>
#include <QTextStream>

// A command-line driver over the core utilities, for checks from the shell.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "usage: coredrv <command> [arguments]\n";
    return 0;
}
