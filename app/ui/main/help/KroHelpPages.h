// The help pages of the desktop program: the page that answers a window's help
// context, the contents page, and a plain search over the pages' text.
#pragma once

#include "KroHelpContexts.h"

#include <QList>
#include <QString>
#include <QStringList>

enum class KroHelpLanguage { English, Spanish };

// The resource URL of the page (with its section anchor) for a help context,
// for example "qrc:/help/en/analysis-form.html#years"; the contents page for a
// context without a page of its own.
QString KroHelpPageForContext(int helpContext, KroHelpLanguage language);
QString KroHelpContentsPage(KroHelpLanguage language); // "qrc:/help/<lang>/index.html"
QList<int> KroHelpContexts(); // every context that has a page, ascending
// Resource paths (":/help/<lang>/<page>.html") of every page of a language.
QStringList KroHelpPageFiles(KroHelpLanguage language);

struct KroHelpHit {
    QString title; // the page's <title>
    QString url; // "qrc:/help/<lang>/<page>.html"
    QString snippet; // the page's text around the first match
};

// The pages whose text holds every one of the words, without regard to case
// or accents ("hidrologico" finds "hidrológico"); best matches first. The
// contents page, which only lists the others, is never a hit.
QList<KroHelpHit> KroSearchHelp(const QString& words, KroHelpLanguage language);
