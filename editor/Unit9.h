#pragma once
// The dictionary window: the word list of "Bin/book.txt" with its size, an
// edit box for a new entry, and the buttons that add, delete, and write the
// list back and close.
#include "platform/Controls.h"
#include "platform/Controls_lists.h"
#include "platform/Forms.h"
#include "platform/TextControls.h"

#include <QString>

class TForm9 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);

    void FormActivate(QObject *Sender);
    void BitBtn1Click(QObject *Sender); // "Х": writes the list and closes
    void BitBtn2Click(QObject *Sender); // "Добавить"
    void BitBtn3Click(QObject *Sender); // "Удалить"
    void Timer1Timer(QObject *Sender);

    // The add-to-dictionary command of the word-editor page: reloads the list
    // from the file, appends the entry and writes the whole list back. The
    // window stays as it is (hidden). A missing file raises the file-open
    // error and nothing is added.
    void AppendEntry(const QString &entry);

    plat::TListBox *ListBox1;
    plat::TEdit *Edit1;
    plat::TLabel *Label1;
    plat::TBitBtn *BitBtn2, *BitBtn3, *BitBtn1;
    plat::TTimer *Timer1;

private:
    // Replaces the list by the entries of the dictionary file below folder.
    void LoadList(const QString &folder);
    void SaveList(const QString &folder);

    QString folder_; // the program folder taken at activation
};

extern TForm9 *Form9;
