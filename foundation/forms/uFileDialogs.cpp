#include "foundation/forms/uFileDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace FileDialogs
{

namespace
{

void Restrict(QFileDialog& dialog)
{
    // The model refuses renaming, deleting and dropping; the New Folder button and the context
    // menu's Rename and Delete are disabled with it.
    dialog.setOption(QFileDialog::ReadOnly);
    // New Folder has no check of its own: its action follows the button only when the context
    // menu opens.
    if (auto* newFolder = dialog.findChild<QAction*>(u"qt_new_folder_action"_s))
        newFolder->setEnabled(false);
    const QStringList proposed = dialog.selectedFiles();
    const QFileInfo file(proposed.value(0));
    dialog.setDirectory(ReportsFolder());
    if (dialog.fileMode() == QFileDialog::AnyFile && !proposed.isEmpty() && !file.isDir())
        dialog.selectFile(file.fileName());
}

} // namespace

TKeyboardRule::TKeyboardRule(std::function<bool()> administratorAtKeyboard)
    : m_administratorAtKeyboard(std::move(administratorAtKeyboard))
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qApp->installEventFilter(this);
}

bool TKeyboardRule::eventFilter(QObject* watched, QEvent* event)
{
    // Shown: its options, directory and proposed name are all set by now.
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && !m_administratorAtKeyboard())
            Restrict(*dialog);
    }
    return false;
}

QString ReportsFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    const QString folder = documents + u"/Horavant"_s;
    QDir().mkpath(folder);
    return folder;
}

} // namespace FileDialogs
