#include "uAdminForms.h"

#include "fMyMessageDlg.h"
#include "uExceptions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QLocale>
#include <QUrl>
#include <QtDebug>

namespace AdminForms
{

bool Run(const std::function<void()>& work, bool writes)
{
    QString message;
    QString details;
    try {
        work();
        return true;
    } catch (const Exception& error) {
        message = error.Message();
        details = error.Details();
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    }
    const QString first = writes ? QCoreApplication::translate("AdminForms", "Nothing was saved.", "stNOTHINGSAVED")
                                 : QCoreApplication::translate("AdminForms", "The data could not be read.",
                                                               "stNOTHINGREAD");
    if (!details.isEmpty())
        qWarning().noquote() << message << details;
    ShowMessageBox(mkError, QString(), first + u"\n\n" + message);
    return false;
}

QString FormatRate(double rate)
{
    return QLocale().toString(rate, 'f', 2);
}

bool ParseRate(const QString& text, double* rate)
{
    QString plain = text.trimmed();
    plain.remove(QLocale().groupSeparator());
    if (plain.isEmpty()) {
        *rate = 0;
        return true;
    }
    bool ok = false;
    *rate = QLocale().toDouble(plain, &ok);
    if (!ok)
        *rate = plain.toDouble(&ok); // '.' typed where the locale writes ','
    return ok;
}

void FillEmptyRate(QLineEdit* edit)
{
    if (edit->text().trimmed().isEmpty())
        edit->setText(FormatRate(0));
}

QString DayName(int weekday)
{
    static const char* const names[][2] = {
        QT_TRANSLATE_NOOP3("AdminForms", "Monday", "stMONDAY"),     QT_TRANSLATE_NOOP3("AdminForms", "Tuesday", "stTUESDAY"),
        QT_TRANSLATE_NOOP3("AdminForms", "Wednesday", "stWEDNESDAY"), QT_TRANSLATE_NOOP3("AdminForms", "Thursday", "stTHURSDAY"),
        QT_TRANSLATE_NOOP3("AdminForms", "Friday", "stFRIDAY"),     QT_TRANSLATE_NOOP3("AdminForms", "Saturday", "stSATURDAY"),
        QT_TRANSLATE_NOOP3("AdminForms", "Sunday", "stSUNDAY")};
    const auto& name = names[(weekday - 1 + 7) % 7];
    return QCoreApplication::translate("AdminForms", name[0], name[1]);
}

void OpenHelp(const QString& helpTopicPath)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpTopicPath));
}

} // namespace AdminForms
