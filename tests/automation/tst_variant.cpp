/*
 * Checks how automation::Variant converts to a 32-bit integer and to text, how a by-reference
 * Variant follows the caller's string, and how text round-trips between wide UTF-16 and narrow
 * bytes. It also checks that malformed input on either side becomes replacement characters. Each
 * *_data slot fills rows that the slot of the same name reads back with QFETCH.
 */
#ifndef Q_MOC_RUN
#include "automation/Variant.h"
#include "automation/WideText.h"
#endif

#include <QTest>

using namespace automation;

// Lets Variant serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(automation::Variant)

class TestVariant : public QObject {
  Q_OBJECT

private slots:
  // The conversions a late-bound call applies to its arguments.
  void conversions_data() {
    QTest::addColumn<automation::Variant>("value");
    // The HRESULT expected from toInt32; "number" is compared only when that result is S_OK.
    QTest::addColumn<int>("intResult");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("textResult");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << Variant() << S_OK << 0 << S_OK << QString();
    // A Null refuses integer conversion, yet its text conversion still succeeds and yields empty
    // text.
    QTest::newRow("null") << Variant::Null() << DISP_E_TYPEMISMATCH << 0 << S_OK << QString();
    QTest::newRow("number") << Variant(-42) << S_OK << -42 << S_OK << QStringLiteral("-42");
    // Surrounding spaces and a leading plus sign are accepted for the integer, while the text
    // conversion keeps them verbatim.
    QTest::newRow("decimal text") << Variant(u" +17 ") << S_OK << 17 << S_OK << QStringLiteral(" +17 ");
    QTest::newRow("words") << Variant(u"two") << DISP_E_TYPEMISMATCH << 0 << S_OK << QStringLiteral("two");
    // One past the largest std::int32_t, so the conversion is refused rather than wrapped.
    QTest::newRow("too large") << Variant(u"2147483648") << DISP_E_TYPEMISMATCH << 0 << S_OK
                               << QStringLiteral("2147483648");
    QTest::newRow("null pointer text") << Variant(static_cast<const char16_t*>(nullptr)) << DISP_E_TYPEMISMATCH << 0
                                       << S_OK << QString();
  }
  void conversions() {
    QFETCH(automation::Variant, value);
    QFETCH(int, intResult);
    QFETCH(int, number);
    QFETCH(int, textResult);
    QFETCH(QString, text);
    std::int32_t converted = 0;
    QCOMPARE(value.toInt32(&converted), intResult);
    // The output value after a failed conversion is left unchecked, since no row pins it down.
    if (intResult == S_OK) QCOMPARE(converted, number);
    // The sentinel shows that toText overwrites its output: the "empty" row expects an empty
    // string, not "unchanged".
    std::u16string convertedText = u"unchanged";
    QCOMPARE(value.toText(&convertedText), textResult);
    QCOMPARE(QString::fromStdU16String(convertedText), text);
  }

  void byReferenceSeesTheCallersText() {
    std::u16string text = u"a";
    // A copy of a by-reference Variant keeps pointing at the caller's string, so a later
    // assignment to it is visible through the copy.
    const Variant reference = Variant::ByRef(text);
    const Variant copy = reference;
    QCOMPARE(reference.type(), Variant::Type::TextRef);
    QVERIFY(reference.isText() && reference.isByRef());
    text = u"changed";
    QCOMPARE(copy.text(), std::u16string(u"changed"));
    QCOMPARE(copy.textRef(), &text);
    QVERIFY(copy == reference);
    // A by-value Variant with the same text does not compare equal to the reference.
    QVERIFY(!(Variant(u"changed") == reference));
  }

  void wideAndNarrowText_data() {
    QTest::addColumn<QString>("wide");
    QTest::addColumn<QByteArray>("narrow");
    QTest::newRow("ASCII") << QStringLiteral("TRVSIM1:abc+/=") << QByteArray("TRVSIM1:abc+/=");
    QTest::newRow("Latin") << QStringLiteral("Peña") << QByteArray("Pe\xc3\xb1" "a");
    QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\xe2\x82\xac");
    QTest::newRow("outside the BMP") << QString::fromUcs4(U"\U0001F600") << QByteArray("\xf0\x9f\x98\x80");
    // Long texts are copied in blocks: a wide character anywhere in a block, even one whose low byte
    // reads as ASCII (U+0141 is 0x41 'A' there), must end the plain copy at that very unit.
    const QString run(21, u'x');
    // Two runs of 21 give 42 units, all plain, so the narrow form has exactly 42 bytes.
    QTest::newRow("long ASCII run, uneven length") << run + run << QByteArray(42, 'x');
    // U+0141 sits right after the first 21 units, so the plain copy must stop there.
    QTest::newRow("wide character inside a block")
        << run + QStringLiteral("\u0141") + run << QByteArray(21, 'x') + "\xc5\x81" + QByteArray(21, 'x');
    QTest::newRow("wide character last in a block")
        << QString(15, u'x') + QStringLiteral("\u00e9") + run << QByteArray(15, 'x') + "\xc3\xa9" + QByteArray(21, 'x');
  }
  void wideAndNarrowText() {
    QFETCH(QString, wide);
    QFETCH(QByteArray, narrow);
    // Both directions are checked, so each row is a round trip.
    QCOMPARE(QByteArray::fromStdString(NarrowFromWide(wide.toStdU16String())), narrow);
    QCOMPARE(QString::fromStdU16String(WideFromNarrow(narrow.toStdString())), wide);
  }

  void invalidInputBecomesReplacementCharacters_data() {
    QTest::addColumn<QByteArray>("narrow");
    QTest::addColumn<QString>("wide");
    QTest::newRow("stray continuation") << QByteArray("a\x80z") << QStringLiteral("a\uFFFDz");
    // The two leftover bytes of a cut-off sequence give a single replacement character, not one
    // per byte.
    QTest::newRow("truncated sequence") << QByteArray("a\xe2\x82") << QStringLiteral("a\uFFFD");
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QStringLiteral("\uFFFD");
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("\uFFFD");
  }
  void invalidInputBecomesReplacementCharacters() {
    QFETCH(QByteArray, narrow);
    QFETCH(QString, wide);
    QCOMPARE(QString::fromStdU16String(WideFromNarrow(narrow.toStdString())), wide);
  }

  void loneSurrogateBecomesReplacementCharacter() {
    const std::u16string lone{u'a', char16_t(0xD800), u'b'};
    // An unpaired high surrogate between two ASCII letters becomes one three-byte replacement
    // sequence.
    QCOMPARE(QByteArray::fromStdString(NarrowFromWide(lone)), QByteArray("a\xef\xbf\xbd" "b"));
  }
};

// Runs the tests under a QCoreApplication, so no widgets are needed.
QTEST_GUILESS_MAIN(TestVariant)
#include "tst_variant.moc"
