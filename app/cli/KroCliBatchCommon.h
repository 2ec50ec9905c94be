// What the batch commands share: finding a template by name and its NAME argument.
#pragma once

#include <QString>
#include <QStringList>

class KroCliSession;
class QCommandLineParser;
class TKroBatchAnalysis;

// The template named name (its analysis name or its file's base name, without
// regard to case) in the session's working directory; raises EKroCliFailure
// (status 2) naming the templates there when there is none.
TKroBatchAnalysis& KroFindBatchTemplate(KroCliSession& session, const QString& name);

// The one positional argument NAME of a batch command; EKroUsage when missing or repeated.
QString KroBatchNameArgument(const QCommandLineParser& parser);
