/*
 * Checks the class registry that is kept as a text file. Lookups of keys and value names ignore
 * letter case. Deleting a key takes its whole subtree but leaves siblings that only share a text
 * prefix. A save followed by a load gives back texts containing escaped characters, malformed text
 * makes Parse throw, and a missing file loads as an empty registry. The default file location
 * comes from environment variables, and UpdateClassRegistry writes a change back only when its
 * callback succeeds. The Q_MOC_RUN guard keeps the header out of moc's view.
 */
#ifndef Q_MOC_RUN
#include "automation/ClassRegistry.h"
#endif

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace automation;

class TestClassRegistry : public QObject {
  Q_OBJECT

private slots:
  // The second setValue names the same key in other letter cases and overwrites the value instead
  // of adding a key; subkeys still reports "CLSID", so a key keeps the spelling it was created
  // with.
  void keysAndValuesIgnoreLetterCase() {
    ClassRegistry registry;
    // The empty value name is the one text() reads when it is given a key alone, as the next lines
    // show.
    registry.setValue("HKEY_CLASSES_ROOT\\Foo.Bar\\CLSID", {}, std::string("{X}"));
    QVERIFY(registry.hasKey("hkey_classes_root\\FOO.BAR"));
    QCOMPARE(registry.text("HKEY_CLASSES_ROOT\\foo.bar\\clsid"), std::optional<std::string>("{X}"));
    registry.setValue("HKEY_CLASSES_ROOT\\FOO.BAR\\Clsid", {}, std::string("{Y}"));
    QCOMPARE(registry.subkeys("HKEY_CLASSES_ROOT\\Foo.Bar"), std::vector<std::string>{"CLSID"});
    QCOMPARE(registry.text("HKEY_CLASSES_ROOT\\Foo.Bar\\CLSID"), std::optional<std::string>("{Y}"));
  }

  void deletingAKeyTakesItsSubkeysOnly() {
    ClassRegistry registry;
    // Creating a deep key makes its parents exist too, which is why deleting "r\\a" succeeds
    // below.
    registry.createKey("R\\A\\B\\C");
    registry.createKey("R\\A B");
    registry.createKey("R\\AB");
    // "R\\A B" and "R\\AB" begin with the same text as "R\\A" but are siblings, so deletion must
    // match whole segments; the repeated delete returns false because the key is already gone.
    QVERIFY(registry.deleteKey("r\\a"));
    QVERIFY(!registry.hasKey("R\\A\\B\\C"));
    QVERIFY(!registry.hasKey("R\\A\\B"));
    QVERIFY(registry.hasKey("R\\A B"));
    QVERIFY(registry.hasKey("R\\AB"));
    QVERIFY(!registry.deleteKey("R\\A"));
  }

