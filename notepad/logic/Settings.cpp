/*
 * Saves and reloads the notepad's settings as text lines whose position alone gives them meaning.
 * Writing and reading therefore have to agree on one order, down to width, height, left and top at
 * the end. Reading runs in two stages, first the file and then the conversion of the placement
 * texts, and a failure in either is stored in the result instead of thrown. The caller can raise
 * it afterwards.
 */
#include "Settings.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/TextFile.h"


namespace notepad {

QString SettingsFilePath(const QString &programDir)
{
    return programDir + QString::fromLatin1(kSettingsFileName);
}

std::optional<bool> ParseShownWord(const QString &word)
{
    if (word == QLatin1String("true"))
        return true;
    if (word == QLatin1String("false"))
        return false;
    return std::nullopt;
}

QString ShownWord(bool shown)
{
    return shown ? QStringLiteral("true") : QStringLiteral("false");
}

void WriteSettingsFile(const QString &path, const SettingsToWrite &s)
{
    plat::TextFileWriter file(path);
    file.WriteLn(s.language);
    file.WriteLn(s.fontName);
    file.WriteLn(s.fontSize);
    file.WriteLn(s.fontColor);
    file.WriteLn(s.memoColor);
    file.WriteLn(ShownWord(s.statusBarShown));
    file.WriteLn(ShownWord(s.toolBarShown));
    for (int value : {s.width, s.height, s.left, s.top})
        file.WriteLn(value);
    file.Close();
}

SettingsToWrite DefaultSettings()
{
    SettingsToWrite s;
    s.language = QStringLiteral("russian");
    s.fontName = QStringLiteral("MS Sans Serif");
    s.fontSize = 8;
    s.fontColor = plat::clWindowText;
    s.memoColor = plat::clWindow;
    s.statusBarShown = true;
    s.toolBarShown = true;
    s.width = 800;
    s.height = 600;
    s.left = 100;
    s.top = 100;
    return s;
}

QString SettingsLoad::ErrorMessage() const
{
    if (!error)
        return QString();
    // An exception_ptr cannot be inspected directly, so the stored failure is thrown again here
    // and caught by type.
    try {
        std::rethrow_exception(error);
    } catch (const plat::Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QString();
    }
}

void SettingsLoad::RaiseError() const
{
    if (error)
        std::rethrow_exception(error);
}

SettingsLoad ReadSettingsFile(const QString &path)
{
    SettingsLoad load;
    QString statusWord;
    QString toolWord;
    QString placement[4];
    try {
        plat::TextFileReader file(path, plat::kSettingsFileLimit);
        load.language = file.ReadLine();
        load.fontName = file.ReadLine();
        load.fontSize = file.ReadLine();
        // A colour the file does not hold (it ends before) keeps its default.
        if (!file.Eof())
            load.fontColor = file.ReadInt();
        file.SkipLine();
        if (!file.Eof())
            load.memoColor = file.ReadInt();
        file.SkipLine();
        statusWord = file.ReadLine();
        toolWord = file.ReadLine();
        for (QString &text : placement)
            text = file.ReadLine();
        file.Close();
    } catch (...) {
        load.error = std::current_exception();
        return load;
    }

    // Same order as the writer's last four lines. With the texts "800", "600", "x", "100" the loop
    // sets width and height, then throws at i = 2, so left and top stay empty.
    std::optional<int> *targets[4] = {&load.width, &load.height, &load.left, &load.top};
    try {
        for (int i = 0; i < 4; ++i)
            *targets[i] = plat::StrToInt(placement[i]);
    } catch (...) {
        load.error = std::current_exception();
        return load;
    }

    load.statusBarShown = ParseShownWord(statusWord);
    load.toolBarShown = ParseShownWord(toolWord);
    return load;
}

} // namespace notepad
