// The options' fingerprint reader page driven on the offscreen platform, with libfprint's virtual
// readers as the readers found: the kind of reader, the libfprint reader chosen, what the page says
// about a reader that cannot be opened, and the station's reader taken up after OK.
#include "ClockTestDatabase.h"
#include "ModalAnswers.h"
#include "VirtualFprint.h"

#include "fAppOptions.h"
#include "uAppStartup.h"
#include "uFprintReader.h"
#include "uVelloxBSP.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QSettings StoredSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
}

template <typename W> W* Child(QWidget* dialog, const QString& name)
{
    W* child = dialog->findChild<W*>(name);
    if (!child)
        qFatal("no control %s", qPrintable(name));
    return child;
}

QStringList Rows(QWidget* dialog)
{
    QStringList rows;
    auto* list = Child<QListWidget>(dialog, u"lstFprintReaders"_s);
    for (int row = 0; row < list->count(); ++row)
        rows.append(list->item(row)->text());
    return rows;
}

// Chooses the list's row that names the driver.
void ChooseDriver(QWidget* dialog, const QString& driver)
{
    auto* list = Child<QListWidget>(dialog, u"lstFprintReaders"_s);
    const auto found = list->findItems(u"(%1)"_s.arg(driver), Qt::MatchEndsWith);
    QVERIFY2(!found.isEmpty(), qPrintable(Rows(dialog).join(u", ")));
    list->setCurrentItem(found.first());
}

QString Status(QWidget* dialog)
{
    return Child<QLabel>(dialog, u"lblReaderStatus"_s)->text();
}

} // namespace

class TestReaderOptions : public QObject {
    Q_OBJECT

    TVirtualFprint m_virtual; // before libfprint starts: it reads the sockets' names then
    std::unique_ptr<TClockTestDatabase> m_database;

    TdtmAppData& AppData() { return m_database->AppData(); }

private slots:
    void init()
    {
        m_database = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_database->Start());
        AppData().AppRegistry().CompanyName = u"Sol"_s;
    }
    void cleanup()
    {
        m_database.reset();
    }

    // First: a station on the automation server starts nothing of libfprint, neither at start-up
    // nor when its options are shown; choosing libfprint lists its readers, and OK keeps the
    // choice and makes it the station's reader at once.
    void choosingLibfprintListsItsReadersAndTakesOneUp()
    {
        AttachReader(AppData());
        QCOMPARE(AppData().Reader()->Kind(), TReaderKind::AutomationServer);
        TModalAnswers answers;
        {
            TfrmAppOptions dialog(AppData());
            dialog.show();
            Child<QTabWidget>(&dialog, u"pcAppOptions"_s)->setCurrentIndex(opReader);
            QVERIFY(Child<QRadioButton>(&dialog, u"rbReaderServer"_s)->isChecked());
            QVERIFY(!Child<QListWidget>(&dialog, u"lstFprintReaders"_s)->isEnabled());
            QVERIFY(Rows(&dialog).isEmpty());
            QVERIFY(!TFprintReader::Started());

            Child<QRadioButton>(&dialog, u"rbReaderFprint"_s)->click();
            QVERIFY(TFprintReader::Started());
            QCOMPARE(Rows(&dialog).value(0), u"The first reader found"_s);
            ChooseDriver(&dialog, u"virtual_device"_s);
            QCOMPARE(Status(&dialog), u"The reader is ready."_s);
            QTest::mouseClick(Child<QPushButton>(&dialog, u"btnOk"_s), Qt::LeftButton);
        }
        QCOMPARE(StoredSettings().value(u"ReaderKind"_s).toInt(), int(TReaderKind::Libfprint));
        QCOMPARE(StoredSettings().value(u"FprintDriver"_s).toString(), u"virtual_device"_s);
        QCOMPARE(AppData().Reader()->Kind(), TReaderKind::Libfprint);
        QVERIFY(AppData().ReaderAvailable());
        QCOMPARE(AppData().Reader()->FprintReader()->OpenDriver(), u"virtual_device"_s);

        // Shown again: the choice, and the reader this station holds open is not called busy.
        TfrmAppOptions again(AppData());
        QVERIFY(Child<QRadioButton>(&again, u"rbReaderFprint"_s)->isChecked());
        QVERIFY(Child<QListWidget>(&again, u"lstFprintReaders"_s)->currentItem()->text().endsWith(u"(virtual_device)"_s));
        QCOMPARE(Status(&again), u"This station is using this reader."_s);
        // Back to the automation server: the libfprint reader is let go.
        Child<QRadioButton>(&again, u"rbReaderServer"_s)->click();
        QTest::mouseClick(Child<QPushButton>(&again, u"btnOk"_s), Qt::LeftButton);
        QCOMPARE(StoredSettings().value(u"ReaderKind"_s).toInt(), int(TReaderKind::AutomationServer));
        QCOMPARE(AppData().Reader()->Kind(), TReaderKind::AutomationServer);
        TFprintReader freed;
        freed.Open(u"virtual_device"_s);
    }

    // What the page says about the reader chosen, and what the user can do about it.
    void statusSaysWhyAReaderCannotBeUsed()
    {
        AppData().AppRegistry().ReaderKind = int(TReaderKind::Libfprint);
        AppData().AppRegistry().FprintDriver = u"goodixmoc"_s;
        TModalAnswers answers;
        TfrmAppOptions dialog(AppData());
        // A reader chosen earlier and unplugged now stays the choice.
        QVERIFY(Child<QListWidget>(&dialog, u"lstFprintReaders"_s)->currentItem()->text()
                    == u"goodixmoc (not connected)"_s);
        QCOMPARE(Status(&dialog), u"The fingerprint reader \"goodixmoc\" is not connected. Connect it and press Look Again."_s);

        // Held by another program.
        TFprintReader other;
        other.Open(u"virtual_image"_s);
        ChooseDriver(&dialog, u"virtual_image"_s);
        QCOMPARE(Status(&dialog), u"The fingerprint reader is in use by another program."_s);
        other.Close();
        QTest::mouseClick(Child<QPushButton>(&dialog, u"btnFindReaders"_s), Qt::LeftButton);
        QCOMPARE(Status(&dialog), u"The reader is ready."_s);
        QTest::mouseClick(Child<QPushButton>(&dialog, u"btnOk"_s), Qt::LeftButton);
        QCOMPARE(StoredSettings().value(u"FprintDriver"_s).toString(), u"virtual_image"_s);
    }
};

QTEST_MAIN(TestReaderOptions)
#include "tst_readeroptions.moc"