  // Texts with the characters the file format escapes survive a save and a load.
  void textRoundTrip_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("HKEY_CLASSES_ROOT\\A") << QString() << QStringLiteral("text");
    QTest::newRow("quotes and backslashes") << QStringLiteral("HKEY_CLASSES_ROOT\\B") << QStringLiteral("a \"b\"")
                                            << QStringLiteral("C:\\dir\\\"x\"\\");
    QTest::newRow("line breaks") << QStringLiteral("HKEY_CLASSES_ROOT\\C") << QStringLiteral("n")
                                 << QStringLiteral("one\ntwo\r\n");
    // A value literally named "@" must stay apart from the "@" that the file format uses for the
    // empty name, as in the rejected rows further down.
    QTest::newRow("brackets and equals") << QStringLiteral("HKEY_CLASSES_ROOT\\[x]=y") << QStringLiteral("@")
                                         << QStringLiteral("[z]=@");
    QTest::newRow("UTF-8") << QStringLiteral("HKEY_CLASSES_ROOT\\Peña") << QStringLiteral("año") << QStringLiteral("€");
    // An empty text must load as an empty string, not as a missing value.
    QTest::newRow("empty value") << QStringLiteral("HKEY_CLASSES_ROOT\\D") << QString() << QString();
  }
  void textRoundTrip() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QTemporaryDir dir;
    // The "sub" folder does not exist yet, so save has to create it.
    const std::string file = dir.filePath(QStringLiteral("sub/registry")).toStdString();
    ClassRegistry registry;
    registry.setValue(key.toStdString(), name.toStdString(), value.toStdString());
    // The largest dword and a key without values are added so that the equality check at the end
    // also covers numbers and empty keys.
    registry.setValue("HKEY_CLASSES_ROOT\\Numbers", "409", std::uint32_t{0xFFFFFFFF});
    registry.createKey("HKEY_CLASSES_ROOT\\Empty\\Key");
    registry.save(file);
    const ClassRegistry loaded = ClassRegistry::Load(file);
    QCOMPARE(loaded.text(key.toStdString(), name.toStdString()), std::optional<std::string>(value.toStdString()));
    QVERIFY(loaded == registry);
  }

  void malformedFilesAreRejected_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("value before any key") << QByteArray("@=\"x\"\n");
    QTest::newRow("unterminated text") << QByteArray("[K]\n@=\"x\n");
    QTest::newRow("unterminated key") << QByteArray("[K\n");
    QTest::newRow("no equals sign") << QByteArray("[K]\n\"a\" \"b\"\n");
    QTest::newRow("bad dword") << QByteArray("[K]\n\"a\"=dword:xyz\n");
    QTest::newRow("trailing text") << QByteArray("[K]\n@=\"a\"b\n");
    // Two backslashes in a row leave an empty segment between them.
    QTest::newRow("empty key segment") << QByteArray("[K\\\\L]\n");
  }
  void malformedFilesAreRejected() {
    QFETCH(QByteArray, text);
    QVERIFY_THROWS_EXCEPTION(std::exception, ClassRegistry::Parse(text.toStdString()));
  }

  // Unlike a damaged file, an absent one is no error.
  void missingFileIsAnEmptyRegistry() {
    QTemporaryDir dir;
    QVERIFY(ClassRegistry::Load(dir.filePath(QStringLiteral("none")).toStdString()) == ClassRegistry());
  }

  void defaultPathFollowsTheEnvironment_data() {
    QTest::addColumn<QByteArray>("override");
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("override") << QByteArray("/r/file") << QByteArray("/c") << QStringLiteral("/r/file");
    QTest::newRow("config home") << QByteArray() << QByteArray("/c") << QStringLiteral("/c/Ostrelo/automation-registry");
    QTest::newRow("home") << QByteArray() << QByteArray() << QStringLiteral("/h/.config/Ostrelo/automation-registry");
  }
  // The registry variable wins as is; otherwise XDG_CONFIG_HOME plus
  // "/Ostrelo/automation-registry"; otherwise HOME plus "/.config/Ostrelo/automation-registry". An
  // empty variable falls through to the next source.
  void defaultPathFollowsTheEnvironment() {
    QFETCH(QByteArray, override);
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);
    qputenv("HORAVANT_AUTOMATION_REGISTRY", override);
    qputenv("XDG_CONFIG_HOME", configHome);
    // HOME is fixed so that the last row's expected path does not depend on the machine.
    qputenv("HOME", "/h");
    QCOMPARE(QString::fromStdString(ClassRegistry::DefaultPath().string()), expected);
  }

  void updateSavesOnlyWhatSucceeded() {
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("registry")).toStdString();
    // The file does not exist yet, so the first update starts from an empty registry and creates
    // it.
    QCOMPARE(UpdateClassRegistry(file, [](ClassRegistry& r) { r.createKey("R\\Kept"); return S_OK; }), S_OK);
    // The failing callback's code comes back unchanged and its key is never written.
    QCOMPARE(UpdateClassRegistry(file, [](ClassRegistry& r) { r.createKey("R\\Dropped"); return E_FAIL; }), E_FAIL);
    const ClassRegistry registry = ClassRegistry::Load(file);
    QVERIFY(registry.hasKey("R\\Kept"));
    QVERIFY(!registry.hasKey("R\\Dropped"));

    QFile damaged(QString::fromStdString(file));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // A value line before any key, one of the forms that Parse rejects.
    damaged.write("@=\"no key\"\n");
    damaged.close();
    // Reading the damaged file fails, so the call reports REGDB_E_READREGDB instead of the
    // callback's S_OK.
    QCOMPARE(UpdateClassRegistry(file, [](ClassRegistry&) { return S_OK; }), REGDB_E_READREGDB);
  }
};

QTEST_GUILESS_MAIN(TestClassRegistry)
#include "tst_classregistry.moc"
