// Language identifiers of English and Spanish and what they select.
#include "ui/main/KroLanguage.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array EnglishCodes = {1033, 2057, 3081, 4105, 5129, 6153, 7177, 8201, 10249, 11273, 12297, 13321};
constexpr std::array SpanishCodes = {1034,  2058,  3082,  4106,  5130,  6154,  8202,  9226,  10250,
                                     11274, 12298, 13322, 14346, 15370, 16394, 17418, 19466, 20490};

template <typename Codes>
bool Contains(const Codes& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
} // namespace

bool KroIsSpanishLanguageCode(int code) { return Contains(SpanishCodes, code); }

bool KroIsEnglishLanguageCode(int code) { return Contains(EnglishCodes, code); }

KroLanguageCheck KroLanguageCheckFor(int code) {
    if (code == KroLanguageAuto) return KroLanguageCheck::Auto;
    return KroIsSpanishLanguageCode(code) ? KroLanguageCheck::Spanish : KroLanguageCheck::English;
}

KroLanguage KroLanguageFor(int code, const QLocale& userLocale) {
    // Automatic: the user's own language, whatever country it is spoken in.
    if (code == KroLanguageAuto)
        return userLocale.language() == QLocale::Spanish ? KroLanguage::Spanish : KroLanguage::English;
    return KroIsSpanishLanguageCode(code) ? KroLanguage::Spanish : KroLanguage::English;
}
