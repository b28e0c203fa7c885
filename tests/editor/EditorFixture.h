#pragma once
// Starts the editor's five windows as the program does, from a temporary
// program folder, with scripted dialog answers.
#include "editor/Unit1.h"
#include "editor/Unit2.h"
#include "editor/Unit7.h"
#include "editor/Unit9.h"
#include "editor/unit3.h"
#include "platform/SysUtils.h"
#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class EditorTest : public plat::test::FormTest {
protected:
    QTemporaryDir folder;

    QString Path(const QString &name) const { return folder.filePath(name); }

    void WriteFile(const QString &name, const QByteArray &bytes) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadFile(const QString &name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Creates the windows in the program's order and shows the main window
    // (its first activation). `argument` is the command-line document.
    void Start(const QString &argument = QString())
    {
        QStringList args{QStringLiteral("KV_TE3")};
        if (!argument.isNull())
            args << argument;
        plat::OverrideStartup(folder.path(), args);
        app.SetTitle(QStringLiteral("KV Text Editor 3"));
        app.CreateForm(Form1);
        app.CreateForm(Form7);
        app.CreateForm(Form3);
        app.CreateForm(Form2);
        app.CreateForm(Form9);
        Form1->Show();
    }

    void StartWithGeometry(const QByteArray &baseDll = "558\r\n781\r\n233\r\n153\r\n")
    {
        WriteFile(QStringLiteral("base.dll"), baseDll);
        Start();
    }

    void TearDown() override { plat::OverrideStartup(QString(), std::nullopt); }

    // memo1's text with a selection.
    static void SetDocument(const QString &text, int selStart, int selLength = 0)
    {
        Form1->memo1->SetText(text);
        Form1->memo1->SetSelStart(selStart);
        Form1->memo1->SetSelLength(selLength);
    }

    // Chooses a menu item as a user does: its errors reach the error box.
    static void Choose(plat::TMenuItem *item) { item->Action()->trigger(); }

    // Types text at the caret as a user would (the document becomes modified).
    static void Type(plat::TRichEdit *edit, const QString &text) { edit->insertPlainText(text); }
};
