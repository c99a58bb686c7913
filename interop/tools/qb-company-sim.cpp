// qb-company-sim: the command-line side of the simulated QuickBooks company, a STAND-IN for
// QuickBooks used for trying the program and in tests.
//
//   qb-company-sim create FILE             a sample company (employees, payroll data, wage items)
//   qb-company-sim state FILE STATE        running | not-running | denied (the user refuses access)
//   qb-company-sim entries FILE            the time entries the company received

#include "interop/uQBSimulatedCompany.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace
{

int Usage(QTextStream& err)
{
    err << "usage: qb-company-sim create FILE\n"
           "       qb-company-sim state FILE running|not-running|denied\n"
           "       qb-company-sim entries FILE\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return Usage(err);
    const QString& command = args[0];
    const QString& file = args[1];
    try {
        if (command == u"create"_s && args.size() == 2) {
            TQBSimulatedCompanyFile::Sample().Save(file);
            out << "Created the simulated company " << file << "\n";
            return 0;
        }
        if (command == u"state"_s && args.size() == 3) {
            TQBSimulatedCompanyFile company = TQBSimulatedCompanyFile::Load(file);
            if (!TQBSimulatedCompanyFile::StateFromName(args[2], company.State))
                return Usage(err);
            company.Save(file);
            out << "The simulated QuickBooks is now " << args[2] << "\n";
            return 0;
        }
        if (command == u"entries"_s && args.size() == 2) {
            const TQBSimulatedCompanyFile company = TQBSimulatedCompanyFile::Load(file);
            for (const TTimeSheetRecordExport& entry : company.TimeEntries())
                out << DateTimeConv::ToQDate(entry.Date).toString(Qt::ISODate) << '\t' << entry.EmployeeName << '\t'
                    << entry.WageItemName << '\t' << entry.Hours << ':' << u"%1"_s.arg(entry.Minutes, 2, 10, QLatin1Char('0'))
                    << '\n';
            for (const QString& reason : company.RejectedEntries())
                out << "rejected: " << reason << '\n';
            return 0;
        }
    } catch (const Exception& error) {
        err << error.Message() << '\n';
        return 1;
    }
    return Usage(err);
}
