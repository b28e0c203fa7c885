#pragma once
// Starts the notepad's four windows as the program does, from a temporary
// program folder holding a settings file and the two sounds, with scripted
// dialog answers.
#include "notepad/Unit1.h"
#include "notepad/Unit2.h"
#include "notepad/Unit3.h"
#include "notepad/Unit4.h"
#include "notepad/Unit5.h"
#include "platform/SysUtils.h"
#include "support/ScriptedServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class NotepadTest : public plat::test::FormTest {
protected:
    QTemporaryDir folder;
    QString previousDir = QDir::currentPath();

public:
    static constexpr const char *kSettings = "english\r\nCourier New\r\n12\r\n255\r\n16777215\r\n"
                                             "true\r\ntrue\r\n640\r\n480\r\n30\r\n40\r\n";

protected:

    QString Path(const QString &name) const { return folder.filePath(name); }

    void WriteFile(const QString &name, const QByteArray &bytes) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray ReadFile(const QString &name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void SetUp() override
    {
        QDir(folder.path()).mkpath(QStringLiteral("Media"));
        for (const char *sound : {"save.wav", "action.wav"})
            QFile::copy(QStringLiteral(TEST_DATA_DIR "/../../data/notepad/Media/") + QLatin1String(sound),
                        Path(QStringLiteral("Media/")) + QLatin1String(sound));
        QDir::setCurrent(folder.path());
    }

    // Creates the windows in the program's order and shows the frame (its
    // first activation). A null `settings` starts without a settings file.
    void Start(const char *settings = kSettings)
    {
        if (settings)
            WriteFile(QStringLiteral("KVQW_data.dat"), settings);
        plat::OverrideStartup(folder.path(), QStringList{QStringLiteral("Quenpad1")});
        app.SetTitle(QStringLiteral("Quenlow v1.1"));
        app.CreateForm(Form1);
        app.CreateForm(Form3);
        app.CreateForm(Form4);
        app.CreateForm(Form5);
        Form1->Show();
    }

    void TearDown() override
    {
        plat::OverrideStartup(QString(), std::nullopt);
        QDir::setCurrent(previousDir);
    }

    // Chooses a menu item as a user does: its errors reach the error box.
    static void Choose(plat::TMenuItem *item) { item->Action()->trigger(); }
    static void Type(TForm2 *child, const QString &text) { child->Memo1->insertPlainText(text); }
    // Queues the save prompt's answer: "Сохранить" (true) or "Нет".
    void AnswerPrompt(bool save)
    {
        services->QueueModal([save](plat::TForm &) {
            if (save)
                Form3->SpeedButton1->Click();
            else
                Form3->SpeedButton2->Click();
        });
    }
    TForm2 *Active() const { return Form1->ActiveChild(); }
    QString Message() const { return Form1->StatusBar1->Panels(1).Text(); }
    QString StatusLine() const { return Form1->StatusBar1->Panels(0).Text(); }
};
