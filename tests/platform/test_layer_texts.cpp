// The layer's own texts follow the desktop's language: Russian on a Russian
// desktop, the English originals elsewhere; the programs' texts never change.
#include "platform/Exceptions.h"
#include "platform/LayerTexts.h"
#include "platform/SysUtils.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// Sets the four variables for one case and puts them back afterwards.
class Environment {
public:
    // A null argument unsets its variable; an empty string would set it to nothing, which is a
    // different state.
    Environment(const char *language, const char *lcAll, const char *lcMessages, const char *lang)
    {
        // Same order as kNames, since one index serves both arrays.
        const char *values[] = {language, lcAll, lcMessages, lang};
        for (int i = 0; i < 4; ++i) {
            saved_[i] = qgetenv(kNames[i]);
            // An empty variable and an unset one both read as empty bytes, so this flag tells the
            // destructor whether to set or to unset.
            had_[i] = qEnvironmentVariableIsSet(kNames[i]);
            if (values[i])
                qputenv(kNames[i], values[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    ~Environment()
    {
        for (int i = 0; i < 4; ++i) {
            if (had_[i])
                qputenv(kNames[i], saved_[i]);
            else
                qunsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char *kNames[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    QByteArray saved_[4];
    bool had_[4] = {};
};

// LANGUAGE goes before LC_MESSAGES and LANG, LC_ALL before LC_MESSAGES, and that before LANG. Of
// the list "en:ru" the first entry counts, so that row is English although LANG is Russian.
TEST(LayerTexts, TheLanguageComesFromTheFirstVariableSet)
{
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        LayerLanguage expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "ru_RU.UTF-8", LayerLanguage::Russian},
        {nullptr, nullptr, nullptr, "C.UTF-8", LayerLanguage::English},
        {nullptr, nullptr, nullptr, nullptr, LayerLanguage::English},
        {"ru:en", nullptr, nullptr, "C.UTF-8", LayerLanguage::Russian},
        {"en:ru", nullptr, nullptr, "ru_RU.UTF-8", LayerLanguage::English},
        {nullptr, nullptr, "ru_UA.KOI8-U", "en_US.UTF-8", LayerLanguage::Russian},
        {nullptr, "de_DE.UTF-8", "ru_RU.UTF-8", nullptr, LayerLanguage::English},
        {nullptr, nullptr, nullptr, "rue_SK", LayerLanguage::English}, // Rusyn is not Russian
    };
    for (const Case &c : cases) {
        // Lives for one pass of the loop, so each row starts from the variables the test run began
        // with.
        Environment env(c.language, c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(LanguageFromEnvironment(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(LayerTexts, MessagesAndCaptionsAreRussianOnARussianDesktopOnly)
{
    SetLayerLanguage(LayerLanguage::Russian);
    EXPECT_EQ(EInOutError(ioDiskFull).Message(), QStringLiteral("Диск заполнен"));
    // Two texts are translated here: the reason by the LayerText call, the sentence round it by
    // the exception.
    EXPECT_EQ(EFOpenError(QStringLiteral("a.txt"), LayerText("Access is denied")).Message(),
              QStringLiteral("Не удаётся открыть файл \"a.txt\". Отказано в доступе"));
    EXPECT_EQ(LayerText("Confirm"), QStringLiteral("Подтверждение"));
    EXPECT_EQ(LayerText("Maroon"), QStringLiteral("Бордовый"));
    try {
        StrToInt(QStringLiteral("abc"));
        // Reached when StrToInt throws nothing; without it a missing exception would let the test
        // pass.
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("\"abc\" не является целым числом"));
    }
    // A text without a translation comes back as given, which keeps the programs' own texts
    // unchanged.
    EXPECT_EQ(LayerText("a text of the program's own"), QStringLiteral("a text of the program's own"));

    // The language outlasts the call that sets it, so the test ends in English and later tests do
    // not inherit Russian.
    SetLayerLanguage(LayerLanguage::English);
    EXPECT_EQ(EInOutError(ioDiskFull).Message(), QStringLiteral("Disk full"));
    EXPECT_EQ(LayerText("Confirm"), QStringLiteral("Confirm"));
}

TEST(LayerTexts, FileSizesReadInTheLayersLanguageWithoutBinaryUnits)
{
    struct Case {
        qint64 bytes;
        const char *russian;
        const char *english;
    };
    // Units step by 1024: 1536 / 1024 = 1.5, 5000000 / 1048576 = 4.77, shown as 4.8, and
    // 3000000000 / 1073741824 = 2.79, shown as 2.8. The decimal mark follows the language as well.
    const Case cases[] = {
        {0, "0 байт", "0 bytes"},
        {1023, "1023 байт", "1023 bytes"},
        {1536, "1,5 кБ", "1.5 kB"},
        {5000000, "4,8 МБ", "4.8 MB"},
        {3000000000LL, "2,8 ГБ", "2.8 GB"},
    };
    for (const Case &c : cases) {
        SetLayerLanguage(LayerLanguage::Russian);
        EXPECT_EQ(FileSizeText(c.bytes), QString::fromUtf8(c.russian)) << c.bytes;
        SetLayerLanguage(LayerLanguage::English);
        EXPECT_EQ(FileSizeText(c.bytes), QString::fromUtf8(c.english)) << c.bytes;
    }
}

} // namespace
