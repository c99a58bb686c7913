#include "uAdminForms.h"

#include "fMyMessageDlg.h"
#include "uFailureText.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>

namespace AdminForms
{

bool Run(const std::function<void()>& work, bool writes)
{
    try {
        work();
        return true;
    } catch (...) {
        const QString outcome = writes ? TFailureText::ChangesNotSaved()
                                       : QCoreApplication::translate("AdminForms", "The data could not be read.",
                                                                     "stNOTHINGREAD");
        const TFailureText text = TFailureText::Of(outcome, std::current_exception());
        ShowMessageBox(mkError, QString(), text.Message, text.Details);
        return false;
    }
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

} // namespace AdminForms
