#pragma once
// The texts the Insert menu appends to the document.
#include <QByteArrayView>
#include <QString>

namespace editor {

// A file's bytes as the text they append: each byte its Windows-1251
// character, in file order, zero bytes dropped (the control's text cannot
// hold one). CR LF pairs stay as they are.
QString BytesAsText(QByteArrayView bytes);

// The date-and-time stamp: the time, one space, the date.
QString DateTimeStamp(const QString &time, const QString &date);

} // namespace editor
