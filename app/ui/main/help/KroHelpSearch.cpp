// A plain search over the help pages: the text of each page with its tags
// stripped, folded to lower case without accents, matched word by word.
#include "KroHelpPages.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {
constexpr int kSnippetBefore = 60; // characters of context shown before the match
constexpr int kSnippetAfter = 120; // and after its start

struct PageText {
    QString title;
    QString url;
    QString text; // the visible text, white space simplified
    QString folded; // text in lower case without accents
    QList<int> origin; // for each character of folded, its position in text
};

// Lower case without accents; origin (when given) maps each folded character back.
QString Fold(const QString& text, QList<int>* origin = nullptr) {
    QString folded;
    folded.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QString decomposed = QString(text.at(i)).normalized(QString::NormalizationForm_D);
        for (const QChar c : decomposed) {
            if (c.category() == QChar::Mark_NonSpacing) continue;
            folded.append(c.toCaseFolded());
            if (origin) origin->append(i);
        }
    }
    return folded;
}

QString DecodeEntities(QString text) {
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9A-Fa-f]+);"));
    QString decoded;
    qsizetype last = 0;
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        decoded += text.mid(last, match.capturedStart() - last);
        const char32_t code = match.captured(2).toUInt(nullptr, match.captured(1).isEmpty() ? 10 : 16);
        decoded += QString::fromUcs4(&code, 1);
        last = match.capturedEnd();
    }
    decoded += text.mid(last);
    decoded.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    decoded.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    decoded.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    decoded.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    decoded.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return decoded;
}

PageText ReadPage(const QString& file, KroHelpLanguage language) {
    static const QRegularExpression titleTag(QStringLiteral("<title>(.*?)</title>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression head(QStringLiteral("<head>.*?</head>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression navigation(QStringLiteral("<p class=\"nav\">.*?</p>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression blockTag(QStringLiteral("</?(p|li|td|th|tr|h[1-6]|br|ul|ol|table)\\b[^>]*>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QFile source(file);
    source.open(QIODevice::ReadOnly);
    const QString html = QString::fromUtf8(source.readAll());

    PageText page;
    page.title = DecodeEntities(titleTag.match(html).captured(1)).simplified();
    QString body = html;
    body.remove(head);
    body.remove(navigation); // the link back to the contents is on every page
    body.replace(blockTag, QStringLiteral(" "));
    body.remove(tag);
    page.text = DecodeEntities(body).simplified();
    page.folded = Fold(page.text, &page.origin);
    const QString folder = language == KroHelpLanguage::Spanish ? QStringLiteral("es") : QStringLiteral("en");
    page.url = QStringLiteral("qrc:/help/") + folder + QLatin1Char('/') + QFileInfo(file).fileName();
    return page;
}

QList<PageText> ReadPages(KroHelpLanguage language) {
    QList<PageText> pages;
    for (const QString& file : KroHelpPageFiles(language)) {
        if (QFileInfo(file).fileName() == QLatin1String("index.html")) continue;
        pages.append(ReadPage(file, language));
    }
    return pages;
}

// Read once per language: the pages are part of the program and never change.
const QList<PageText>& Pages(KroHelpLanguage language) {
    static const QList<PageText> english = ReadPages(KroHelpLanguage::English);
    static const QList<PageText> spanish = ReadPages(KroHelpLanguage::Spanish);
    return language == KroHelpLanguage::Spanish ? spanish : english;
}

QString Snippet(const PageText& page, qsizetype foldedPosition) {
    const int at = page.origin.at(foldedPosition);
    int first = std::max(0, at - kSnippetBefore);
    int last = std::min(int(page.text.size()), at + kSnippetAfter);
    // Whole words only: move both ends to the next blank inside the window.
    if (first > 0) first = std::min(at, int(page.text.indexOf(QLatin1Char(' '), first)) + 1);
    if (last < page.text.size()) last = std::max(at + 1, int(page.text.lastIndexOf(QLatin1Char(' '), last)));
    QString snippet = page.text.mid(first, last - first).trimmed();
    if (first > 0) snippet.prepend(QStringLiteral("… "));
    if (last < page.text.size()) snippet.append(QStringLiteral(" …"));
    return snippet;
}
} // namespace

QList<KroHelpHit> KroSearchHelp(const QString& words, KroHelpLanguage language) {
    const QStringList wanted = Fold(words.simplified()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (wanted.isEmpty()) return {};

    struct Scored {
        int score;
        KroHelpHit hit;
    };
    QList<Scored> found;
    for (const PageText& page : Pages(language)) {
        const QString foldedTitle = Fold(page.title);
        int score = 0;
        bool everyWord = true;
        for (const QString& word : wanted) {
            const int inText = int(page.folded.count(word));
            const bool inTitle = foldedTitle.contains(word);
            if (inText == 0 && !inTitle) {
                everyWord = false;
                break;
            }
            score += inText + (inTitle ? 20 : 0); // a word of the title says more than a mention
        }
        if (!everyWord) continue;
        // The words side by side, as typed, count far more than the same words scattered.
        const QString phrase = wanted.join(QLatin1Char(' '));
        const int phraseCount = wanted.size() > 1 ? int(page.folded.count(phrase)) : 0;
        score += 10 * phraseCount + (wanted.size() > 1 && foldedTitle.contains(phrase) ? 50 : 0);
        const qsizetype first = phraseCount > 0 ? page.folded.indexOf(phrase) : page.folded.indexOf(wanted.first());
        const QString snippet = first >= 0 ? Snippet(page, first) : QString();
        found.append({score, {page.title, page.url, snippet}});
    }
    std::stable_sort(found.begin(), found.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    QList<KroHelpHit> hits;
    for (const Scored& entry : found) hits.append(entry.hit);
    return hits;
}
