// The Jet writer's files are real Access files: mdbtools' own command-line readers list and export
// what the writer was given, including long values on long-value pages.

#include "tests/version1import/Version1Fixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestJetWriter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_file;

    // The lines mdb-export writes for a table (dates as ISO, binary as hex, no header).
    QStringList Export(const QString& table) const
    {
        // The trailing underscore is needed because export is a C++ keyword.
        QProcess export_;
        // -0 writes nulls as the word NULL. This lets the expected lines tell a null apart from an
        // empty quoted text.
        export_.start(u"mdb-export"_s,
                      {u"-H"_s, u"-b"_s, u"hex"_s, u"-T"_s, u"%Y-%m-%d %H:%M:%S"_s, u"-0"_s, u"NULL"_s, m_file, table});
        // On a timeout or a non-zero exit, the result is a single line carrying stderr, so a
        // failing comparison prints the tool's complaint.
        if (!export_.waitForFinished(30000) || export_.exitCode() != 0)
            return {u"mdb-export failed: "_s + QString::fromUtf8(export_.readAllStandardError())};
        // SkipEmptyParts drops the empty piece after the final newline, so list index n is data
        // row n.
        return QString::fromUtf8(export_.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        // A missing tool fails the test rather than skipping it.
        if (QStandardPaths::findExecutable(u"mdb-export"_s).isEmpty())
            QFAIL("mdbtools is not installed (scripts/install-deps)");
        m_file = m_dir.filePath(u"v1.mdb"_s);
        // Every slot reads this one Shop file through m_file, except manyRowsSpanManyPages, which
        // writes its own.
        Version1Fixture::Write(m_file, Version1Fixture::Shop());
    }

    void listsTheTables()
    {
        QProcess tables;
        // -1 prints one table name per line, and the comparison also checks their order.
        tables.start(u"mdb-tables"_s, {u"-1"_s, m_file});
        QVERIFY(tables.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(tables.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{u"USERS"_s, u"FIRTABLE"_s, u"CHECKRECORD"_s, u"COMPANYSETTINGS"_s}));
    }

    void exportsTheRows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("line");
        // Row numbers start at 0, counted after the header that -H leaves out.
        QTest::newRow("text with a quote, rates, null picture")
            << u"USERS"_s << 2 << u"3,\"Marta\",\"Núñez\",\"9999\",\"222\",11.25,16,0,NULL"_s;
        // mdbtools exports an empty text as null.
        QTest::newRow("blank texts") << u"USERS"_s << 1 << u"2,\"Luis\",\"  \",\" \",NULL,10,15,0,NULL"_s;
        QTest::newRow("date with seconds") << u"CHECKRECORD"_s << 0 << u"1,1,1,\"2024-03-04 08:00:45\",0"_s;
        QTest::newRow("changed by hand") << u"CHECKRECORD"_s << 3 << u"6,1,0,\"2024-03-05 13:30:59\",1"_s;
        QTest::newRow("short memo") << u"FIRTABLE"_s << 0 << u"1,\"FIR:ana-right-index\""_s;
        QTest::newRow("empty memo") << u"FIRTABLE"_s << 2 << u"3,NULL"_s;
        QTest::newRow("settings") << u"COMPANYSETTINGS"_s << 0 << u"\"Old Shop\",7,1,0,1"_s;
    }
    void exportsTheRows()
    {
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(QString, line);
        const QStringList lines = Export(table);
        // The guard prints the whole export instead of indexing past the end when there are too
        // few rows.
        QVERIFY2(row < lines.size(), qPrintable(lines.join(u'\n')));
        QCOMPARE(lines[row], line);
    }

    void longValuesSpanPages()
    {
        const Version1Fixture::TDatabase shop = Version1Fixture::Shop();
        const QStringList users = Export(u"USERS"_s);
        QCOMPARE(users.size(), shop.users.size());
        QVERIFY2(users[0].startsWith(u"1,\"Ana\",\"O'Brien\",\"4321\""_s), qPrintable(users[0]));
        // The picture is the last field, quoted upper-case hex. Hex contains no commas, so the
        // part after the last comma is exactly that field.
        QCOMPARE(users[0].section(u',', -1).toLatin1(), '"' + shop.users[0].picture.toHex().toUpper() + '"');
        // Row 1 of FIRTABLE is compared with the full fixture text of the second template.
        QCOMPARE(Export(u"FIRTABLE"_s).value(1), u"1,\""_s + shop.templates[1].text + u'"');
    }

    void manyRowsSpanManyPages()
    {
        const QString file = m_dir.filePath(u"large.mdb"_s);
        // The count expected below, 10000, equals 20 × 500.
        Version1Fixture::Write(file, Version1Fixture::Large(20, 500));
        QProcess count;
        count.start(u"mdb-count"_s, {file, u"CHECKRECORD"_s});
        QVERIFY(count.waitForFinished(30000));
        // trimmed removes the newline that mdb-count prints after the number.
        QCOMPARE(QString::fromUtf8(count.readAllStandardOutput()).trimmed(), u"10000"_s);
    }
};

QTEST_GUILESS_MAIN(TestJetWriter)
#include "tst_jetwriter.moc"
