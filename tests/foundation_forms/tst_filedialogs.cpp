// The file dialogs on a shared station: whoever is below administrator can choose a file, never
// rename, delete or make folders through the dialog, and starts in the reports folder.
#include "foundation/forms/uFileDialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace
{

// What the open dialog offers for the file it proposes, looked at as a person would: the dialog's
// folder and name, the New Folder button, and the context menu of the file in the list.
struct TDialogState {
    QString directory;
    QString fileName;
    bool canMakeFolder = false;
    QStringList menuEntries; // the enabled entries of the file's context menu
};

// Call before opening the dialog: looks once the dialog's own event loop runs, then cancels it.
// `tryChanges`: then triggers the dialog's rename, delete and new-folder commands directly.
void InspectNextDialog(TDialogState& state, bool tryChanges)
{
    QTimer::singleShot(0, [&state, tryChanges] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const auto cancel = qScopeGuard([dialog] { dialog->reject(); });
        state.directory = dialog->directory().absolutePath();
        state.fileName = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->text();
        state.canMakeFolder = dialog->findChild<QToolButton*>(u"newFolderButton"_s)->isEnabled();
        auto* list = dialog->findChild<QAbstractItemView*>(u"listView"_s);
        const QModelIndex file =
            dialog->findChild<QFileSystemModel*>()->index(state.directory + u'/' + state.fileName);
        QVERIFY(file.isValid());
        QVERIFY(QTest::qWaitFor([&] { return list->visualRect(file).isValid(); }));
        list->setCurrentIndex(file);
        // The menu runs its own event loop: it is read and closed from within.
        QTimer::singleShot(0, [&state] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* entry : menu->actions()) {
                if (entry->isEnabled() && !entry->text().isEmpty())
                    state.menuEntries << entry->objectName();
            }
            menu->close();
        });
        emit list->customContextMenuRequested(list->visualRect(file).center());
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(!state.menuEntries.isEmpty());
        for (const char* name : {"qt_delete_action", "qt_rename_action", "qt_new_folder_action"}) {
            if (tryChanges)
                dialog->findChild<QAction*>(QLatin1String(name))->trigger();
        }
    });
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    bool m_administrator = false;
    std::unique_ptr<FileDialogs::TKeyboardRule> m_rule;

private slots:
    void initTestCase()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(u"config"_s)));
        m_rule = std::make_unique<FileDialogs::TKeyboardRule>([this] { return m_administrator; });
    }

    void dialogFollowsWhoIsAtTheKeyboard_data()
    {
        QTest::addColumn<bool>("administrator");
        QTest::newRow("employee") << false;
        QTest::newRow("administrator") << true;
    }
    void dialogFollowsWhoIsAtTheKeyboard()
    {
        QFETCH(bool, administrator);
        m_administrator = administrator;
        QTemporaryDir elsewhere;
        // The file the report's "File..." button proposes, present in the folder the dialog starts
        // in either way.
        const QString startFolder = administrator ? elsewhere.path() : FileDialogs::ReportsFolder();
        for (const QString& folder : {elsewhere.path(), FileDialogs::ReportsFolder()}) {
            QFile file(folder + u"/week.pdf"_s);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        TDialogState state;
        // An employee's dialog is also tried without the menu: its commands do nothing to the file.
        InspectNextDialog(state, !administrator);
        QFileDialog::getSaveFileName(nullptr, u"Save File"_s, elsewhere.filePath(u"week.pdf"_s),
                                     u"PDF (*.pdf)"_s);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        QCOMPARE(state.directory, startFolder);
        QCOMPARE(state.fileName, u"week.pdf"_s);
        QCOMPARE(state.canMakeFolder, administrator);
        const QStringList changes{u"qt_rename_action"_s, u"qt_delete_action"_s, u"qt_new_folder_action"_s};
        for (const QString& change : changes)
            QVERIFY2(state.menuEntries.contains(change) == administrator,
                     qPrintable(state.menuEntries.join(u' ')));
        if (!administrator) {
            QCOMPARE(QDir(startFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList{u"week.pdf"_s});
            QVERIFY(QFile::remove(startFolder + u"/week.pdf"_s));
        }
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
