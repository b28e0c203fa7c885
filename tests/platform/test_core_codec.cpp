// Text encodings: the Windows-1251 table, plain-text detection and the
// encoding a document is written in, other code pages of RTF files.
#include "platform/Codec.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QByteArray DataFile(const char *name)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/codec/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST(Cp1251, EveryByteRoundTripsThroughADistinctCharacter)
{
    QByteArray all;
    // The counter is an int, since an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = plat::FromCp1251(all);
    ASSERT_EQ(text.size(), 256);
    // 256 different characters mean that no two bytes share one, without which the way back could
    // not be exact. This includes 0x98, which Windows-1251 leaves unassigned: it too needs a
    // character of its own.
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256);
    // Starts as the opposite of the expected answer, so a call that never writes the flag is
    // noticed.
    bool lossless = false;
    EXPECT_EQ(plat::ToCp1251(text, &lossless), all);
    EXPECT_TRUE(lossless);
    EXPECT_TRUE(plat::CanEncodeCp1251(text));
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(plat::Cp1251Byte(plat::Cp1251Char(static_cast<unsigned char>(b))), b);
}

TEST(Cp1251, GoldenFileMatchesItsUtf8Twin)
{
    const QByteArray cp1251 = DataFile("cp1251.txt");
    const QString expected = QString::fromUtf8(DataFile("utf8.txt"));
    // Guards the comparison: with both files empty, the checks below would pass without having
    // compared anything.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(plat::FromCp1251(cp1251), expected);
    EXPECT_EQ(plat::ToCp1251(expected), cp1251);
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("a漢b"), "a?b"},
        {QStringLiteral("Ω"), "?"},
        {QString::fromUtf8("x\xF0\x9F\x98\x80y"), "x?y"}, // one '?' for a surrogate pair
        {QString(QChar(0xD800)), "?"},                   // a lone surrogate
    };
    for (const Case &c : cases) {
        bool lossless = true;
        EXPECT_EQ(plat::ToCp1251(c.text, &lossless), c.bytes);
        EXPECT_FALSE(lossless);
        EXPECT_FALSE(plat::CanEncodeCp1251(c.text));
    }
    // -1 lies outside the byte range 0 to 255 and so cannot be mistaken for a result. A lookup
    // that gave '?' here would hide the loss from its caller.
    EXPECT_EQ(plat::Cp1251Byte(QChar(0x4E00)), -1);
    EXPECT_EQ(plat::Cp1251Byte(QChar(0x00B7)), 0xB7); // the ruler's middle dot
}

struct DetectCase {
    // Becomes part of the test's name, for which the framework accepts letters and digits but no
    // spaces or hyphens. It has to be unique within the suite.
    const char *name;
    QByteArray bytes;
    plat::TextEncoding encoding;
    QString text;
};

class DetectionTest : public ::testing::TestWithParam<DetectCase> {};

// A byte order mark decides first and is left out of the text. Pure ASCII reads the same either
// way and is reported as Windows-1251. Other bytes are UTF-8 if the whole text is valid UTF-8, and
// Windows-1251 if not.
TEST_P(DetectionTest, DecodesByTheRule)
{
    const plat::DecodedText decoded = plat::DecodePlainText(GetParam().bytes);
    EXPECT_EQ(decoded.encoding, GetParam().encoding);
    EXPECT_EQ(decoded.text, GetParam().text);
}

