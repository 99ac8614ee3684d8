// The shared cases as the rows of one Qt Test function.
#include "tests/support/check.h"

#include <QtTest>

void check::Fail(const char* file, int line, const std::string& what)
{
    // With a current row "zero" the message reads "[zero] ..."; with no row it stays as it came.
    const std::string message = CurrentRow().empty() ? what : "[" + CurrentRow() + "] " + what;
    QTest::qFail(message.c_str(), file, line);
}

class SharedCases : public QObject {
    Q_OBJECT

private slots:
    void run_data()
    {
        // A row carries the case's index, not the case itself; run looks it up in the same list.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(check::Cases().size()); ++i) QTest::newRow(check::Cases()[i].name) << i;
    }

    void run()
    {
        QFETCH(int, index);
        check::Cases()[index].run();
    }
};

QTEST_MAIN(SharedCases)
#include "check_main_qt.moc"
