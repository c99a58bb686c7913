/*
 * Checks the rule for saving and checking a password through PasswordHash. A typed password
 * matches a stored hash when it equals the saved one once outer blanks are dropped from both. Each
 * hash is salted, and stored text that is not a well-formed hash never matches. The cost is set to
 * LowestCost once, in initTestCase, so hashing stays quick. productionCostRoundTrip raises the
 * cost for a single hash and restores the lowest before its checks, so a failed check still leaves
 * the low cost for the rest of the run.
 */
#include "foundation/uPasswordHash.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The one rule for saving and checking a password, and the hash text itself.
class TestPasswordHash : public QObject
{
    Q_OBJECT
private slots:
    // Set once for the whole run rather than per test, so every Hash call below runs at this cost.
    void initTestCase() { PasswordHash::SetCost(PasswordHash::LowestCost()); }

    void matchesByTheRuleOfSaving_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << u"Pa'ss"_s << u"Pa'ss"_s << true;
        QTest::newRow("case counts") << u"Pa'ss"_s << u"pa'ss"_s << false;
        // Outer blanks are dropped on both sides: ' abc ' saved matches 'abc' typed, and the next
        // row checks the reverse.
        QTest::newRow("blanks around saved") << u" abc "_s << u"abc"_s << true;
        QTest::newRow("blanks around typed") << u"abc"_s << u" abc "_s << true;
        QTest::newRow("blank inside counts") << u"a bc"_s << u"abc"_s << false;
        QTest::newRow("accented") << u"contraseña€"_s << u"contraseña€"_s << true;
        // An empty or all-blank entry fails even though the saved password itself is not blank.
        QTest::newRow("empty typed") << u"1234"_s << QString() << false;
        QTest::newRow("blanks typed") << u"1234"_s << u"   "_s << false;
    }
    void matchesByTheRuleOfSaving()
    {
        QFETCH(QString, saved);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        const QString stored = PasswordHash::Hash(saved);
        QVERIFY(PasswordHash::IsHash(stored));
        // The hash text must fit below StoredLength, the room the stored column gives it.
        QVERIFY(stored.size() < PasswordHash::StoredLength);
        QCOMPARE(PasswordHash::Matches(stored, typed), matches);
    }

    void saltedSoEqualPasswordsDiffer()
    {
        // Two hashes of the same text differ, so each hash carries its own random salt.
        QVERIFY(PasswordHash::Hash(u"950"_s) != PasswordHash::Hash(u"950"_s));
    }

    // A clear-text password left in the column (or one that looks like a hash) never lets anybody in.
    void clearTextIsNoHash_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("pin") << u"1234"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("prefix only") << u"$argon2id$"_s;
        // Carries the argon2id prefix and parameter fields, yet IsHash still rejects it.
        QTest::newRow("broken hash") << u"$argon2id$v=19$m=8,t=1,p=1$xx$yy"_s;
    }
    void clearTextIsNoHash()
    {
        QFETCH(QString, stored);
        QVERIFY(!PasswordHash::IsHash(stored));
        // Matching the stored text against itself must fail, so clear text left in the column
        // never works as its own password.
        QVERIFY(!PasswordHash::Matches(stored, stored));
    }

    void acceptsNoPasswordOfBlanks()
    {
        QVERIFY(!PasswordHash::Acceptable(u" \t "_s));
        QVERIFY(!PasswordHash::Acceptable(QString()));
        // Outer blanks alone make a password unacceptable, but any other character inside, even
        // '0', makes it acceptable.
        QVERIFY(PasswordHash::Acceptable(u" 0 "_s));
    }

    // The cost the program stores with; the other tests use the lowest one to stay quick.
    void productionCostRoundTrip()
    {
        PasswordHash::SetCost(PasswordHash::ProductionCost());
        const QString stored = PasswordHash::Hash(u"s3cret"_s);
        PasswordHash::SetCost(PasswordHash::LowestCost());
        // The m= field is in KiB, hence MemoryBytes / 1024: for example, 67108864 bytes would
        // appear as m=65536.
        QVERIFY2(stored.contains(u"m=%1,t=%2,"_s.arg(PasswordHash::ProductionCost().MemoryBytes / 1024)
                                     .arg(PasswordHash::ProductionCost().Passes)),
                 qPrintable(stored));
        QVERIFY(PasswordHash::Matches(stored, u"s3cret"_s));
        // One character short of the saved password must fail, even at production cost.
        QVERIFY(!PasswordHash::Matches(stored, u"s3cre"_s));
    }
};

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
