#pragma once
// Small helpers shared by the tests: readable Qt strings in GoogleTest
// failure messages, and the message of an expected failure.
#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toStdString() << '"'; }

#include "platform/Exceptions.h"
#include <functional>

// The message of the layer's exception that f raises; empty when it raises none.
inline QString MessageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const plat::Exception &e) {
        return e.Message();
    }
    return QString();
}