// One bad sequence turns the whole text to Windows-1251: in "ok\xD0" the last byte opens a
// two-byte sequence that never ends, so it reads as the letter "Р". Overlong forms and encoded
// surrogates count as invalid too, so the check has to be a strict one. The "W" in the surrogate
// case is swapped for the character 0xA0, a no-break space that would be invisible in the source.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectionTest,
    ::testing::Values(
        DetectCase{"ByteOrderMark", "\xEF\xBB\xBFhi", plat::TextEncoding::Utf8Bom, "hi"},
        DetectCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", plat::TextEncoding::Utf8Bom, ""},
        DetectCase{"PureAscii", "plain\r\ntext", plat::TextEncoding::Cp1251, "plain\r\ntext"},
        DetectCase{"Empty", "", plat::TextEncoding::Cp1251, ""},
        DetectCase{"ValidUtf8Cyrillic", "\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9", plat::TextEncoding::Utf8,
                   QStringLiteral("Новый")},
        DetectCase{"Cp1251Cyrillic", "\xCD\xEE\xE2\xFB\xE9", plat::TextEncoding::Cp1251, QStringLiteral("Новый")},
        DetectCase{"TruncatedUtf8", "ok\xD0", plat::TextEncoding::Cp1251, QStringLiteral("okР")},
        DetectCase{"OverlongUtf8", "\xC0\xAF", plat::TextEncoding::Cp1251, QStringLiteral("АЇ")},
        DetectCase{"Utf8EncodedSurrogate", "\xED\xA0\x80", plat::TextEncoding::Cp1251, QStringLiteral("нWЂ").replace('W', QChar(0xA0))},
        DetectCase{"FourByteUtf8", "\xF0\x9F\x98\x80", plat::TextEncoding::Utf8, QString::fromUtf8("\xF0\x9F\x98\x80")}),
    [](const auto &info) { return std::string(info.param.name); });

struct EncodeCase {
    const char *name;
    QString text;
    // The encoding asked for, usually that of the document as it was read. "used" below is the one
    // really written, which the caller needs for the next save.
    plat::TextEncoding preferred;
    QByteArray bytes;
    plat::TextEncoding used;
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, WritesInTheEncodingThatLosesNothing)
{
    plat::TextEncoding used = plat::TextEncoding::Cp1251;
    // The text moves up to UTF-8 only when it has to, and is never moved down: "Новый" stays
    // Windows-1251 if that was preferred, and stays UTF-8 if that was.
    EXPECT_EQ(plat::EncodePlainText(GetParam().text, GetParam().preferred, &used), GetParam().bytes);
    EXPECT_EQ(used, GetParam().used);
    // What is written reads back as the same text in the same encoding.
    const plat::DecodedText back = plat::DecodePlainText(GetParam().bytes);
    EXPECT_EQ(back.text, GetParam().text);
}

// "Новый 漢" fits Windows-1251 but for its last character. Instead of writing a question mark
// there, the whole text goes out as UTF-8, without a byte order mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeTest,
    ::testing::Values(
        EncodeCase{"Cp1251Kept", QStringLiteral("Новый"), plat::TextEncoding::Cp1251, "\xCD\xEE\xE2\xFB\xE9",
                   plat::TextEncoding::Cp1251},
        EncodeCase{"PromotedToUtf8", QStringLiteral("Новый 漢"), plat::TextEncoding::Cp1251,
                   "\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9 \xE6\xBC\xA2", plat::TextEncoding::Utf8},
        EncodeCase{"Utf8Kept", QStringLiteral("Новый"), plat::TextEncoding::Utf8,
                   "\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9", plat::TextEncoding::Utf8},
        EncodeCase{"ByteOrderMarkKept", QStringLiteral("a"), plat::TextEncoding::Utf8Bom, "\xEF\xBB\xBF" "a",
                   plat::TextEncoding::Utf8Bom}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CodePages, DecodeByNumber)
{
    // The same capital "А" sits at 0xC0 in 1251, 0x80 in 866, 0xE1 in 20866 and 0xB0 in 28595, so
    // a mix-up of the tables shows at once. An unknown number raises no error.
    struct Case {
        int codePage;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {1251, "\xC0\xB9", QStringLiteral("А№")},
        {1252, "\x80\xE9\x9F", QStringLiteral("€éŸ")},
        {1250, "\x8A\xE8", QStringLiteral("Šč")},
        {866, "\x80\xAF\xE0", QStringLiteral("Апр")},
        {20866, "\xE1\xC1", QStringLiteral("Аа")},
        {28595, "\xB0", QStringLiteral("А")},
        {65001, "\xD0\x90", QStringLiteral("А")},
        {12345, "\x80\xE9", QStringLiteral("€é")}, // unknown: read as Windows-1252
    };
    for (const Case &c : cases)
        EXPECT_EQ(plat::DecodeCodePage(c.bytes, c.codePage), c.text) << "code page " << c.codePage;
}

} // namespace
