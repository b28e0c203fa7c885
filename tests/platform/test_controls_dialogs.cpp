// Dialog components, bitmap buttons on modal forms, the media player and the
// system routines, against the scripted services.
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "support/ScriptedServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat;
using plat::test::FormTest;

namespace {

using DialogsTest = FormTest;

TEST_F(DialogsTest, FileDialogRemembersItsFilterEntryAndKeepsTheNameOnCancel)
{
    QTemporaryDir dir;
    // A confirmed file dialog changes the current directory of the whole process, so the old one
    // is kept to be put back for the tests that follow.
    const QString previous = QDir::currentPath();
    const QString chosen = dir.filePath(QStringLiteral("a.rtf"));
    TOpenDialog dialog;
    dialog.SetFilter(QStringLiteral("Текстовый файл|*.txt|RTF-файл|*.rtf|Все файлы|*.*"));
    dialog.SetFileName(QStringLiteral("proposed.txt"));
    // Answers are queued before the dialogs run and are used up in order: the first Execute() gets
    // this file with filter entry 2, the second gets the cancel.
    services->QueueFile(chosen, 2);
    services->QueueCancel();

    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), chosen);
    EXPECT_EQ(dialog.FilterIndex(), 2);
    // Compared as QDir objects, not as strings, so two spellings of the same folder count as
    // equal.
    EXPECT_EQ(QDir::current(), QDir(dir.path()));
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), chosen);
    EXPECT_EQ(dialog.FilterIndex(), 2);
    // Put back while the temporary folder still exists. QTemporaryDir removes it at the end of the
    // test, and the process should not be standing in it then.
    QDir::setCurrent(previous);

    ASSERT_EQ(services->fileRequests.size(), 2u);
    const FileDialogRequest &first = services->fileRequests[0];
    EXPECT_FALSE(first.save);
    // Filter entries count from 1: an untouched dialog asks for entry 1, the *.txt one, and the
    // answer 2 means the *.rtf one.
    EXPECT_EQ(first.filterIndex, 1);
    EXPECT_EQ(first.fileName, QStringLiteral("proposed.txt"));
    EXPECT_EQ(first.filter, dialog.Filter());
    // The second request starts from what the first one left, entry 2 and the chosen path, not
    // from the proposed name.
    EXPECT_EQ(services->fileRequests[1].filterIndex, 2);
    EXPECT_EQ(services->fileRequests[1].fileName, chosen);
}

