// The Debian package's font dependencies, which the build reads from the substitution
// table's source, against the table the program resolves its faces with: each face's first
// stand-in is a dependency, its other stand-ins are recommendations, and no other font
// package is named.
#include "framework/font_substitutes.h"

#include <QStringList>
#include <QTest>

namespace {

QStringList sorted(QStringList list)
{
    list.removeDuplicates();
    list.sort();
    return list;
}

QStringList packageList(const char* commaSeparated)
{
    return sorted(QString::fromUtf8(commaSeparated).split(u',', Qt::SkipEmptyParts));
}

}  // namespace

class PackageFonts : public QObject {
    Q_OBJECT

private slots:
    void firstStandInsAreDependenciesTheOthersRecommendations()
    {
        QStringList faces, depends, recommends;
        for (const platform::FaceSubstitute& s : platform::FaceSubstitutes()) {
            const QString face = QString::fromUtf16(s.face);
            const QString package = QString::fromUtf8(s.debianPackage);
            if (faces.contains(face)) {
                recommends << package;
            } else {
                faces << face;
                depends << package;
            }
        }
        for (const QString& package : std::as_const(depends)) recommends.removeAll(package);
        QVERIFY(!depends.isEmpty());
        QCOMPARE(packageList(SUMFLASH_DEB_FONT_DEPENDS), sorted(depends));
        QCOMPARE(packageList(SUMFLASH_DEB_FONT_RECOMMENDS), sorted(recommends));
    }
};

QTEST_MAIN(PackageFonts)
#include "test_package_fonts.moc"
