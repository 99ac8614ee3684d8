// A message-box presenter for tests: it records every box and answers OK, and a box whose
// text the running test did not announce fails that test where it was shown.
#pragma once

#include "framework/cstring.h"
#include "framework/message_box.h"
#include "framework/testing.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <vector>

class ExpectedBoxes : public platform::MessageBoxPresenter {
public:
    struct Shown {
        CString title;
        CString text;
        UINT type;
    };

    ExpectedBoxes() { platform::SetMessageBoxPresenter(this); }
    ~ExpectedBoxes() override { platform::SetMessageBoxPresenter(nullptr); }
    ExpectedBoxes(const ExpectedBoxes&) = delete;
    ExpectedBoxes& operator=(const ExpectedBoxes&) = delete;

    // Forgets the boxes shown so far; from here the running test (and data row) may show
    // boxes with these texts only. Another test starts with none allowed.
    void Expect(QStringList texts = {})
    {
        shown.clear();
        m_allowed = std::move(texts);
        m_test = CurrentTest();
    }

    int Present(CWnd*, const CString& title, const CString& text, UINT type) override
    {
        shown.push_back({title, text, type});
        const QString words = ToQString(text);
        if (m_test != CurrentTest() || !m_allowed.contains(words))
            QTest::qFail(qPrintable(QStringLiteral("unexpected message box \"%1\"").arg(words)), __FILE__, __LINE__);
        return IDOK;
    }

    static QString ToQString(const CString& text) { return QString::fromStdU16String(std::u16string(text.View())); }

    std::vector<Shown> shown;

private:
    static QString CurrentTest()
    {
        return QString::fromLatin1(QTest::currentTestFunction()) + u'/' + QString::fromUtf8(QTest::currentDataTag());
    }

    QStringList m_allowed;
    QString m_test;
};

// The texts of the message boxes shown so far.
inline QStringList MessageTexts(const ExpectedBoxes& boxes)
{
    QStringList texts;
    for (const auto& box : boxes.shown) texts << ExpectedBoxes::ToQString(box.text);
    return texts;
}