TEST_F(DialogsTest, FontAndColourChangeOnlyWhenConfirmed)
{
    TFontDialog fonts;
    EXPECT_EQ(fonts.Font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(fonts.Font().pointSize(), 8);
    services->QueueFontCancel();
    EXPECT_FALSE(fonts.Execute());
    EXPECT_EQ(fonts.Font().family(), QStringLiteral("MS Sans Serif"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(12);
    // One answer carries both font and colour, as the font dialog lets a person pick both. They
    // are read back separately, through Font() and FontColor().
    services->QueueFont(tahoma, clRed);
    EXPECT_TRUE(fonts.Execute());
    EXPECT_EQ(fonts.Font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(fonts.FontColor(), clRed);

    TColorDialog colours;
    EXPECT_EQ(colours.Color(), clBlack);
    // Both answers are queued at once: navy goes to the first Execute(), the cancel to the second,
    // which has to leave navy in place.
    services->QueueColor(clNavy);
    services->QueueColorCancel();
    EXPECT_TRUE(colours.Execute());
    EXPECT_FALSE(colours.Execute());
    EXPECT_EQ(colours.Color(), clNavy);
}

TEST_F(DialogsTest, FindAndReplaceReportThePressedButton)
{
    TReplaceDialog dialog;
    QStringList log;
    dialog.OnFind = [&](QObject *) { log << "find " + dialog.FindText(); };
    dialog.OnReplace = [&](QObject *) {
        const TFindOptions o = dialog.Options();
        // frReplaceAll is tested before frReplace, so a press that set both flags would be logged
        // as "all". The "?" would show a handler called with neither flag set.
        log << QStringLiteral("replace %1>%2 %3").arg(dialog.FindText(), dialog.ReplaceText(),
                                                      o & frReplaceAll ? "all" : o & frReplace ? "one" : "?");
    };
    // Execute() returns with the dialog still in use: the presses below come after it and are
    // reported through the handlers, so its result says nothing about what was found.
    EXPECT_TRUE(dialog.Execute());
    ASSERT_EQ(services->findRequests.size(), 1u);
    EXPECT_TRUE(services->findRequests[0].replace);

    services->PressFindNext(QStringLiteral("кот"), true);
    EXPECT_TRUE(dialog.Options() & frFindNext);
    services->PressReplace(QStringLiteral("кот"), QStringLiteral("пёс"), false);
    services->PressReplace(QStringLiteral("кот"), QStringLiteral("пёс"), true);
    // Each press sets the flags of its own button anew. A frFindNext left over from the search
    // would make a shared handler take a replacement for a search. frDown is a setting and stays.
    EXPECT_FALSE(dialog.Options() & frFindNext);
    EXPECT_TRUE(dialog.Options() & frDown);
    EXPECT_EQ(log, (QStringList{"find кот", "replace кот>пёс one", "replace кот>пёс all"}));
}

// How a person ends a modal form: the button's click, or a key on the form.
enum class Press { Click, Enter, Escape };

TEST_F(DialogsTest, BitBtnOfAStandardKindClosesTheModalFormAfterItsOnClick)
{
    struct Case {
        TBitBtnKind kind;
        Press press;
        // For mrNone the value that ShowModal() returns is not checked, just that the form was
        // still modal after the press.
        int result; // mrNone: the form stays open
    } cases[] = {
        {bkOK, Press::Click, mrOk},        {bkOK, Press::Enter, mrOk},
        {bkCancel, Press::Click, mrCancel}, {bkCancel, Press::Escape, mrCancel},
        {bkYes, Press::Click, mrYes},       {bkYes, Press::Enter, mrYes},
        {bkAll, Press::Click, mrAll},       {bkHelp, Press::Click, mrNone},
        {bkCustom, Press::Click, mrNone},   {bkCancel, Press::Enter, mrNone},
    };
    for (const Case &c : cases) {
        TForm form;
        auto *button = new TBitBtn(QStringLiteral("ОК"), &form);
        button->SetKind(c.kind);
        bool modalInOnClick = false;
        // The handler must find the form still modal: it runs before the button's result ends the
        // modal state, so it can still act on the open form.
        button->OnClick = [&](QObject *) { modalInOnClick = form.InModalState(); };
        bool openAfter = false;
        // ShowModal() does not return until the modal run is over, so the press has to be queued
        // beforehand and is carried out from inside that call.
        services->QueueModal([&](TForm &) {
            if (c.press == Press::Click) {
                button->click();
            } else {
                QKeyEvent key(QEvent::KeyPress, c.press == Press::Enter ? Qt::Key_Return : Qt::Key_Escape,
                              Qt::NoModifier);
                // The key goes to the form and not to the button. It is the form that has to pass
                // Enter or Escape on to the button whose kind answers it.
                QCoreApplication::sendEvent(&form, &key);
            }
            // Read here, inside the modal run, because after ShowModal() has returned the form is
            // no longer modal in any case.
            openAfter = form.InModalState();
        });
        const int result = form.ShowModal();
        // A click always reaches OnClick, even for bkHelp and bkCustom, which leave the form open.
        // A key reaches it only if the button answers that key: Enter on a form with just a
        // bkCancel button runs no handler.
        const bool pressed = c.press == Press::Click || c.result != mrNone;
        EXPECT_EQ(modalInOnClick, pressed) << c.kind;
        EXPECT_EQ(openAfter, c.result == mrNone) << c.kind;
        if (c.result != mrNone)
            EXPECT_EQ(result, c.result) << c.kind;
    }
    EXPECT_EQ(services->errors, QStringList());
}

TEST_F(DialogsTest, MediaPlayerChecksTheFileAtOpen)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("save.wav"));
    {
        // The inner block closes the file and so writes it out before the player looks at it.
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the bytes contain zeros; without it QByteArray would stop at
        // the first one, after five bytes. 4 + 4 + 4 + 4 makes 16.
        f.write(QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16));
    }
    TMediaPlayer player;
    player.SetFileName(dir.filePath(QStringLiteral("action.wav")));
    // Closing a player that has never been opened must do nothing. The call stands outside the try
    // block, so an exception here would fail the test.
    player.Close();
    QString message;
    try {
        player.Open();
    } catch (const EMCIDeviceError &e) {
        message = e.Message();
    }
    // The error is due at Open(), not at SetFileName() or Play(). If nothing was raised, message
    // is still empty and the comparison fails.
    EXPECT_EQ(message, SoundFileNotFoundText());

    player.SetFileName(wav);
    player.Close();
    player.Open();
    player.Play();
    // One sound: the failed Open() played nothing, and opening the second file did not start it
    // before Play().
    EXPECT_EQ(services->sounds, QStringList{wav});
}

TEST_F(DialogsTest, SystemRoutinesGoThroughTheServices)
{
    services->QueueMessageAnswer(mrNo);
    EXPECT_EQ(MessageDlg(QStringLiteral("Вопрос?"), mtConfirmation, mbYes | mbNo | mbCancel, 0), mrNo);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].text, QStringLiteral("Вопрос?"));
    EXPECT_EQ(services->messages[0].buttons, mbYes | mbNo | mbCancel);
    MessageBeep(0);
    EXPECT_EQ(services->beeps, 1);
    // The relative paths must arrive as written. Turning them into absolute ones, or joining file
    // and working directory, is not expected of this layer.
    ShellExecute(nullptr, QStringLiteral("Open"), QStringLiteral("Bin/osk"), QString(), QStringLiteral("Bin/"),
                 SW_SHOWNORMAL);
    ASSERT_EQ(services->launches.size(), 1u);
    EXPECT_EQ(services->launches[0].file, QStringLiteral("Bin/osk"));
    EXPECT_EQ(services->launches[0].workingDir, QStringLiteral("Bin/"));
    EXPECT_EQ(GlobalMemoryStatus().memoryLoad, services->memory.memoryLoad);
}

} // namespace
