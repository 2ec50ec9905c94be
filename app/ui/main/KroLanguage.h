// The language setting ("LanuageCode", a Windows language identifier, 0 for
// automatic): which check of the "Set Language" menu it shows and which
// language the help pages are in.
#pragma once

#include <QLocale>

enum class KroLanguageCheck { Auto, English, Spanish };
enum class KroLanguage { English, Spanish };

inline constexpr int KroLanguageAuto = 0;
inline constexpr int KroLanguageEnglish = 1033;
inline constexpr int KroLanguageSpanish = 2058;

bool KroIsSpanishLanguageCode(int code);
bool KroIsEnglishLanguageCode(int code);
// The menu check for a stored code: 0 Auto, English and Spanish codes their
// language, anything else English.
KroLanguageCheck KroLanguageCheckFor(int code);
// The language of the help for a stored code; 0 follows the user's locale.
KroLanguage KroLanguageFor(int code, const QLocale& userLocale = QLocale::system());
