// `kronvikclock2 report` run as a separate program on the fixture's database, with no display.
#include "tests/reports/ReportFixture.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestReportCommand : public QObject
{
    Q_OBJECT

    std::unique_ptr<TClockTestDatabase> m_database;
    // Every report file a test asks for is written here. errors() checks that never.pdf and
    // never.csv are still absent from this directory.
    QTemporaryDir m_dir;
    // Built once in initTestCase and given to every child run. Tests that need another locale or
    // platform copy it and change only the copy.
    QProcessEnvironment m_environment;

    // Result of one run. status is the exit code after a normal exit, -2 after a crash and -1 when
    // the program did not finish within two minutes. In the last case err holds a fixed message
    // instead of the program's output.
    struct TRun {
        int status;
        QString out;
        QString err;
    };

    // Puts the "report" command word in front, so data rows list only that command's options.
    TRun Run(const QStringList& arguments) { return RunProgram(QStringList{u"report"_s} + arguments, m_environment); }

    // Blocks until the child exits. A timeout becomes status -1 instead of a failure here, so the
    // caller's status check still prints the reason from err.
    TRun RunProgram(const QStringList& arguments, const QProcessEnvironment& environment)
    {
        QProcess program;
        program.setProcessEnvironment(environment);
        // The program's path comes from the KRONVIKCLOCK2 macro, which must expand to a string
        // literal for QStringLiteral to accept it.
        program.start(QStringLiteral(KRONVIKCLOCK2), arguments);
        if (!program.waitForFinished(120000))
            return {-1, {}, u"did not finish"_s};
        // Only a normal exit's code counts. A crash gives -2, so it can never pass a check for
        // status 0.
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2,
                QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
    }

    // AppLanguage of the settings the program reads, 1 English or 2 Spanish.
    static void Configure(int appLanguage)
    {
        // Same format, scope, organisation and application as the settings file initTestCase
        // points the child at, so a value written here is what the next child reads. cleanup()
        // sets it back to 1 after each test.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s, u"KronvikClock2"_s);
        settings.setValue(u"AppLanguage"_s, appLanguage);
    }

    // Converts a PDF to text with the external pdftotext tool. -layout keeps a table row on one
    // line, and "-" sends the text to standard output. If the tool is missing or too slow the
    // result is empty or partial, and the caller's contains check then fails and prints it.
    QString PdfText(const QString& fileName)
    {
        QProcess pdftotext;
        pdftotext.start(u"pdftotext"_s, {u"-layout"_s, fileName, u"-"_s});
        pdftotext.waitForFinished(60000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

private slots:
    // Runs once before all tests. The database and the records the fixture puts in it are shared
    // by every test function.
    void initTestCase()
    {
        m_database = std::make_unique<TClockTestDatabase>(TClockTestDatabase::Sqlite);
        QVERIFY(m_database->Start());
        ReportFixture::Fill(*m_database);
        // The program finds the fixture's settings and database where this process keeps them, and
        // has neither a display nor a platform chosen for it.
        const QString settingsFile = QSettings(QSettings::IniFormat, QSettings::UserScope, u"Ostrelo"_s,
                                               u"KronvikClock2"_s).fileName();
        m_environment = QProcessEnvironment::systemEnvironment();
        // The settings file sits in a directory named after the organisation, so that directory's
        // parent is the configuration root the child must search through XDG_CONFIG_HOME.
        m_environment.insert(u"XDG_CONFIG_HOME"_s, QFileInfo(settingsFile).dir().absoluteFilePath(u".."_s));
        // This process's values are passed on as they are. An unset variable is inserted with an
        // empty value.
        m_environment.insert(u"XDG_DATA_HOME"_s, qEnvironmentVariable("XDG_DATA_HOME"));
        m_environment.insert(u"XDG_CACHE_HOME"_s, qEnvironmentVariable("XDG_CACHE_HOME"));
        // Fixes the locale so report dates and numbers do not depend on the machine.
        // languageOfTheCommand replaces it with C.UTF-8 in its own copy.
        m_environment.insert(u"LC_ALL"_s, u"en_US.UTF-8"_s);
        // Without a display or platform the child has to work headless. strayWordOfTheStation puts
        // back an offscreen platform for its one run.
        m_environment.remove(u"DISPLAY"_s);
        m_environment.remove(u"WAYLAND_DISPLAY"_s);
        m_environment.remove(u"QT_QPA_PLATFORM"_s);
    }

    // Adds a row for each of the four report kinds in each of the six formats, 24 rows in all,
    // plus two extra rows. A tag such as "time pdf" also becomes the output file's name.
    void eachReportToEachFormat_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        // Monday 2024-03-04 to Sunday 2024-03-10. Every non-empty expected text below comes from
        // the fixture's records in this week.
        const QStringList week{u"--from"_s, u"2024-03-04"_s, u"--to"_s, u"2024-03-10"_s};
        // Each kind comes with the options its run needs and a text its output for the week must
        // contain.
        const struct {
            const char* kind;
            QStringList options;
            const char* expected;
        } reports[] = {{"time", {}, "14:30"},
                       {"reasons", {u"--details"_s}, "00:30"},
                       {"punctuality", {}, "04:10"},
                       {"exceptions", {u"--details"_s, u"--employees"_s, u"10"_s}, "08:40"}};
        for (const auto& report : reports) {
            for (const char* extension : {"pdf", "html", "rtf", "txt", "ndr", "csv"}) {
                QTest::addRow("%s %s", report.kind, extension)
                    << (QStringList{u"--kind"_s, QString::fromLatin1(report.kind)} + week + report.options)
                    << QString::fromLatin1(extension) << (QString::fromLatin1(extension) == u"ndr"_s ? QString()
                                                          : QString::fromLatin1(report.expected));
            }
        }
        // Here the kind is given by number, and the run is limited to group 1. The CSV must hold
        // this exact total line for one employee.
        QTest::addRow("time csv of a group") << (QStringList{u"--kind"_s, u"1"_s, u"--groups"_s, u"1"_s} + week) << u"csv"_s
                                  << u"\"Rivera, Ana\",Total,,7:00,0:00,0:00,0:00,"_s;
        // A week with no records still succeeds, and the PDF says so instead of being empty.
        QTest::addRow("empty period") << QStringList{u"--kind"_s, u"time"_s, u"--from"_s, u"2020-01-06"_s, u"--to"_s,
                                                     u"2020-01-12"_s}
                                      << u"pdf"_s << u"There are no records in this period."_s;
    }
    // Adds --output to the row's arguments and runs the program. It then checks that the run
    // succeeded, that standard output names the file and that the file is not empty. If an
    // expectation is given, the file's text must also contain it.
    void eachReportToEachFormat()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        // Spaces in the tag become dashes, so the row "time csv of a group" writes
        // time-csv-of-a-group.csv.
        const QString file =
            m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + u'.' + extension);
        const TRun run = Run(arguments + QStringList{u"--output"_s, file});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(file));
        QVERIFY(QFileInfo(file).size() > 0);
        if (expected.isEmpty())
            return;
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // PDFs are read through pdftotext. Every other format is read directly as UTF-8 text.
        const QString text = extension == u"pdf"_s ? PdfText(file) : QString::fromUtf8(written.readAll());
        QVERIFY2(text.contains(expected), qPrintable(text));
    }

    // Each row gives arguments, an exit status and a text standard error must contain. As the rows
    // expect, usage mistakes give 2, numbers that match no employee or group give 3, and a failed
    // write gives 1.
    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Rows that name an output file name never.pdf. errors() checks afterwards that it was
        // never created.
        const QString out = m_dir.filePath(u"never.pdf"_s);
        const QStringList output{u"--output"_s, out};
        QTest::addRow("no kind") << output << 2 << u"Say which report with --kind."_s;
        QTest::addRow("unknown kind") << (QStringList{u"--kind"_s, u"payroll"_s} + output) << 2
                                      << u"--kind: \"payroll\" is not a report."_s;
        QTest::addRow("no output") << QStringList{u"--kind"_s, u"time"_s} << 2
                                   << u"Say which file to write with --output."_s;
        // Only the option's name is required in the message, so the parser's wording around it
        // does not matter.
        QTest::addRow("unknown option") << (QStringList{u"--kind"_s, u"time"_s, u"--colour"_s} + output) << 2
                                        << u"colour"_s;
        QTest::addRow("stray argument") << (QStringList{u"--kind"_s, u"time"_s, u"extra"_s} + output) << 2
                                        << u"Unexpected argument: extra"_s;
        QTest::addRow("from without to") << (QStringList{u"--kind"_s, u"time"_s, u"--from"_s, u"2024-03-04"_s} + output)
                                         << 2 << u"Give both --from and --to."_s;
        QTest::addRow("bad date") << (QStringList{u"--kind"_s, u"time"_s, u"--from"_s, u"4/3/2024"_s, u"--to"_s,
                                                  u"2024-03-10"_s} + output)
                                  << 2 << u"--from: \"4/3/2024\" is not a date of the form YYYY-MM-DD."_s;
        QTest::addRow("period backwards") << (QStringList{u"--kind"_s, u"time"_s, u"--from"_s, u"2024-03-10"_s,
                                                          u"--to"_s, u"2024-03-04"_s} + output)
                                          << 2 << u"The last day of the period is before its first day."_s;
        QTest::addRow("bad range") << (QStringList{u"--kind"_s, u"time"_s, u"--range"_s, u"fortnight"_s} + output)
                                   << 2 << u"--range: \"fortnight\" is not a period name."_s;
        QTest::addRow("bad ids") << (QStringList{u"--kind"_s, u"time"_s, u"--employees"_s, u"10,ana"_s} + output)
                                 << 2 << u"--employees: \"ana\" is not an employee or group number."_s;
        QTest::addRow("bad format") << (QStringList{u"--kind"_s, u"time"_s, u"--format"_s, u"xls"_s} + output) << 2
                                    << u"--format: \"xls\" is not a format."_s;
        // The file has no extension and there is no --format, so nothing names a format.
        QTest::addRow("no format") << QStringList{u"--kind"_s, u"time"_s, u"--output"_s, m_dir.filePath(u"report"_s)}
                                   << 2 << u"Give --format, or an output file whose extension names one."_s;
        QTest::addRow("unknown employee") << (QStringList{u"--kind"_s, u"time"_s, u"--employees"_s, u"10,99"_s} + output)
                                          << 3 << u"There is no employee with the number 99."_s;
        QTest::addRow("unknown group") << (QStringList{u"--kind"_s, u"exceptions"_s, u"--groups"_s, u"42"_s} + output)
                                       << 3 << u"There is no group with the number 42."_s;
        // --language es changes the error text even though cleanup() leaves the settings on
        // English.
        QTest::addRow("in Spanish") << (QStringList{u"--language"_s, u"es"_s, u"--kind"_s, u"payroll"_s} + output) << 2
                                    << u"--kind: \"payroll\" no es un informe."_s;
        // missing/dir does not exist inside m_dir. The arguments pass every check, and the run
        // only fails when it writes, so the status is 1.
        QTest::addRow("unwritable") << QStringList{u"--kind"_s, u"time"_s, u"--output"_s,
                                                   m_dir.filePath(u"missing/dir/report.pdf"_s)}
                                    << 1 << u"The report was not written."_s;
    }
    // The message is checked before the status, so a failing run prints its standard error.
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const TRun run = Run(arguments);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.status, status);
        // No refused command may leave a file behind, whatever extension it would have had.
        QVERIFY(!QFile::exists(m_dir.filePath(u"never.pdf"_s)));
        QVERIFY(!QFile::exists(m_dir.filePath(u"never.csv"_s)));
    }

    // --help exits with 0 and prints usage on standard output that names both required options.
    void help()
    {
        const TRun run = Run({u"--help"_s});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(u"--kind"_s) && run.out.contains(u"--output"_s), qPrintable(run.out));
    }

    // Runs after every test function, so a language set by Configure never reaches later tests.
    void cleanup() { Configure(1); }

    // Each row gives the language saved in settings, the arguments, a text that must appear
    // somewhere in what the command writes, and its translation, which must appear nowhere.
    void languageOfTheCommand_data()
    {
        QTest::addColumn<int>("configured");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected"); // in the output, the error output or the report
        QTest::addColumn<QString>("foreign");  // the same text in the other language, nowhere
        const QString english = u"--kind: \"payroll\" is not a report."_s;
        const QString spanish = u"--kind: \"payroll\" no es un informe."_s;
        // An unknown kind makes the run fail early with a message whose wording depends on the
        // language.
        const QStringList payroll{u"--kind"_s, u"payroll"_s, u"--output"_s, m_dir.filePath(u"never.pdf"_s)};
        QTest::newRow("configured Spanish") << 2 << payroll << spanish << english;
        QTest::newRow("--language en over Spanish") << 2 << (QStringList{u"--language"_s, u"en"_s} + payroll) << english
                                                    << spanish;
        QTest::newRow("--language=en over Spanish") << 2 << (QStringList{u"--language=en"_s} + payroll) << english
                                                    << spanish;
        // --language=es still wins over configured English when it comes after all the other
        // arguments.
        QTest::newRow("--language=es over English") << 1 << (payroll + QStringList{u"--language=es"_s}) << spanish
                                                    << english;
        QTest::newRow("help, configured Spanish") << 2 << QStringList{u"--help"_s}
                                                  << u"El informe: time (horas)"_s << u"The report: time"_s;
        QTest::newRow("help, --language=en over Spanish") << 2 << QStringList{u"--help"_s, u"--language=en"_s}
                                                          << u"The report: time"_s << u"El informe: time (horas)"_s;
        // The report itself, its dates included, on a system whose locale names months in English.
        const QStringList week{u"--kind"_s, u"time"_s, u"--from"_s, u"2024-03-04"_s, u"--to"_s, u"2024-03-10"_s,
                               u"--output"_s, m_dir.filePath(u"language.txt"_s)};
        // With Spanish configured, the period is written as day/month/year numbers, and "Mar 2024"
        // must not appear.
        QTest::newRow("report, configured Spanish") << 2 << week << u"4/3/2024 - 10/3/2024"_s
                                                    << u"Mar 2024"_s;
        // With --language=en the dates use English month abbreviations, and the Spanish text
        // "Periodo" must not appear.
        QTest::newRow("report, --language=en over Spanish") << 2 << (week + QStringList{u"--language=en"_s})
                                                            << u"4 Mar 2024 - 10 Mar 2024"_s << u"Periodo"_s;
    }
    // --language, in either spelling, decides the language of all the command writes; without it
    // the configured language does.
    void languageOfTheCommand()
    {
        QFETCH(int, configured);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QFETCH(QString, foreign);
        Configure(configured);
        QProcessEnvironment environment = m_environment;
        // C.UTF-8 replaces en_US.UTF-8 for these runs, so the month names checked here cannot come
        // from the en_US locale.
        environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
        const TRun run = RunProgram(QStringList{u"report"_s} + arguments, environment);
        // Standard output, standard error and the report file are searched together, because each
        // row's text may land in any of them.
        QString written = run.out + run.err;
        // language.txt exists only after the report rows. For the other rows open fails and only
        // the program's output is searched.
        QFile report(m_dir.filePath(u"language.txt"_s));
        if (report.open(QIODevice::ReadOnly))
            written += QString::fromUtf8(report.readAll());
        // Removing the file stops a later row from reading a stale report. For rows that never
        // wrote it, this simply does nothing.
        report.remove();
        QVERIFY2(written.contains(expected), qPrintable(written));
        QVERIFY2(!written.contains(foreign), qPrintable(written));
    }

    // Each row gives the configured language, the arguments with no "report" prefix, the expected
    // exit status and texts that must all appear in the output.
    void commandLineWords_data()
    {
        QTest::addColumn<int>("configured");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("expected");
        // Every "not a command" refusal must list both of these commands.
        const QStringList commands{u"report"_s, u"dispatch-due"_s};
        QTest::newRow("misspelt command") << 1 << QStringList{u"reprot"_s} << 2
                                          << (QStringList{u"\"reprot\" is not a command."_s} + commands);
        QTest::newRow("misspelt command, Spanish") << 2 << QStringList{u"reprot"_s} << 2
                                                   << (QStringList{u"\"reprot\" no es una orden."_s} + commands);
        QTest::newRow("dispatch-due help, Spanish") << 2 << QStringList{u"dispatch-due"_s, u"--help"_s} << 0
                                                    << QStringList{u"envía los informes automáticos"_s};
        // No arguments and no display: with nothing to show, the run fails with status 1 and a
        // Spanish message.
        QTest::newRow("no display, Spanish") << 2 << QStringList() << 1
                                             << QStringList{u"no hay pantalla donde mostrar la estación"_s};
    }
    // Without a display: a word that names no command is refused with the list of commands, never
    // taken for a start of the station; what the program says is in the configured language.
    void commandLineWords()
    {
        QFETCH(int, configured);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QStringList, expected);
        Configure(configured);
        // The arguments go in without a prefix, so the program has to decide for itself whether
        // the first word is a command.
        const TRun run = RunProgram(arguments, m_environment);
        QCOMPARE(run.status, status);
        const QString written = run.out + run.err;
        for (const QString& text : expected)
            QVERIFY2(written.contains(text), qPrintable(written));
    }

    // With a display, a stray word after the station's options is refused before any window.
    void strayWordOfTheStation()
    {
        QProcessEnvironment environment = m_environment;
        // The offscreen platform gives the program a display, so it would start the station if the
        // stray word were accepted.
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        // --no-splash is one of the station's options, and "reprot" is the word after it that
        // names no command.
        const TRun run = RunProgram({u"--no-splash"_s, u"reprot"_s}, environment);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(u"\"reprot\" is not a command."_s), qPrintable(run.err));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestReportCommand)
#include "tst_reportcommand.moc"
