// The Qt suites' way between the tests' UTF-16 texts and Qt's strings, and their report of
// a message box the running test did not expect.
#pragma once

#include "framework/testing.h"
#include "tests/support/recording_presenter.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <string>
#include <vector>

inline QString Q(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

inline QStringList Q(const std::vector<std::u16string>& texts)
{
    QStringList list;
    for (const std::u16string& text : texts) list << Q(text);
    return list;
}

inline std::vector<std::u16string> U(const QStringList& list)
{
    std::vector<std::u16string> texts;
    for (const QString& text : list) texts.push_back(text.toStdU16String());
    return texts;
}

// The Qt suites' report of a message box the test did not expect.
inline void FailUnexpectedBox(const std::u16string& text)
{
    QTest::qFail(qPrintable(QStringLiteral("unexpected message box \"%1\"").arg(Q(text))), __FILE__, __LINE__);
}

// The texts of the message boxes shown so far.
inline QStringList MessageTexts(const platform::RecordingPresenter& boxes)
{
    return Q(boxes.Texts());
}
