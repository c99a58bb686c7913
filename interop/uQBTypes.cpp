/*
 * Builds employee display names and matches wage items to kinds of time, either by words in their
 * names or by wage type code.
 */
#include "interop/uQBTypes.h"

#include "foundation/uFormatters.h"

using namespace Qt::StringLiterals;

QString TQBEmployee::DisplayName() const
{
    return Formatters::JoinWithComma(FirstName, LastName);
}

bool WageNameMatches(const QString& upperName, TQBWageCategory kind)
{
    switch (kind) {
    case wcRegular:
        // Matching is by substring, so "OVERTIME" matches through OVER; the caller must upper-case
        // first, because lower-case names never match.
        return upperName.contains(u"REGULAR"_s) || upperName.contains(u"NORMAL"_s);
    case wcExtra:
        return upperName.contains(u"EXTRA"_s) || upperName.contains(u"OVER"_s);
    case wcSick:
        return upperName.contains(u"SICK"_s);
    case wcVacation:
        return upperName.contains(u"VACATION"_s);
    default:
        return false;
    }
}

int TQBWage::CategoryOfWageType(int wageTypeCode)
{
    // Codes come from WageTypeCode: HourlySick is at index 4 there, so it has code 6 and maps to
    // wcSick; the salary types give 8 to 10 and fall to wcOther.
    switch (wageTypeCode) {
    case 4:
        return wcExtra;
    case 5:
        return wcRegular;
    case 6:
        return wcSick;
    case 7:
        return wcVacation;
    default:
        return wcOther;
    }
}

