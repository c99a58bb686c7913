/*
 * Registers, lists or revokes the tablets allowed to punch through the web pages. RunTabletCommand
 * sets the configured language and a matching locale. It checks that the words are exactly list,
 * register <name> or revoke <name>, and only then opens the database; each action goes through
 * TWebDevices. The statuses are 0 when done or after help, 1 with no database or a failed action,
 * 2 for bad arguments, and 3 for revoking a name that is not registered.
 */
#include "app/uTabletCommand.h"

#include "app/uCommandOptions.h"
#include "app/uConsolePrompts.h"
#include "foundation/uFailureText.h"
#include "foundation/uLanguage.h"
#include "web/uWebConfig.h"
#include "web/uWebDevices.h"
#include "web/uWebService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace
{

// Gives tr() the TTabletCommand context for the free functions below.
class TTabletCommandTexts
{
    Q_DECLARE_TR_FUNCTIONS(TTabletCommand)
};

QString When(const QDateTime& time, const QLocale& locale)
{
    // An invalid time, as for a tablet never used, prints as "never"; a valid one is shown in
    // local time, in the locale's short format.
    return time.isValid() ? locale.toString(time.toLocalTime(), QLocale::ShortFormat)
                          : TTabletCommandTexts::tr("never", "stTABLETNEVER");
}

void List(TWebDevices& devices, const QLocale& locale, QTextStream& out)
{
    const QList<TWebDevice> listed = devices.List();
    // With no tablets only this notice is printed, because the loop below has nothing to do.
    if (listed.isEmpty())
        out << TTabletCommandTexts::tr("No tablet is registered.", "stTABLETNONE") << Qt::endl;
    for (const TWebDevice& device : listed)
        out << TTabletCommandTexts::tr("%1 (station %2): registered %3, last used %4", "stTABLETLISTLINE")
                   .arg(device.Name)
                   .arg(device.StationId)
                   .arg(When(device.Registered, locale), When(device.LastUsed, locale))
            << Qt::endl;
}

void Register(TWebDevices& devices, const TAppRegistry& settings, const QString& name, QTextStream& out,
              QTextStream& err)
{
    // The key returned here is printed once; List shows names and times but no keys.
    const QString key = devices.Register(name);
    out << TTabletCommandTexts::tr("The tablet \"%1\" is registered. Its key, shown only this once:",
                                   "stTABLETREGISTERED")
               .arg(name.simplified())
        << Qt::endl
        << key << Qt::endl;
    // The key follows '#': the browser keeps it to itself, it never reaches a server or its log.
    QString address;
    // A configuration that yields no URL does not undo the registration; a placeholder address is
    // printed instead.
    try {
        address = TWebConfig::From(settings).Url();
    } catch (const Exception&) {
        address = u"https://<address>:<port>"_s;
    }
    // %1 appears twice in the text, and arg replaces both occurrences with the address.
    out << TTabletCommandTexts::tr("On the tablet, open %1/pair and enter the key, or open once: %1/pair#%2",
                                   "stTABLETHOWTOPAIR")
               .arg(address, key)
        << Qt::endl;
    // Registration works while the web service is switched off, but a warning goes to stderr.
    if (!settings.WebEnabled)
        err << WebServiceSwitchedOff() << Qt::endl;
}

} // namespace

QString TabletCommandSummary()
{
    return TTabletCommandTexts::tr("registers, lists or revokes the tablets that punch in the web pages",
                                   "stCMDTABLET");
}

int RunTabletCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    TLanguageDispatcher language;
    const int configured = ConfiguredLanguage();
    language.SetActiveLanguage(configured);
    // Dates in the list follow the configured language: the Spanish locale for Spanish, the
    // English one otherwise.
    const QLocale locale(configured == TLanguageDispatcher::Spanish ? QLocale::Spanish : QLocale::English);
    QCommandLineParser parser;
    parser.setApplicationDescription(TabletCommandSummary());
    parser.addOption(HelpOption());
    parser.addPositionalArgument(u"action"_s, u"register <name> | list | revoke <name>"_s);
    const bool parsed = parser.parse(QStringList{u"kronvikclock2 tablet"_s} + arguments);
    // --help is answered only when the parse succeeded.
    if (parsed && parser.isSet(u"help"_s)) {
        out << parser.helpText();
        return 0;
    }
    const QStringList words = parser.positionalArguments();
    const QString action = words.value(0);
    const bool named = action == u"register"_s || action == u"revoke"_s;
    // For example "register" alone or "list extra" is rejected. The whole help is printed when the
    // parser itself reported no error.
    if (!parsed || !((named && words.size() == 2) || (action == u"list"_s && words.size() == 1))) {
        err << (parser.errorText().isEmpty() ? parser.helpText() : parser.errorText()) << Qt::endl;
        return 2;
    }
    TConsolePrompts prompts;
    TdtmAppData appData(prompts);
    if (appData.CannotContinue()) {
        err << TTabletCommandTexts::tr("The database could not be opened; nothing was changed.",
                                       "stTABLETNODATABASE")
            << Qt::endl;
        return 1;
    }
    try {
        TWebDevices devices(appData);
        if (action == u"list"_s) {
            List(devices, locale, out);
        } else if (action == u"register"_s) {
            Register(devices, appData.AppRegistry(), words[1], out, err);
        } else if (devices.Revoke(words[1])) {
            out << TTabletCommandTexts::tr("The tablet \"%1\" is revoked: its key no longer works.",
                                           "stTABLETREVOKED")
                       .arg(words[1])
                << Qt::endl;
        } else {
            err << TTabletCommandTexts::tr("No tablet called \"%1\" is registered.", "stTABLETUNKNOWN")
                       .arg(words[1])
                << Qt::endl;
            return 3;
        }
        return 0;
    } catch (const Exception& error) {
        // A change that failed says first that nothing was changed; the technical text follows.
        const TFailureText failure =
            action == u"list"_s ? TFailureText{error.Message(), error.Details()}
                                : TFailureText::Of(TFailureText::ChangesNotSaved(), error);
        err << failure.Message << Qt::endl;
        if (!failure.Details.isEmpty())
            err << failure.Details << Qt::endl;
        return 1;
    }
}
