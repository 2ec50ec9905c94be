// The help pages: every help context finds its page in both languages, every
// link and section anchor of every page leads somewhere, and the search finds
// pages without regard to case or accents.
#include <gtest/gtest.h>

#include "KroHelpPages.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {
// Every per-language check runs over this pair; their pages live under qrc:/help/en/ and
// qrc:/help/es/.
constexpr KroHelpLanguage kLanguages[] = {KroHelpLanguage::English, KroHelpLanguage::Spanish};

// An unreadable file gives an empty string, so its checks fail on missing titles or anchors
// instead of stopping the test.
QString ReadText(const QString& file) {
    QFile source(file);
    return source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()) : QString();
}

// Returns capture group 1 of each non-overlapping match, in document order.
QStringList Captures(const QString& html, const QString& pattern) {
    QStringList found;
    for (auto it = QRegularExpression(pattern).globalMatch(html); it.hasNext();) found.append(it.next().captured(1));
    return found;
}

// Section targets are the <a name="..."> anchors; a set makes their order and duplicates
// irrelevant.
QSet<QString> AnchorsOf(const QString& file) {
    const QStringList names = Captures(ReadText(file), QStringLiteral("<a name=\"([^\"]+)\""));
    return QSet<QString>(names.begin(), names.end());
}

// A qrc URL ("qrc:/help/en/page.html#section") leads to an existing page holding that section.
void ExpectResolves(const QUrl& url, const QString& from) {
    // QFile reads resources by a leading colon, so the URL path "/help/en/page.html" becomes
    // ":/help/en/page.html".
    const QString file = QLatin1Char(':') + url.path();
    // ASSERT returns only from this helper, so a missing page skips its fragment check and the
    // test goes on with the next link.
    ASSERT_TRUE(QFile::exists(file)) << url.toString().toStdString() << " from " << from.toStdString();
    if (url.hasFragment()) {
        EXPECT_TRUE(AnchorsOf(file).contains(url.fragment()))
            << url.toString().toStdString() << " from " << from.toStdString();
    }
}
} // namespace

TEST(KroHelpPages, EveryContextHasItsPageInBothLanguages) {
    ASSERT_FALSE(KroHelpContexts().isEmpty());
    for (const KroHelpLanguage language : kLanguages) {
        const QString folder = language == KroHelpLanguage::Spanish ? "qrc:/help/es/" : "qrc:/help/en/";
        for (const int context : KroHelpContexts()) {
            const QString page = KroHelpPageForContext(context, language);
            EXPECT_TRUE(page.startsWith(folder)) << page.toStdString();
            ExpectResolves(QUrl(page), QStringLiteral("context %1").arg(context));
        }
        // A context that has no page, such as 9999, falls back to the contents page.
        EXPECT_EQ(KroHelpPageForContext(9999, language), KroHelpContentsPage(language));
        ExpectResolves(QUrl(KroHelpContentsPage(language)), QStringLiteral("contents"));
    }
}

TEST(KroHelpPages, EveryLinkAndAnchorResolvesAndBothLanguagesHaveTheSamePages) {
    QStringList englishPages;
    for (const QString& file : KroHelpPageFiles(KroHelpLanguage::English))
        englishPages.append(QFileInfo(file).fileName());
    QStringList spanishPages;
    for (const QString& file : KroHelpPageFiles(KroHelpLanguage::Spanish))
        spanishPages.append(QFileInfo(file).fileName());
    EXPECT_GE(englishPages.size(), 10);
    // The names are compared in the order listed, so both languages must list the same pages in
    // the same order.
    EXPECT_EQ(englishPages, spanishPages);

    for (const KroHelpLanguage language : kLanguages) {
        for (const QString& file : KroHelpPageFiles(language)) {
            const QString html = ReadText(file);
            EXPECT_FALSE(Captures(html, QStringLiteral("<title>([^<]+)</title>")).isEmpty()) << file.toStdString();
            EXPECT_FALSE(html.contains(QLatin1String("<script"), Qt::CaseInsensitive)) << file.toStdString();
            // Prefixing "qrc" to ":/help/en/x.html" gives "qrc:/help/en/x.html", against which
            // relative links resolve inside the same folder.
            const QUrl page(QStringLiteral("qrc") + file);
            // Both links and embedded sources such as images are checked.
            for (const QString& target : Captures(html, QStringLiteral("(?:href|src)=\"([^\"]+)\""))) {
                const QUrl url = page.resolved(QUrl(target));
                if (url.scheme() == QLatin1String("https")) continue; // the record sources on the web
                // Every link that is not https must stay inside the resources; a file: or http:
                // link fails here.
                EXPECT_EQ(url.scheme(), QLatin1String("qrc")) << target.toStdString() << " in " << file.toStdString();
                ExpectResolves(url, file);
            }
        }
    }
    // A section that one language has and the other lacks is a page left untranslated.
    for (const QString& name : englishPages)
        EXPECT_EQ(AnchorsOf(":/help/en/" + name), AnchorsOf(":/help/es/" + name)) << name.toStdString();
}

TEST(KroHelpPages, SearchIgnoresCaseAndAccents) {
    // The Spanish cases pair accented lower-case words with their plain upper-case form, and both
    // must find the same page.
    const struct {
        KroHelpLanguage language;
        QString words;
        QString page;
    } cases[] = {
        {KroHelpLanguage::Spanish, QStringLiteral("año hidrológico"), QStringLiteral("es/water-year.html")},
        {KroHelpLanguage::Spanish, QStringLiteral("ANO HIDROLOGICO"), QStringLiteral("es/water-year.html")},
        {KroHelpLanguage::Spanish, QStringLiteral("curva de duracion de caudales"),
         QStringLiteral("es/duration-curves.html")},
        {KroHelpLanguage::English, QStringLiteral("Flow DURATION curve"), QStringLiteral("en/duration-curves.html")},
    };
    for (const auto& entry : cases) {
        const QList<KroHelpHit> hits = KroSearchHelp(entry.words, entry.language);
        ASSERT_FALSE(hits.isEmpty()) << entry.words.toStdString();
        // Any one hit is enough, but it must also carry a title and a snippet to show.
        EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](const KroHelpHit& hit) {
            return hit.url.endsWith(entry.page) && !hit.title.isEmpty() && !hit.snippet.isEmpty();
        })) << entry.words.toStdString();
    }
    // A blank query and a word found on no page both give no hits.
    EXPECT_TRUE(KroSearchHelp(QStringLiteral("   "), KroHelpLanguage::English).isEmpty());
    EXPECT_TRUE(KroSearchHelp(QStringLiteral("zzqx"), KroHelpLanguage::English).isEmpty());
}
