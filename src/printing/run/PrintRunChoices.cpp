/*
 * Copies a print-parameter record into a PrintRunChoices, clamping each integer-coded mode into
 * its enum's range. An empty font name or a non-positive font size leaves the struct's own default
 * in place.
 */
#include "printing/run/PrintRunChoices.h"

#include "printing/params/tPrintParms.h"

#include <algorithm>

PrintRunChoices PrintRunChoices::FromPrintParms(const tPrintParms& parms)
{
    PrintRunChoices c;
    c.printDate = parms.PrintDate();
    c.printTotals = parms.PrintTotals();
    c.useTitles = parms.UseTitles();
    c.invertName = parms.InvertName();
    c.includeSpouse = parms.IncludeSpouse();
    c.useLabelText = parms.UseLabelText();
    c.addressEMail = parms.AddressEMail();
    c.oneEntryPerCouple = parms.OneLabelPerCouple();
    // Out-of-range codes are pulled to the nearest end: a case mode of 7 becomes 3, and -1 becomes
    // 0.
    c.caseMode = PrintCaseMode(std::clamp<int>(parms.CaseMode(), 0, 3));
    c.areaCodeMode = AreaCodeMode(std::clamp<int>(parms.AreaCodeMode(), 0, 2));
    c.addressChoice = AddressPriorityChoice(std::clamp<int>(parms.AddressPriority(), 0, 3));
    // Any phone set other than 1, including 2 or -1, becomes 0.
    c.phoneSet = parms.PhoneSet() == 1 ? 1 : 0;
    c.includeEMail = parms.IncludeEMail();
    // Only the top is capped here: 5 becomes 2, while a negative value passes through.
    c.labelType = std::min<int>(parms.LabelType(), 2);
    if (!parms.FontName().isEmpty())
        c.fontName = parms.FontName();
    if (parms.FontSize() > 0)
        c.fontSize = parms.FontSize();
    return c;
}
