// kro's whole command line: finds the command, parses its options, runs it
// and turns every failure into a message on standard error and an exit status.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// arguments: everything after the program name.
int KroCliMain(const QString& executablePath, const QStringList& arguments, QTextStream& out, QTextStream& err);

class QCommandLineParser;
// The integer value of an option; EKroUsage when it is not a whole number in [minimum, maximum].
int KroIntegerOption(const QCommandLineParser& parser, const QString& name, int minimum, int maximum);
