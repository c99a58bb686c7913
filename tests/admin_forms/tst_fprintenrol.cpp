// The employee editor's fingerprint enrolment on a libfprint reader, driven on the offscreen
// platform: libfprint's match-on-chip virtual_device, told by commands what each scan gives, and the
// enrolment window as the person at the reader sees it.
#include "tests/clock/ClockTestDatabase.h"
#include "tests/admin_forms/ModalAnswers.h"
#include "tests/fingerprint/VirtualFprint.h"
#include "clock/uStationDevices.h"

#include "admin/forms/fEmployeeEdit.h"
#include "admin/forms/fFingerprintEnrol.h"
#include "clock/uAppStartup.h"
#include "clock/uVelloxBSP.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

class TestFprintEnrol : public QObject {
    Q_OBJECT

    TVirtualFprint m_virtual; // before libfprint starts: it reads the sockets' names then
    std::unique_ptr<TClockTestDatabase> m_database;
    std::jthread m_commands;

    TdtmAppData& AppData() { return m_database->AppData(); }

    static void Fill(TfrmEmployeeEdit& editor)
    {
        editor.findChild<QLineEdit*>(u"edtFirstName"_s)->setText(u"Ana"_s);
        editor.findChild<QLineEdit*>(u"edtLastName"_s)->setText(u"Ruiz"_s);
        editor.findChild<QLineEdit*>(u"edtPwd1"_s)->setText(u"s3cret"_s);
        editor.findChild<QLineEdit*>(u"edtPwd2"_s)->setText(u"s3cret"_s);
        auto* groups = editor.findChild<QComboBox*>(u"cmbGroup"_s);
        groups->setCurrentIndex(groups->findData(1));
    }

    // What the enrolment window shows: the scan asked for, and the reason to repeat one.
    static QString Shown(QWidget* window)
    {
        const auto* retry = window->findChild<QLabel*>(u"lblRetry"_s);
        const QString stage = window->findChild<QLabel*>(u"lblStage"_s)->text();
        return retry->isVisible() ? stage + u" | "_s + retry->text() : stage;
    }

    // Once the enrolment window is up: notes what it shows at every stage, then `act`s on it.
    void OnEnrolmentWindow(TModalAnswers& answers, QStringList* shown, std::function<void(QWidget*)> act)
    {
        answers.Queue([this, shown, act](QWidget* window) {
            QVERIFY(qobject_cast<TfrmFingerprintEnrol*>(window));
            *shown << Shown(window);
            connect(TStationDevices::Of(AppData()).Reader().get(), &TVelloxBSP::EnrollStage, window,
                    [window, shown] { *shown << Shown(window); });
            act(window);
        });
    }

    int StoredPrints() { return m_database->Scalar(u"SELECT COUNT(*) FROM FIRTABLE"_s).toInt(); }

private slots:
    void init()
    {
        m_database = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_database->Start());
        m_database->AddGroup(1, {u"08:00"_s, u"12:00"_s, u"13:00"_s, u"17:00"_s}, 480, 5, false);
        AppData().AppRegistry().ReaderKind = int(TReaderKind::Libfprint);
        AppData().AppRegistry().FprintDriver = u"virtual_device"_s;
        AttachReader(AppData());
        QVERIFY(TStationDevices::Of(AppData()).ReaderAvailable());
    }
    void cleanup()
    {
        m_commands = {};
        AppData().SetLanguage(1);
        TStationDevices::Of(AppData()).SetReader(nullptr);
        m_database.reset();
    }

    // Every stage and every reason to repeat a scan, in the user's language; the print is stored.
    void showsStagesAndRetriesInTheUsersLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("English") << 1
                                 << QStringList{u"Place your finger on the reader: 1 of "_s,
                                                u"Place your finger again: 2 of 3"_s,
                                                u"Place your finger again: 2 of 3 | The swipe was too short; try again."_s,
                                                u"Place your finger again: 3 of 3"_s,
                                                u"The finger has been read."_s};
        QTest::newRow("Spanish") << 2
                                 << QStringList{u"Ponga el dedo en el lector: 1 de "_s,
                                                u"Vuelva a poner el dedo: 2 de 3"_s,
                                                u"Vuelva a poner el dedo: 2 de 3 | El deslizamiento fue demasiado corto; inténtelo de nuevo."_s,
                                                u"Vuelva a poner el dedo: 3 de 3"_s,
                                                u"Se ha leído el dedo."_s};
    }
    void showsStagesAndRetriesInTheUsersLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        AppData().SetLanguage(language);
        TModalAnswers answers;
        QStringList shown;
        TfrmEmployeeEdit editor(AppData());
        editor.show();
        Fill(editor);
        answers.QueueYes(); // save before scanning
        OnEnrolmentWindow(answers, &shown, [this](QWidget*) {
            m_commands = m_virtual.SendCommands({u"SET_ENROLL_STAGES 3"_s, u"SCAN ana"_s, u"RETRY 1"_s,
                                                 u"SCAN ana"_s, u"SCAN ana"_s});
        });
        answers.QueueYes(); // enrolled
        QVERIFY(editor.RegisterFingerprint());
        // The reader learns its stage count from the first command, after the window's first text.
        QVERIFY2(shown.value(0).startsWith(expected.at(0)), qPrintable(shown.value(0)));
        QCOMPARE(shown.mid(1), expected.mid(1));
        QCOMPARE(StoredPrints(), 1);
    }

    // Cancelled, or failed in the reader: nothing is stored, a failure says why, and the reader
    // serves the next enrolment.
    void endedEnrolmentStoresNothing_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("told");
        QTest::newRow("Cancel") << true << QString();
        QTest::newRow("reader fails") << false << u"The fingerprint reader reported an error."_s;
    }
    void endedEnrolmentStoresNothing()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, told);
        TModalAnswers answers;
        QStringList shown;
        TfrmEmployeeEdit editor(AppData());
        editor.show();
        Fill(editor);
        answers.QueueYes(); // save before scanning
        OnEnrolmentWindow(answers, &shown, [this, cancel](QWidget* window) {
            if (cancel)
                window->findChild<QPushButton*>(u"btnCancel"_s)->click();
            else
                m_commands = m_virtual.SendCommands({u"ERROR 0"_s});
        });
        QVERIFY(!editor.RegisterFingerprint());
        QCOMPARE(StoredPrints(), 0);
        QCOMPARE(answers.Texts().size(), told.isEmpty() ? 1 : 2); // the question to save first, the failure
        if (!told.isEmpty())
            QVERIFY2(answers.LastText().contains(told), qPrintable(answers.LastText()));
        QVERIFY(!editor.findChild<TfrmFingerprintEnrol*>() || !editor.findChild<TfrmFingerprintEnrol*>()->isVisible());

        OnEnrolmentWindow(answers, &shown, [this](QWidget*) {
            m_commands = m_virtual.SendCommands({u"SET_ENROLL_STAGES 1"_s, u"SCAN ana"_s});
        });
        answers.QueueYes(); // enrolled
        QVERIFY(editor.RegisterFingerprint());
        QCOMPARE(StoredPrints(), 1);
    }
};

QTEST_MAIN(TestFprintEnrol)
#include "tst_fprintenrol.moc"
